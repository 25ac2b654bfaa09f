// The power-curve ease-in.
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate)
{
    return makeRef<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const
{
    // With rate 2, half the time covers 0.5^2 = 0.25 of the way.
    return t >= 1 ? 1.0f : std::pow(t, rate_);
}

} // namespace engine
