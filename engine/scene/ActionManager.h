// Runs every action of every node: once per frame, in the order the actions were added. An
// action added during a frame first advances at the next one; a finished action is dropped.
// While an action steps, its node is held, so a call-back that removes the node (or has its
// parent remove it) does not destroy it under the running step.
#pragma once

#include "engine/scene/Action.h"

#include <unordered_set>
#include <vector>

namespace engine {

class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target. With paused true the target's actions wait for
    // resumeTarget (a node passes true while it is off the stage).
    void addAction(Action* action, Node* target, bool paused);
    // Stops the action and drops it; unknown actions are ignored.
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    int getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Forgets the target altogether (its actions and its pause); a node calls it as it dies.
    void forgetTarget(Node* target);

    // Advances every running action by dt seconds.
    void update(float dt);

  private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed;
    };
    void removeAt(size_t index);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_set<const Node*> paused_;
    int updating_ = 0;
    bool dirty_ = false;
};

} // namespace engine
