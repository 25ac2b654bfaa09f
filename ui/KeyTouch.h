// A key that stands for a touch: the touch goes the way every touch goes, through the input
// dispatcher, so a key can do nothing a finger could not do at that moment.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class KeyTouch {
  public:
    // Pressed at `from`, moved to `to` when they differ, lifted at `to` (world space).
    static void drag(const engine::Vec2& from, const engine::Vec2& to);
    // A tap on the centre of a button, wherever its parent stands; nothing without a parent.
    static void tap(const engine::Node* button);
};
