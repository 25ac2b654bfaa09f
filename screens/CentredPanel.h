// The framed panel of the options and help screens: a tinted nine-slice of the message-box
// frame in the middle of its layer, a fraction of the layer's width wide and `aspect` times as
// tall as wide.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scale9Sprite.h"

// The least room a panel leaves above and below it, as a share of the layer's height: enough for
// the close button that sits on a panel's corner to show whole.
inline constexpr float kPanelMargin = 0.06f;
float panelMargin(const engine::Size& layerSize);

// A panel that opens over another screen, and where it stands (laid out even without its art).
struct OverlayPanel {
    engine::Scale9Sprite* sprite = nullptr;
    engine::Rect rect;
};
// Adds a dimming over the whole frame, the strips beside a wide screen's game too (so that the
// screen below, a taller panel as well, does not show around this one), and over it the panel: of
// its shape where the frame has the room, else as tall as the margin above and below allows, its
// width kept.
OverlayPanel addOverlayPanel(engine::Node* layer, float widthFraction, float aspect,
                             const engine::Color3B& colour);

// Adds the panel to the layer; none when the frame is unknown.
engine::Scale9Sprite* addCentredPanel(engine::Node* layer, float widthFraction, float aspect,
                                      const engine::Color3B& colour, bool keepShape = true);
// Where such a panel stands in its layer, so that the screen keeps its layout without the art. A
// panel too tall for the layer shrinks to leave the margin above and below: keeping its shape, or
// only in height (a panel that lays out its own contents in what room it gets).
engine::Rect centredPanelRect(const engine::Size& layerSize, float widthFraction, float aspect,
                              bool keepShape = true);
