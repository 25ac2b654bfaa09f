// Updates and timers in arrival order. Entries removed during a frame are only marked, and the
// marks are swept when the outermost walk ends.
#include "engine/scene/Scheduler.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {
// The same slack as the actions, so a 0.3 s call and a 0.3 s action end on the same frame.
constexpr double kTimeEpsilon = 1e-4;
} // namespace

void Scheduler::scheduleUpdate(Node* target, bool paused)
{
    if (!target) return;
    if (paused) paused_.insert(target);
    if (isUpdateScheduled(target)) return;
    updates_.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    if (updating_ == 0) sweep();
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const UpdateEntry& u) { return u.target == target && !u.removed; });
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    if (!callback) return;
    for (auto& t : timers_)
        if (t.target == target && t.key == key) t.removed = true;
    if (paused && target) paused_.insert(target);
    timers_.push_back({std::move(callback), target, key, std::max(0.0, static_cast<double>(interval)),
                       std::max(0.0, static_cast<double>(delay)), repeat, 0.0, delay > 0, false, nextId_++});
    if (updating_ == 0) sweep();
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    for (auto& t : timers_)
        if (t.target == target && t.key == key) t.removed = true;
    if (updating_ == 0) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.target == target && t.key == key && !t.removed; });
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    for (auto& u : updates_)
        if (static_cast<Ref*>(u.target) == target) u.removed = true;
    for (auto& t : timers_)
        if (t.target == target) t.removed = true;
    if (updating_ == 0) sweep();
}

void Scheduler::unscheduleAll()
{
    for (auto& u : updates_)
        u.removed = true;
    for (auto& t : timers_)
        t.removed = true;
    paused_.clear();
    if (updating_ == 0) sweep();
}

void Scheduler::pauseTarget(Ref* target)
{
    if (target) paused_.insert(target);
}

void Scheduler::resumeTarget(Ref* target)
{
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    return paused_.count(target) != 0;
}

void Scheduler::sweep()
{
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.removed; });
    // The dead timers leave the list before their call-backs (and what those hold) are released.
    std::vector<Timer> dead;
    auto keepEnd =
        std::stable_partition(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; });
    std::move(keepEnd, timers_.end(), std::back_inserter(dead));
    timers_.erase(keepEnd, timers_.end());
}

void Scheduler::update(float dt)
{
    ++updating_;
    // Calls scheduled during this frame, the action call-backs' included, first count from the
    // next frame, so that "0.3 s later" is never one frame early.
    const size_t updateCount = updates_.size();
    const size_t timerCount = timers_.size();
    if (actions_) actions_->update(dt);

    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || paused_.count(updates_[i].target)) continue;
        RefPtr<Node> keep(updates_[i].target);
        keep->update(dt);
    }

    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed || paused_.count(timers_[i].target)) continue;
        RefPtr<Ref> keep(timers_[i].target);
        timers_[i].elapsed += dt;
        // Each pass re-reads the entry: a call may schedule more timers and move the list.
        while (!timers_[i].removed) {
            Timer& t = timers_[i];
            double due = t.delayed ? t.delay : t.interval;
            if (t.elapsed < due - kTimeEpsilon) break;
            float sinceLast = static_cast<float>(t.elapsed);
            bool last = t.repeatsLeft == 0;
            if (last) {
                t.removed = true;
            } else {
                if (t.repeatsLeft != kRepeatForever) --t.repeatsLeft;
                t.delayed = false;
                // Only the time beyond the due moment counts towards the next call; a zero
                // interval calls once per frame.
                t.elapsed = t.interval > 0 ? t.elapsed - due : 0;
            }
            Callback call = last ? std::move(t.callback) : t.callback;
            call(sinceLast);
            if (last || timers_[i].interval <= 0) break;
        }
    }
    --updating_;
    if (updating_ == 0) sweep();
}

} // namespace engine
