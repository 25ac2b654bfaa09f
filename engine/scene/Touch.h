// One touch: where it is now, where it was at the last event and where it began, in world
// (design) coordinates.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    int getId() const { return id_; }

    void setTouchInfo(int id, const Vec2& location)
    {
        id_ = id;
        previous_ = started_ ? location_ : location;
        if (!started_) start_ = location;
        started_ = true;
        location_ = location;
    }

  private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previous_, start_;
};

} // namespace engine
