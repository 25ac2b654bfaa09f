// Repeating by elapsed time: every pass the time has passed is finished and the next started.
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

// Plays an inner action pass by pass on one clock. Each update turns the overall fraction into
// elapsed seconds, finishes the passes that time has reached, restarts the inner action after each
// but the last, and shows the unfinished pass at its own fraction. The count of finished passes
// carries over between updates, so startWithTarget must reset it before a new run.
RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return makeRef<Repeat>(action, times);
}

// A null action sets times_ to 0, which keeps the other methods from touching inner_.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action ? static_cast<float>(static_cast<double>(action->getDuration()) * times) : 0.0f),
      inner_(action), times_(action ? times : 0)
{
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    passes_ = 0;
    innerRunning_ = false;
    if (times_ > 0 && target) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void Repeat::stop()
{
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (times_ == 0 || !target_) return;
    double pass = inner_->getDuration();
    double now = static_cast<double>(t) * duration_;
    if (t >= 1) now = std::max(now, static_cast<double>(duration_));
    // With passes of 2 s and now = 5, the passes ending at 2 and 4 finish here, and the third is
    // shown below at (5 - 4) / 2 = 0.5.
    while (passes_ < times_ && now >= (passes_ + 1) * pass - kActionTimeEpsilon) {
        RefPtr<FiniteTimeAction> keep(inner_);
        inner_->update(1);
        // stop() has already stopped the inner action by then, because innerRunning_ was still
        // set.
        if (!target_) return; // stopped from inside a call-back
        inner_->stop();
        innerRunning_ = false;
        ++passes_;
        if (passes_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (passes_ < times_ && pass > 0)
        inner_->update(static_cast<float>(std::clamp((now - passes_ * pass) / pass, 0.0, 1.0)));
}

} // namespace engine
