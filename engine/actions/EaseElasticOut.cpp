// The elastic ease-out.
#include "engine/actions/EaseElasticOut.h"

#include <cmath>
#include <numbers>

namespace engine {

RefPtr<EaseElasticOut> EaseElasticOut::create(ActionInterval* action, float period)
{
    return makeRef<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float t) const
{
    if (t <= 0) return 0;
    // The wave can still be off by up to 2^-10 here, so the end is set exactly.
    if (t >= 1) return 1;
    // A period of 0 would divide by zero; 0.3 replaces it.
    float p = period_ != 0 ? period_ : 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4) * 2 * std::numbers::pi_v<float> / p) + 1;
}

} // namespace engine
