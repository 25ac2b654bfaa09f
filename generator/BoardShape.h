// What a level's board shows the player before the first touch (tiles, numbers, collapse counts, arrows,
// obstacles, hidden tiles, the tiles the path starts on), written so that two boards that are one
// another's rotation or mirror image give the same text.
#pragma once

#include "levels/LevelBoard.h"

#include <string>

class BoardShape {
  public:
    // The smallest of the eight texts of the board's turns and mirror images.
    static std::string canonical(const LevelBoard& board);
    // The text of the board after one of the eight symmetries: `transpose` swaps x and y first, then
    // `flipX` and `flipY` mirror the columns and the rows.
    static std::string describe(const LevelBoard& board, bool transpose, bool flipX, bool flipY);
};
