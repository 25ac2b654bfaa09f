// Stretches a node over the whole frame: the visible area and, on a screen wider than the game,
// the strips beside it, so that a dimming or a closing cover leaves no edge where the game's
// column ends.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace frame_cover {
// The whole frame in a node's own space (in design space without one; the visible area alone
// without a view).
engine::Rect frameIn(const engine::Node* space);
// Sizes and places a node anchored at its lower-left corner over the frame, and lets it draw
// beyond the visible area.
void coverFrame(engine::Node* node);
} // namespace frame_cover
