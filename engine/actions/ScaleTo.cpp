// Scaling from the scale the target has at the start.
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

// Blends each axis separately from the scale read in startWithTarget to the end scale, so that
// call must come before update; the uniform form just passes one value for both axes.
RefPtr<ScaleTo> ScaleTo::create(float duration, float scale)
{
    return makeRef<ScaleTo>(duration, scale, scale);
}
RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t)
{
    // From 1 to 3 at t = 0.25 an axis shows 1 + 2 * 0.25 = 1.5.
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

} // namespace engine
