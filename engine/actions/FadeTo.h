// Changes the target's opacity to a value.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

    void startWithTarget(Node* target) override;
    // The opacity is rounded to the nearest step and held within 0 to 255.
    void update(float t) override;

  private:
    uint8_t start_ = 255;
    uint8_t end_;
};

} // namespace engine
