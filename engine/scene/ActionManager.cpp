// One list of running actions for the whole game, kept in the order they were added. Removal
// while the list is being walked only marks the entry; the walk sweeps the marks at its end.
#include "engine/scene/ActionManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    // Stopping detaches the actions from nodes that may outlive this manager.
    for (auto& e : entries_)
        if (!e.removed) e.action->stop();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    for (auto& e : entries_) {
        if (e.action.get() == action && !e.removed) {
            log("ActionManager: an action that is already running was run again; ignored");
            return;
        }
    }
    if (paused) paused_.insert(target);
    entries_.push_back({RefPtr<Action>(action), target, false});
    action->startWithTarget(target);
}

void ActionManager::removeAt(size_t index)
{
    Entry& e = entries_[index];
    if (e.removed) return;
    e.removed = true;
    dirty_ = true;
    RefPtr<Action> keep = e.action;
    keep->stop();
    if (updating_ == 0) compact();
}

void ActionManager::compact()
{
    if (!dirty_) return;
    dirty_ = false;
    // Moving the dead entries out first keeps the list whole while their actions are released
    // (a released action may release the last hold on a node whose death calls back here).
    std::vector<Entry> dead;
    auto keepEnd =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keepEnd, entries_.end(), std::back_inserter(dead));
    entries_.erase(keepEnd, entries_.end());
    dead.clear();
}

void ActionManager::removeAction(Action* action)
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action.get() == action && !entries_[i].removed) {
            removeAt(i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    ++updating_; // hold the sweep until every entry of the target is marked
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target) removeAt(i);
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            removeAt(i);
            return;
        }
    }
}

void ActionManager::removeAllActions()
{
    ++updating_;
    for (size_t i = 0; i < entries_.size(); ++i)
        removeAt(i);
    --updating_;
    if (updating_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (auto& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    int n = 0;
    for (auto& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

int ActionManager::getNumberOfRunningActions() const
{
    int n = 0;
    for (auto& e : entries_)
        if (!e.removed) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    if (target) paused_.insert(target);
}

void ActionManager::resumeTarget(Node* target)
{
    paused_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return paused_.count(target) != 0;
}

void ActionManager::forgetTarget(Node* target)
{
    removeAllActionsFromTarget(target);
    paused_.erase(target);
}

void ActionManager::update(float dt)
{
    ++updating_;
    // Actions added by call-backs during this walk lie beyond `count` and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || paused_.count(entries_[i].target)) continue;
        RefPtr<Node> keepTarget(entries_[i].target);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have added entries (the list may have moved) or removed this one.
        if (!entries_[i].removed && action->isDone()) removeAt(i);
    }
    --updating_;
    if (updating_ == 0) compact();
}

} // namespace engine
