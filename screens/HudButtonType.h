// The HUD's round buttons, by what they do; each shows its own icon.
#pragma once

enum class HudButtonType {
    None = 0, // a frame without an icon
    Restart = 1,
    Hint = 2,
    Help = 3,
    Menu = 4,
    LevelMenu = 5, // the options button of the level map
    Close = 6,
};
