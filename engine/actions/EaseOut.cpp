// The power-curve ease-out.
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate)
{
    return makeRef<EaseOut>(action, rate);
}

float EaseOut::ease(float t) const
{
    // With rate 2, a quarter of the time covers 0.25^(1/2) = 0.5. The rate must not be 0.
    return t >= 1 ? 1.0f : std::pow(t, 1.0f / rate_);
}

} // namespace engine
