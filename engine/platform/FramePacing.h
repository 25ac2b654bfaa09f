// The windowed frame loop: one pass of input, script and game frame, and the desktop's pacing of
// those passes to the frame interval.
#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/ScriptCursor.h"

#include <SDL.h>

#include <optional>

namespace engine::detail {

// Where the windowed loop stands between two frames.
struct LoopState {
    Uint64 last = 0;                    // the performance counter at the last game frame
    std::optional<ScriptCursor> cursor; // where the script stands, when there is one
    long long framesLeft = 0;
    double interval = 0;    // the pace of this frame, in seconds
    bool fixedStep = false; // --fixed-step: each frame advances the game by 1/fps, as headless
};

enum class FrameOutcome { Drawn, Idle, Over };

// One pass of the windowed loop: input, the script's next frame, one game frame drawn. Idle: the
// game stands still (in the background) and nothing was drawn.
FrameOutcome windowedFrame(Platform& p, LoopState& s, int fps, bool fpsGiven);
// The desktop's own loop around windowedFrame, pacing each frame to its interval.
void runWindowed(Platform& p, LoopState& s, int fps, bool fpsGiven);

} // namespace engine::detail
