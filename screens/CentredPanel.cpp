// The centred panel of the options and help screens.
#include "screens/CentredPanel.h"

float panelMargin(const engine::Size& layerSize)
{
    return kPanelMargin * layerSize.height;
}

engine::Rect centredPanelRect(const engine::Size& layerSize, float widthFraction, float aspect,
                              bool keepShape)
{
    float width = widthFraction * layerSize.width;
    float height = width * aspect;
    // On a wide screen the panel would reach the top and bottom edges (and the close button on its
    // corner past them): it shrinks to leave the margin.
    const float room = layerSize.height - 2 * panelMargin(layerSize);
    if (height > room) {
        if (keepShape && aspect > 0) width = room / aspect;
        height = room;
    }
    return {(layerSize.width - width) / 2, (layerSize.height - height) / 2, width, height};
}

engine::Scale9Sprite* addCentredPanel(engine::Node* layer, float widthFraction, float aspect,
                                      const engine::Color3B& colour, bool keepShape)
{
    auto panel = engine::Scale9Sprite::createWithSpriteFrameName("frame_messagebox.png");
    if (!panel) return nullptr;
    const engine::Size& size = layer->getContentSize();
    const engine::Rect rect = centredPanelRect(size, widthFraction, aspect, keepShape);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setContentSize(rect.size);
    panel->setPosition(size.width / 2, size.height / 2);
    panel->setColor(colour);
    layer->addChild(panel);
    return panel;
}
