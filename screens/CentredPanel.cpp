// The centred panel of the options and help screens, and of the panels that open over them.
#include "screens/CentredPanel.h"

#include "engine/scene/LayerColor.h"
#include "ui/FrameCover.h"

#include <algorithm>

namespace {
// The dimming under a panel that opens over another screen: the main scene's colour, a little
// lighter in alpha, so that the screen below shows faintly behind.
constexpr engine::Color4B kOverlayDim{34, 37, 46, 200};
} // namespace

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

OverlayPanel addOverlayPanel(engine::Node* layer, float widthFraction, float aspect,
                             const engine::Color3B& colour)
{
    const engine::Size& size = layer->getContentSize();
    const float room = size.height - 2 * panelMargin(size);
    aspect = std::min(aspect, room / (widthFraction * size.width));
    if (auto dim = engine::LayerColor::create(kOverlayDim, size.width, size.height)) {
        layer->addChild(dim, -1);
        frame_cover::coverFrame(dim.get());
    }
    OverlayPanel panel;
    panel.sprite = addCentredPanel(layer, widthFraction, aspect, colour);
    panel.rect =
        panel.sprite ? panel.sprite->getBoundingBox() : centredPanelRect(size, widthFraction, aspect);
    return panel;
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
