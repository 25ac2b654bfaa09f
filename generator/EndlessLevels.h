// The levels after the catalogue: 251, 252, ... at the hardest band of each family in turn (Black,
// Numberlink, Varavave, as through the catalogue), each a pure function of its number, so a board that
// was lost is made again exactly.
#pragma once

#include "generator/LevelRow.h"
#include "generator/PuzzleRequest.h"

#include <string>

class EndlessLevels {
  public:
    static constexpr int kFirstLevel = 251;
    // Below the help board's record marker, which level numbers must never reach.
    static constexpr int kLastLevel = 9999;

    static bool isEndless(int level) { return level >= kFirstLevel && level <= kLastLevel; }
    // The request behind an endless level.
    static PuzzleRequest getRequest(int level);
    // The level's row; false with a one-line reason when it is no endless level or could not be made.
    static bool make(int level, LevelRow* row, std::string* error);
};
