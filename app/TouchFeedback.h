// The vibration that goes with a sound of the board, where the device can vibrate: a short tap for
// each tile joined, a double buzz for a refused step, a longer swell for the solved board.
#pragma once

#include "app/SoundId.h"

#include <vector>

class TouchFeedback {
  public:
    // Milliseconds on and off in turn; empty for a sound that has no vibration.
    static std::vector<int> getPattern(SoundId id);
    // Vibrates with the sound's pattern, if it has one; the sound switch is the caller's to check.
    static void onSound(SoundId id);
};
