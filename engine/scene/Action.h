// The base of every timed action: what it acts on, its tag, and the frame step that the action
// manager drives until the action reports that it is done.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Finishing times are compared with this slack, so that 18 frames of 1/60 s finish a 0.3 s action
// although their float sum falls a hair short of 0.3.
inline constexpr double kActionTimeEpsilon = 1e-4;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its target and takes the target's starting values.
    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; a stopped action does nothing more.
    virtual void stop();
    virtual bool isDone() const;
    // Advances the action by dt seconds of game time.
    virtual void step(float dt);
    // Shows the action at progress t (0 at the start, 1 at the end; easing may go beyond).
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace engine
