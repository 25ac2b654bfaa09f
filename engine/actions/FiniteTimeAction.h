// An action that lasts a known number of seconds: what sequences, spawns and repeats are made of.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

} // namespace engine
