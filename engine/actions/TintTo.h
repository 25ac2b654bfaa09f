// Changes the target's colour to a colour, each channel in a straight line.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"

namespace engine {

class TintTo : public ActionInterval {
  public:
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}

    void startWithTarget(Node* target) override;
    // Each channel is rounded to the nearest step and held within 0 to 255.
    void update(float t) override;

  private:
    Color3B start_;
    Color3B end_;
};

} // namespace engine
