// Sequencing by elapsed time: the steps that the time has passed are finished in order before
// the step now running is shown at its own fraction.
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {
namespace {
// Plays a list of steps on one clock. The constructor drops null entries and stores the running
// end time of each step; update turns the overall fraction into seconds and compares it with those
// ends. current_ and currentStarted_ remember the place between updates, so the time given must
// not run backwards within a run: a finished step is not reopened until startWithTarget resets
// them.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions)
{
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}
float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    double sum = 0;
    for (auto& a : actions)
        if (a) sum += a->getDuration();
    return static_cast<float>(sum);
}
} // namespace

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions)
{
    return makeRef<Sequence>(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    return makeRef<Sequence>(actions);
}

// The base is initialised before actions_, so the durations are summed while the vector is still
// full; only then is it moved from.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(withoutNulls(std::move(actions)))
{
    double end = 0;
    for (auto& a : actions_) {
        end += a->getDuration();
        ends_.push_back(end);
    }
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the current step can be running: earlier ones were stopped in update and later ones
    // have not been started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    double now = static_cast<double>(t) * duration_;
    if (t >= 1) now = std::max(now, static_cast<double>(duration_));
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_].get();
        double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        double end = ends_[current_];
        // Started only when its turn comes, so the step reads the target as the steps before it
        // left it.
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With steps of 1 s and 2 s the ends are 1 and 3. At now = 2 the first finishes, and the
        // loop then starts the second and shows it at (2 - 1) / 2 = 0.5. The slack lets a step
        // finish when rounding leaves now a hair short of its end.
        if (now >= end - kActionTimeEpsilon) {
            RefPtr<FiniteTimeAction> keep(step);
            step->update(1);
            // A call-back that stopped this sequence (its node was cleaned up) ends it here.
            if (!target_) return;
            step->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        double length = end - begin;
        step->update(length > 0 ? static_cast<float>(std::clamp((now - begin) / length, 0.0, 1.0)) : 1.0f);
        break;
    }
}

} // namespace engine
