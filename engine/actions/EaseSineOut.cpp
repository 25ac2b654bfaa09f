// The sine ease-out.
#include "engine/actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

namespace engine {

// Bends linear progress along a quarter sine, so half the time covers about 0.707 of the way.
RefPtr<EaseSineOut> EaseSineOut::create(ActionInterval* action)
{
    return makeRef<EaseSineOut>(action);
}

float EaseSineOut::ease(float t) const
{
    // Pinned from 1 on, since past that point the sine would fall again.
    return t >= 1 ? 1.0f : std::sin(t * std::numbers::pi_v<float> * 0.5f);
}

} // namespace engine
