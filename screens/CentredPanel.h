// The framed panel of the options and help screens: a tinted nine-slice of the message-box
// frame in the middle of its layer, a fraction of the layer's width wide and `aspect` times as
// tall as wide.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scale9Sprite.h"

// Adds the panel to the layer; none when the frame is unknown.
engine::Scale9Sprite* addCentredPanel(engine::Node* layer, float widthFraction, float aspect,
                                      const engine::Color3B& colour);
// Where such a panel stands in its layer, so that the screen keeps its layout without the art.
engine::Rect centredPanelRect(const engine::Size& layerSize, float widthFraction, float aspect);
