// The Black record: its numbering, its placed start and what a drag may join.
#include "levels/BlackFamily.h"

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"

const BlackFamily& BlackFamily::get()
{
    static const BlackFamily family;
    return family;
}

const char* BlackFamily::getName() const
{
    return "Black";
}

bool BlackFamily::hasPatternType(int patternType) const
{
    return patternType == LevelBoard::kBlackPattern;
}

int BlackFamily::getSlotNumber(int /*patternType*/, int slotType, int /*previous*/) const
{
    return LevelBoard::isBlackNumber(slotType) ? LevelBoard::getBlackNumber(slotType) : 0;
}

int BlackFamily::getNextNumber(int /*patternType*/, int n) const
{
    return n + 1;
}

std::vector<int> BlackFamily::getStart(const LevelBoard& board) const
{
    // Every tile numbered 1 starts the path (a catalogue level has exactly one).
    std::vector<int> start;
    for (int i = 0; i < board.getTileCount(); ++i) {
        const LevelBoard::Tile& t = board.getTile(i);
        if (LevelBoard::isBlackNumber(t.type) && t.number == 1) start.push_back(i);
    }
    return start;
}

bool BlackFamily::canJoin(const LevelPath& path, int head, int tile) const
{
    const LevelBoard& board = path.getBoard();
    // Once the last tile the board created is on the path the path has reached its end.
    const int last = board.getLastCreatedTile();
    if (last >= 0 && path.isOnPath(last)) return false;
    if (tile == head || board.isObstacle(tile)) return false;
    const LevelBoard::Tile& h = board.getTile(head);
    const LevelBoard::Tile& t = board.getTile(tile);
    if (LevelBoard::isBlackArrow(h.type)) {
        int ax = 0;
        int ay = 0;
        LevelBoard::getArrowTarget(h.type, h.x, h.y, &ax, &ay);
        if (t.x != ax || t.y != ay) return false;
    }
    if (!path.passesCommonRefusals(head, tile)) return false;
    if (!path.isEdgeNeighbour(head, tile)) return false;
    if (LevelBoard::isBlackNumber(t.type) && t.number != getNextNumber(0, path.getCurrentNumber()))
        return false;
    return true;
}

int BlackFamily::getNumberAfterJoin(const LevelBoard& board, int tile, int current) const
{
    // A numbered tile is joined only as the next number (the start as 1); a hidden one stands for it.
    const LevelBoard::Tile& t = board.getTile(tile);
    if (LevelBoard::isBlackNumber(t.type)) return t.number;
    if (LevelBoard::isBlackHidden(t.type)) return getNextNumber(0, current);
    return current;
}

bool BlackFamily::isStartShown(bool /*recordShowBegin: the tile numbered 1 always starts the path*/) const
{
    return true;
}

int BlackFamily::getHintSteps() const
{
    return 5;
}

int BlackFamily::getHelpPage() const
{
    return 1;
}

PuzzleFamily::Deductions BlackFamily::getDeductions() const
{
    return Deductions::ByEdges;
}

bool BlackFamily::endsOnLastTile() const
{
    return true;
}

bool BlackFamily::hasSignTiles() const
{
    return true;
}
