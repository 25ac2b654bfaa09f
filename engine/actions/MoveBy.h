// Moves the target's position by an offset from where it is when the move starts.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 start_;
    Vec2 delta_;
};

} // namespace engine
