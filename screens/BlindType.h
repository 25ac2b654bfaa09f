// Why the HUD's blind closes: each names the change of the main screen that happens behind it,
// and so the event posted once the blind covers the screen.
#pragma once

enum class BlindType {
    None = 0,        // the blind is open
    ToBoard = 1,     // "SHOW_GAME": a level picked on the map, or the level given at start-up
    ToResult = 2,    // "PROCESS_CLEAR": the solved board's play-out has ended
    ToNextLevel = 3, // "PROCESS_NEXTLEVEL"
    ToRetry = 4,     // "PROCESS_RETRY"
    ToMap = 5,       // "PROCESS_EXITGAME"
};
