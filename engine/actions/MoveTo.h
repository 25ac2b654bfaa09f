// Moves the target's position in a straight line to a point.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
  public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 start_;
    Vec2 end_;
};

} // namespace engine
