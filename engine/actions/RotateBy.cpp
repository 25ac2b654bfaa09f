// The relative turn: the angle is added to the rotation read at the start.
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<RotateBy> RotateBy::create(float duration, float deltaDegrees)
{
    return makeRef<RotateBy>(duration, deltaDegrees);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_) target_->setRotation(start_ + delta_ * t);
}

} // namespace engine
