// The way the screens' buttons and badges build their layers: a sprite of a frame, centred on
// its owner and scaled uniformly to the owner's width, whatever size the art was drawn at.
#pragma once

#include "engine/scene/Sprite.h"

// Adds the sprite to the owner at z-order z; none (and the frame cache's log line) when the
// frame is unknown.
engine::Sprite* addFittedSprite(engine::Node* owner, const char* frameName, int z = 0);
