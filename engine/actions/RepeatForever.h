// Runs an interval action again and again until it is stopped; the time a frame runs past the
// end of one pass goes to the next. It is never done.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
