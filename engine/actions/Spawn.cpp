// Parallel actions: each is shown at its own fraction of the shared elapsed time and finished,
// once, when that time reaches its own duration.
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {
namespace {
// Plays several actions on one clock whose length is that of the longest. startWithTarget starts
// them all before any is updated, so each reads the target's state from the same moment. update
// then gives every unfinished action its own fraction, in list order, so where two set the same
// property the later one wins. finished_ runs parallel to actions_ and keeps an action from being
// updated or stopped again after its end.
float longest(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    float d = 0;
    for (auto& a : actions)
        if (a) d = std::max(d, a->getDuration());
    return d;
}
} // namespace

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions)
{
    return makeRef<Spawn>(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    return makeRef<Spawn>(actions);
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longest(actions)), actions_(std::move(actions))
{
    // Nulls go before finished_ is sized, so the two vectors share their indices.
    std::erase_if(actions_, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    finished_.assign(actions_.size(), false);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    // Marking all as finished keeps a second stop() from stopping the actions again.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    double now = static_cast<double>(t) * duration_;
    if (t >= 1) now = std::max(now, static_cast<double>(duration_));
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        // With actions of 1 s and 4 s, t = 0.5 gives now = 2: the first finishes and the second is
        // shown at 2 / 4 = 0.5.
        if (now >= d - kActionTimeEpsilon) {
            RefPtr<FiniteTimeAction> keep(a);
            // Marked before the last update, so a call back into this spawn cannot finish the
            // action twice.
            finished_[i] = true;
            a->update(1);
            if (!target_) return;
            a->stop();
        } else {
            a->update(d > 0 ? static_cast<float>(std::clamp(now / d, 0.0, 1.0)) : 1.0f);
        }
    }
}

} // namespace engine
