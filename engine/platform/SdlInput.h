// SDL's input as the game's: the mouse as touch 0, fingers with ids of their own, keys, the
// wheel, and the window's and the app's events.
#pragma once

#include "engine/platform/Platform.h"
#include "engine/scene/EventDispatcher.h"

#include <SDL.h>

namespace engine::detail {

// The mouse's touch id; fingers are 1 and up.
constexpr int kMouseTouch = 0;

// Passes on the mouse motion gathered this frame, if any.
void flushMove(Platform& p);
// A design point held inside the frame: a touch cannot be beyond the screen, and positions far
// outside it (or not numbers at all) would only reach the game's arithmetic as infinities.
Vec2 clampToFrame(const Vec2& point);
// The keys the game knows; the keypad's digits by place, whether Num Lock is on or off.
KeyCode toKeyCode(const SDL_Keysym& key);
// One SDL event to the dispatcher or the delegate; `quit` is set when the window closes.
void handleEvent(Platform& p, const SDL_Event& e, bool& quit);

} // namespace engine::detail
