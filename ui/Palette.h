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
// The result screen on the dark: a light crimson number and light slate lines with a brighter
// highlight, each at least 4.5:1 against what lies behind them.
inline constexpr engine::Color3B kResultNumber{255, 110, 125};
inline constexpr engine::Color3B kResultLine{150, 156, 170};
inline constexpr engine::Color3B kResultLineHighlight{225, 228, 235};
// The board's frame lets the moving background show through.
inline constexpr uint8_t kFrameOpacity = 150;

} // namespace palette
