// The board of one level as its rules see it: the tiles the slot list creates, in creation order, with
// the numbers and collapse counts its family's record gives them (pure logic, no scene).
#pragma once

#include "levels/PatternData.h"
#include "levels/PuzzleFamily.h"

#include <vector>

class LevelBoard {
  public:
    // Slot type codes of the record: the one home of their names.
    static constexpr int kEmptyType = PatternData::kEmptySlotType;
    static constexpr int kPlainType = 11;
    static constexpr int kObstacleType = 15;
    static constexpr int kFirstNumberType = 21; // shows 1 ...
    static constexpr int kLastNumberType = 30;  // ... to 10
    static constexpr int kHiddenType = 41;
    static constexpr int kArrowLeft = 51;
    static constexpr int kArrowRight = 52;
    static constexpr int kArrowUp = 53;
    static constexpr int kArrowDown = 54;

    struct Tile {
        int x = 0;
        int y = 0;
        int type = kPlainType;     // decided by the position's first appearance in the slot list
        int number = 0;            // 0 when the tile shows none
        int collapseCount = 1;     // visits it needs: one per appearance of its position
        bool hiddenNumber = false; // the hidden Numberlink variants show the icon in place of the number
    };

    // Pattern types of the record: the family, and in Numberlink its cycle and variant.
    static constexpr int kBlackPattern = 1;
    static constexpr int kVaravavePattern = 2;
    static constexpr int kNumberlink3Pattern = 11; // the cycle 1, 2, 3
    static constexpr int kNumberlink4Pattern = 12; // the cycle 1 to 4
    static constexpr int kOneLink3Pattern = 21;    // the tiles behind the head shrink away
    static constexpr int kOneLink4Pattern = 22;
    static constexpr int kHiddenLink3Pattern = 31; // the even numbers are hidden
    static constexpr int kHiddenLink4Pattern = 32;
    static constexpr int kTowerPattern = 33;

    explicit LevelBoard(const PatternData& pattern);
    // The record read as one of another pattern type: the help pages number their pages instead.
    LevelBoard(const PatternData& pattern, int patternType);

    int getLevel() const { return level_; }
    int getPatternType() const { return patternType_; }
    // The rules record of the pattern type: every rule of the level is asked of it.
    const PuzzleFamily& getFamily() const { return *family_; }
    bool getShowBegin() const { return showBegin_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Slots of the record, repeated positions included (100 % of the progress).
    int getSlotCount() const { return static_cast<int>(slotTiles_.size()); }
    // The tile of slot i, or -1 for an empty slot.
    int getSlotTile(int slot) const;

    int getTileCount() const { return static_cast<int>(tiles_.size()); }
    const Tile& getTile(int i) const { return tiles_[static_cast<size_t>(i)]; }
    // The tile at a position, or -1.
    int getTileAt(int x, int y) const;
    // The tiles sharing an edge with tile i, and the up to eight tiles around it.
    const std::vector<int>& getEdgeNeighbours(int i) const { return edgeNeighbours_[static_cast<size_t>(i)]; }
    const std::vector<int>& getAllNeighbours(int i) const { return allNeighbours_[static_cast<size_t>(i)]; }
    // The tile the last created (the last entry of the board's tile list), or -1 on an empty board.
    int getLastCreatedTile() const { return getTileCount() - 1; }

    bool isObstacle(int i) const { return getTile(i).type == kObstacleType; }

    static const PuzzleFamily& getFamily(int patternType);
    // The number series of the pattern type's family: the number a new tile gets after `previous`, and
    // the number that must follow n on a path.
    static int getSlotNumber(int patternType, int slotType, int previous);
    static int getNextNumber(int patternType, int n);
    static bool isBlackNumber(int type) { return type >= kFirstNumberType && type <= kLastNumberType; }
    // The number a Black number tile shows.
    static int getBlackNumber(int type) { return type - kFirstNumberType + 1; }
    static bool isBlackArrow(int type) { return type >= kArrowLeft && type <= kArrowDown; }
    static bool isBlackHidden(int type) { return type == kHiddenType; }
    // The cell an arrow tile must be left towards; false for a type that is no arrow.
    static bool getArrowTarget(int type, int x, int y, int* targetX, int* targetY);
    // Whether a tile showing this number shows the hidden icon in its place.
    static bool isHiddenNumber(int patternType, int number);
    // Steps between cells: across an edge, or to any of the eight cells around.
    static bool isEdgeStep(int ax, int ay, int bx, int by);
    static bool isAnyStep(int ax, int ay, int bx, int by);

  private:
    int level_ = 0;
    int patternType_ = 0;
    const PuzzleFamily* family_;
    bool showBegin_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Tile> tiles_;
    // Tile index by position on the grid that slot codes can address (one digit each way); -1 where
    // there is none.
    static constexpr int kGridSide = 10;
    int grid_[kGridSide * kGridSide];
    std::vector<int> slotTiles_;
    std::vector<std::vector<int>> edgeNeighbours_;
    std::vector<std::vector<int>> allNeighbours_;
};
