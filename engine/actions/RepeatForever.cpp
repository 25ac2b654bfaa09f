// Endless repetition with the overshoot of each pass carried into the next.
#include "engine/actions/RepeatForever.h"

namespace engine {

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action)
{
    return makeRef<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (inner_ && target) inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (inner_ && target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!inner_ || !target_) return;
    RefPtr<ActionInterval> keep(inner_);
    inner_->step(dt);
    // A pass shorter than the slack would loop without end: such a pass runs once per frame.
    bool shortPass = inner_->getDuration() <= kActionTimeEpsilon;
    while (target_ && inner_->isDone()) {
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (shortPass) break;
        inner_->step(static_cast<float>(over));
    }
}

} // namespace engine
