// The engine demo scene: a coloured background, a title, and a square that follows the finger;
// taps and drags are posted as events so scripted runs can watch them.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class LayerColor;
class Touch;
class Event;
} // namespace engine

class DemoScene : public engine::Scene {
  public:
    // A touch that ends within this many design units of where it began is a tap.
    static constexpr float kTapSlop = 10.0f;
    static constexpr float kSquareSide = 40.0f;

    static engine::RefPtr<DemoScene> create();
    bool init() override;

    int getTapCount() const { return taps_; }

  private:
    bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    void onTouchDrag(engine::Touch* touch, engine::Event* event);
    void onTouchEnd(engine::Touch* touch, engine::Event* event);
    void moveSquareTo(const engine::Vec2& centre);

    engine::LayerColor* square_ = nullptr; // a child
    int taps_ = 0;
};
