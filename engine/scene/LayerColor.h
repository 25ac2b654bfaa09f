// A flat rectangle of one colour and opacity over its content size. Its position places its
// lower-left corner; rotation and scale turn about its anchor, so a bar anchored at the middle
// of its left edge and placed half its thickness below a point turns about that point.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // The alpha of the colour is the layer's opacity. Without a size it is the design size.
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(DrawList& list, const AffineTransform& world, const Color3B& displayedColor,
              uint8_t displayedOpacity) override;
};

} // namespace engine
