// The Numberlink record: the number cycles of its six pattern types, its start, the diagonal rule
// and what its variants show.
#include "levels/NumberlinkFamily.h"

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"

// Answers the board's and the solver's questions about patterns whose path follows a number cycle.
// The cycle length drives the rest: it decides which pattern types belong here, numbers new tiles
// and gives the number a joined tile must show. The record holds no state of its own, so one
// shared instance serves every board, with the pattern type passed in or read from the board.
const NumberlinkFamily& NumberlinkFamily::get()
{
    static const NumberlinkFamily family;
    return family;
}

const char* NumberlinkFamily::getName() const
{
    return "Numberlink";
}

bool NumberlinkFamily::hasPatternType(int patternType) const
{
    return getCycleLength(patternType) > 0;
}

int NumberlinkFamily::getCycleLength(int patternType)
{
    switch (patternType) {
    case LevelBoard::kNumberlink3Pattern:
    case LevelBoard::kOneLink3Pattern:
    case LevelBoard::kHiddenLink3Pattern:
        return 3;
    case LevelBoard::kNumberlink4Pattern:
    case LevelBoard::kOneLink4Pattern:
    case LevelBoard::kHiddenLink4Pattern:
        return 4;
    default:
        // 0 means no cycle, which hasPatternType() turns into a refusal of the type.
        return 0;
    }
}

bool NumberlinkFamily::isOneLink(int patternType)
{
    return patternType == LevelBoard::kOneLink3Pattern || patternType == LevelBoard::kOneLink4Pattern;
}

bool NumberlinkFamily::isHiddenLink(int patternType)
{
    return patternType == LevelBoard::kHiddenLink3Pattern || patternType == LevelBoard::kHiddenLink4Pattern;
}

int NumberlinkFamily::getSlotNumber(int patternType, int slotType, int previous) const
{
    // With a cycle of 3, a previous 0 gives 1, 2 gives 3, and 3 wraps to 1. Slots that aren't
    // plain get 0, which no step of the cycle yields.
    if (slotType != LevelBoard::kPlainType) return 0;
    return nextInCycle(previous, getCycleLength(patternType));
}

int NumberlinkFamily::getNextNumber(int patternType, int n) const
{
    return nextInCycle(n, getCycleLength(patternType));
}

bool NumberlinkFamily::isHiddenNumber(int patternType, int number) const
{
    // Hides 2 and 4 in a cycle of 4, only 2 in a cycle of 3. As 0 is even too, unnumbered tiles
    // need the first test to stay out.
    return number > 0 && isHiddenLink(patternType) && number % 2 == 0;
}

std::vector<int> NumberlinkFamily::getStart(const LevelBoard& board) const
{
    if (board.getTileCount() > 0) return {0};
    return {};
}

bool NumberlinkFamily::canBegin(const LevelBoard& board, int tile) const
{
    const LevelBoard::Tile& t = board.getTile(tile);
    // Accepts any tile numbered 1, not just the tile 0 that getStart() places.
    return t.type != LevelBoard::kObstacleType && t.number == 1;
}

bool NumberlinkFamily::canJoin(const LevelPath& path, int head, int tile) const
{
    if (!path.passesCommonRefusals(head, tile)) return false;
    if (!path.isAnyNeighbour(head, tile)) return false;
    if (!path.isPossibleCross(head, tile)) return false;
    const LevelBoard& board = path.getBoard();
    // In a cycle of 3, a head showing 3 joins only a 1. A tile numbered 0 never matches, since the
    // next number is at least 1.
    return board.getTile(tile).number == getNextNumber(board.getPatternType(), board.getTile(head).number);
}

bool NumberlinkFamily::isStartShown(bool /*recordShowBegin: the first tile always starts the path*/) const
{
    return true;
}

PuzzleFamily::HitShape NumberlinkFamily::getHitShape() const
{
    return HitShape::BoxWhenHidden;
}

bool NumberlinkFamily::isTrailShrinking(int patternType) const
{
    return isOneLink(patternType);
}

int NumberlinkFamily::getHelpPage() const
{
    return 4;
}

PuzzleFamily::Steps NumberlinkFamily::getSteps() const
{
    return Steps::Any;
}

PuzzleFamily::Deductions NumberlinkFamily::getDeductions() const
{
    return Deductions::ByNumberCycle;
}
