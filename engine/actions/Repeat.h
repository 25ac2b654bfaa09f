// Runs an action a number of times in a row; the time a frame runs past the end of one pass
// goes to the next, so the passes keep their rhythm.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
  public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned passes_ = 0; // passes finished
    bool innerRunning_ = false;
};

} // namespace engine
