// The relative move: the offset is added to the position read at the start.
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta)
{
    return makeRef<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (target_) target_->setPosition(start_ + delta_ * t);
}

} // namespace engine
