// A sprite shown in part: radial (a sweep clockwise from 12 o'clock, drawn as a triangle fan
// clipped to the sprite's rectangle) or a bar (filled from the left). The sprite is held, not a
// child; its colour and opacity are those shown, times the timer's own. Content size: the
// sprite's. Anchored at its centre.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool init() override;
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Held within 0 to 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Radial: sweeps anticlockwise instead; bar: fills from the right.
    void setReverseDirection(bool on) { reverse_ = on; }
    bool isReverseDirection() const { return reverse_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
              uint8_t displayedOpacity) override;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    bool reverse_ = false;
};

} // namespace engine
