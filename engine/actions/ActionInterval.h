// An action spread over its duration: each step adds the frame time and shows the fraction of
// the duration reached; it is done once the elapsed time reaches the duration.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    // Seconds advanced since the start (may pass the duration by the last frame's overshoot).
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    double elapsed_ = 0;
};

} // namespace engine
