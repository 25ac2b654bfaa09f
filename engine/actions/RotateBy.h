// Turns the target by an angle (degrees, clockwise positive) from its rotation at the start.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
  public:
    static RefPtr<RotateBy> create(float duration, float deltaDegrees);
    RotateBy(float duration, float deltaDegrees) : ActionInterval(duration), delta_(deltaDegrees) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float start_ = 0;
    float delta_;
};

} // namespace engine
