// Waits: an interval that changes nothing, the pause between the steps of a sequence.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
