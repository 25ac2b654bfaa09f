// Easing hands the inner action a bent fraction; it keeps the inner action's duration.
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner ? inner->getDuration() : 0.0f), inner_(inner)
{
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    if (inner_ && target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (inner_ && target_) inner_->update(ease(t));
}

} // namespace engine
