// Tinting from the colour the target has at the start.
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Blends a colour channel by channel: startWithTarget stores the colour to start from, and update
// mixes it with the end colour, so the start must come first.
uint8_t mix(uint8_t from, uint8_t to, float t)
{
    // From 200 to 100 at t = 0.25 this gives 200 - 100 * 0.25 = 175.
    float v = from + (static_cast<float>(to) - from) * t;
    // A fraction outside 0 to 1 can overshoot; without the clamp the cast to eight bits would wrap
    // round.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color)
{
    return makeRef<TintTo>(duration, color);
}
RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return makeRef<TintTo>(duration, Color3B(r, g, b));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float t)
{
    if (target_)
        target_->setColor({mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}

} // namespace engine
