// Building a level's tiles from its record, numbered as its family's record says.
#include "levels/LevelBoard.h"

#include "levels/PuzzleFamilies.h"

#include <cstdlib>

// Turns a slot list into numbered tiles, a position lookup and neighbour lists, all done in the
// constructor; the remaining methods only read the result or answer stateless questions about
// types, numbers and steps. Numbering rules come from the family record, to which the board keeps
// a pointer, so that record must outlive it. Tile indexes follow creation order and are shared by
// the grid, the slot list and both neighbour lists.
LevelBoard::LevelBoard(const PatternData& pattern) : LevelBoard(pattern, pattern.getPatternType()) {}

// The family lookup reads patternType_, so that member must stay declared before family_: members
// initialise in declaration order.
LevelBoard::LevelBoard(const PatternData& pattern, int patternType)
    : level_(pattern.getLevel()), patternType_(patternType), family_(&getFamily(patternType_)),
      showBegin_(pattern.getShowBegin()), width_(pattern.getMaxSlotX()), height_(pattern.getMaxSlotY())
{
    for (int& cell : grid_)
        cell = -1;
    // The same walk as the board's tile creation: an empty slot makes nothing, a repeated position only
    // adds a visit to the tile already there, and the number counter runs over the whole list.
    int number = 0;
    const int count =
        pattern.getCount() < PatternData::kMaxSlots ? pattern.getCount() : PatternData::kMaxSlots;
    for (int i = 0; i < count; ++i) {
        const int type = pattern.getSlotType(i);
        const int x = pattern.getSlotX(i);
        const int y = pattern.getSlotY(i);
        if (type == kEmptyType) {
            // The -1 entry keeps slotTiles_ in step with the record, so slot i is always found at
            // index i.
            slotTiles_.push_back(-1);
            continue;
        }
        const int existing = getTileAt(x, y);
        if (existing >= 0) {
            ++tiles_[static_cast<size_t>(existing)].collapseCount;
            slotTiles_.push_back(existing);
            continue;
        }
        // Each new tile's number is worked out from the previous new tile's; empty and repeated
        // slots leave it unchanged.
        number = family_->getSlotNumber(patternType_, type, number);
        Tile tile;
        tile.x = x;
        tile.y = y;
        tile.type = type;
        tile.number = number;
        tile.hiddenNumber = family_->isHiddenNumber(patternType_, number);
        // The index is stored before the tile is pushed, while getTileCount() still equals it. A
        // tile at x 3, y 2 goes to cell 23.
        if (x >= 0 && x < kGridSide && y >= 0 && y < kGridSide) grid_[y * kGridSide + x] = getTileCount();
        slotTiles_.push_back(getTileCount());
        tiles_.push_back(tile);
    }

    // Neighbours need a second pass, since a tile may lie next to one created later in the list.
    edgeNeighbours_.resize(tiles_.size());
    allNeighbours_.resize(tiles_.size());
    for (int i = 0; i < getTileCount(); ++i) {
        const Tile& t = getTile(i);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const int j = getTileAt(t.x + dx, t.y + dy);
                if (j < 0) continue;
                allNeighbours_[static_cast<size_t>(i)].push_back(j);
                if (dx == 0 || dy == 0) edgeNeighbours_[static_cast<size_t>(i)].push_back(j);
            }
        }
    }
}

int LevelBoard::getSlotTile(int slot) const
{
    return (slot >= 0 && slot < getSlotCount()) ? slotTiles_[static_cast<size_t>(slot)] : -1;
}

int LevelBoard::getTileAt(int x, int y) const
{
    if (x >= 0 && x < kGridSide && y >= 0 && y < kGridSide) return grid_[y * kGridSide + x];
    // Codes below zero decode to negative positions; no grid cell holds them.
    for (int i = 0; i < getTileCount(); ++i)
        if (tiles_[static_cast<size_t>(i)].x == x && tiles_[static_cast<size_t>(i)].y == y) return i;
    return -1;
}

const PuzzleFamily& LevelBoard::getFamily(int patternType)
{
    return PuzzleFamilies::find(patternType);
}

int LevelBoard::getSlotNumber(int patternType, int slotType, int previous)
{
    return getFamily(patternType).getSlotNumber(patternType, slotType, previous);
}

int LevelBoard::getNextNumber(int patternType, int n)
{
    return getFamily(patternType).getNextNumber(patternType, n);
}

bool LevelBoard::isHiddenNumber(int patternType, int number)
{
    return getFamily(patternType).isHiddenNumber(patternType, number);
}

// Up raises y: an up arrow at (1, 1) targets (1, 2). The target may hold no tile, and on false the
// outputs are left untouched.
bool LevelBoard::getArrowTarget(int type, int x, int y, int* targetX, int* targetY)
{
    int dx = 0;
    int dy = 0;
    switch (type) {
    case kArrowLeft:
        dx = -1;
        break;
    case kArrowRight:
        dx = 1;
        break;
    case kArrowUp:
        dy = 1;
        break;
    case kArrowDown:
        dy = -1;
        break;
    default:
        return false;
    }
    *targetX = x + dx;
    *targetY = y + dy;
    return true;
}

bool LevelBoard::isEdgeStep(int ax, int ay, int bx, int by)
{
    // From (1, 1), the cell (2, 1) is at distance 1 and passes; (2, 2) gives 2 and the cell itself
    // 0, so both fail.
    return std::abs(ax - bx) + std::abs(ay - by) == 1;
}

bool LevelBoard::isAnyStep(int ax, int ay, int bx, int by)
{
    const int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    return dx <= 1 && dy <= 1 && dx + dy > 0;
}
