// What the level table must be, level by level and as a whole: the family and puzzle type of every
// level, the board sizes each family may use, and the counts the table as a whole must meet.
#pragma once

#include "levels/LevelBoard.h"

class CatalogueRules {
  public:
    static constexpr int kLevelCount = 250;
    static constexpr int kMinSlots = 4;
    static constexpr int kMaxSlots = 41;
    static constexpr int kLongestLevel = 213;
    static constexpr int kMaxBlackNumber = 7;
    static constexpr int kMaxCollapseCount = 4;

    // Black rows that end with an obstacle; Varavave boards that are not square; Varavave rows that
    // leave some position of their box out.
    static constexpr int kBlackObstacleRows = 36;
    static constexpr int kVaravaveNotSquare = 32;
    static constexpr int kVaravaveWithGaps = 62;
    // Black: 5 x 5 at six levels from 16 to 37, 6 x 6 at the other 73 from 31 on. Numberlink: 4 x 4 at 16
    // levels from 8 to 101, 5 x 5 at the other 65 from 50 on.
    static constexpr int kBlackFiveCount = 6;
    static constexpr int kBlackSixCount = 73;
    static constexpr int kNumberlinkFourCount = 16;
    static constexpr int kNumberlinkFiveCount = 65;

    // The levels where a rule first appears (the level that shows its help page).
    static constexpr int kFirstCollapseTwo = 6;
    static constexpr int kFirstCollapseThree = 24;
    static constexpr int kFirstArrow = 22;
    static constexpr int kFirstHiddenOrObstacle = 25;
    static constexpr int kFirstOneLink = 11;
    static constexpr int kFirstHiddenNumberlink = 14;

    // The family's record: the families take turns, Black, Numberlink, Varavave.
    static const PuzzleFamily& getFamily(int level);
    // The puzzle type code every level must have.
    static int getPatternType(int level);
    // Whether a Varavave board of this width and height is one the table may use.
    static bool isVaravaveSize(int width, int height);
    // The six Black levels on a 5 x 5 board (from 16 on the others are 6 x 6): 16, 19, 22, 25, 28, 37.
    static bool isBlackFiveLevel(int level);
};
