// The straight move to a point, from wherever the target is when the move starts.
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position)
{
    return makeRef<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

} // namespace engine
