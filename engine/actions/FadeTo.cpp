// Fading from the opacity the target has at the start.
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity)
{
    return makeRef<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    float v = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

} // namespace engine
