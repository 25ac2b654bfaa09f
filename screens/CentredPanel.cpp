// The centred panel of the options and help screens.
#include "screens/CentredPanel.h"

// Derives a centred rectangle from the layer's size, and builds the framed sprite to match:
// addCentredPanel takes only the size from it and centres by anchor, which lands on the same spot.
engine::Rect centredPanelRect(const engine::Size& layerSize, float widthFraction, float aspect)
{
    // A layer 1000 by 1600 with 0.8 and 1.5 gives 800 by 1200 at (100, 200).
    const float width = widthFraction * layerSize.width;
    const float height = width * aspect;
    return {(layerSize.width - width) / 2, (layerSize.height - height) / 2, width, height};
}

engine::Scale9Sprite* addCentredPanel(engine::Node* layer, float widthFraction, float aspect,
                                      const engine::Color3B& colour)
{
    auto panel = engine::Scale9Sprite::createWithSpriteFrameName("frame_messagebox.png");
    if (!panel) return nullptr;
    const engine::Size& size = layer->getContentSize();
    const engine::Rect rect = centredPanelRect(size, widthFraction, aspect);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setContentSize(rect.size);
    panel->setPosition(size.width / 2, size.height / 2);
    panel->setColor(colour);
    layer->addChild(panel);
    return panel;
}
