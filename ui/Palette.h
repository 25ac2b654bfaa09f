// The game's colours, one home for the board, the screens and the message boxes.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace palette {

// The near-black of the board's frame, the dark buttons, badges and texts.
inline constexpr engine::Color3B kDark{17, 18, 23};
// The light grey of the drawn lines and of texts on dark.
inline constexpr engine::Color3B kLight{210, 210, 210};
// The slate blue of the options, help and message-box panels.
inline constexpr engine::Color3B kPanel{45, 65, 95};
// The tiles' colours, which the screens take up: numbers, visits, the level map's chain.
inline constexpr engine::Color3B kGrey{100, 100, 100};
inline constexpr engine::Color3B kOrange{238, 164, 18};
inline constexpr engine::Color3B kPink{251, 78, 97};
inline constexpr engine::Color3B kBlue{31, 145, 198};
inline constexpr engine::Color3B kGreen{138, 211, 35};
inline constexpr engine::Color3B kCrimson{184, 33, 49};
inline constexpr engine::Color3B kMagenta{202, 44, 156};
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr engine::Color3B kWhite{255, 255, 255};
// The fills that white numbers stand on: a visited tile's inner square and the current level's
// button. Orange and green are too light for white (about 2:1), so they fill in a deeper shade of
// their hue, at least 3:1 under white; the other colours already reach it and fill as they are.
inline constexpr engine::Color3B kOrangeFill{176, 120, 12};
inline constexpr engine::Color3B kGreenFill{96, 147, 24};
constexpr engine::Color3B fillFor(const engine::Color3B& colour)
{
    if (colour == kOrange) return kOrangeFill;
    if (colour == kGreen) return kGreenFill;
    return colour;
}
// The HUD's level number on the dark badge: the ring's crimson made lighter, 5:1 on the dark.
inline constexpr engine::Color3B kCrimsonText{224, 84, 99};
// The faces of the options' and message boxes' buttons under their white captions, at least
// 4.5:1: the tiles' blue and a teal, each in a deeper shade, and the teal pressed.
inline constexpr engine::Color3B kButtonBlue{25, 119, 163};
inline constexpr engine::Color3B kButtonTeal{32, 122, 104};
inline constexpr engine::Color3B kButtonTealPressed{20, 100, 85};
// The result screen on the dark: a light crimson number and light slate lines with a brighter
// highlight, each at least 4.5:1 against what lies behind them.
inline constexpr engine::Color3B kResultNumber{255, 110, 125};
inline constexpr engine::Color3B kResultLine{150, 156, 170};
inline constexpr engine::Color3B kResultLineHighlight{225, 228, 235};
// The board's frame lets the moving background show through.
inline constexpr uint8_t kFrameOpacity = 150;

} // namespace palette
