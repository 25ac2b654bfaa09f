// The display constants every screen shares: the three art resolution sets, the portrait design
// space and the one font of the game.
#pragma once

#include "engine/core/Geometry.h"

struct ResolutionSet {
    engine::Size size;
    char directory[100];
};

inline constexpr ResolutionSet kSDResource = {{320, 480}, "res/SD"};
inline constexpr ResolutionSet kHDResource = {{768, 1024}, "res/HD"};
inline constexpr ResolutionSet kHDRResource = {{1536, 2048}, "res/HDR"};
inline constexpr engine::Size kDesignResolutionSize = {320, 480};
// The widest visible area at which every screen still fits whole: the help and options panels
// are 336 units tall on the full design width. Wider frames show this shape, centred.
inline constexpr float kWidestVisibleAspect = 320.0f / 336.0f;
inline constexpr const char* kGameFont = "res/fonts/AuctionGothic_Bold.ttf";
// The board's own digits are drawn in this rounded bold face; numbers elsewhere match them.
inline constexpr const char* kDigitFont = "res/fonts/NanumSquareRound_Bold.ttf";
// ... thickened as the board's digits are: by this fraction of the font size on every side.
inline constexpr float kDigitEmbolden = 0.036f;
// The smallest text the game draws, in design units: 11 pixels on the SD set, and as many design
// units (so proportionally more pixels) on the larger ones. Below it Hangul stops being legible.
inline constexpr float kMinimumFontSize = 11;

// The art set for a frame of this pixel height. Only the height decides, with strict
// comparisons: exactly 1024 takes HD and exactly 480 takes SD.
const ResolutionSet& chooseResolutionSet(float frameHeight);
// Art pixels per design unit of a set: its height over the design height.
float contentScaleFactorOf(const ResolutionSet& set);
