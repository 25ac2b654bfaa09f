// Time keeping of interval actions.
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const
{
    return elapsed_ >= duration_ - kActionTimeEpsilon;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    // A negative elapsed time is a repeat's carried-over shortfall; it shows as the start.
    double t = isDone() ? 1.0 : (duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0);
    update(static_cast<float>(t));
}

} // namespace engine
