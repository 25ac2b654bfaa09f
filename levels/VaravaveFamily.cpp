// The Varavave record: a start the player picks or the record places, edge steps and visits.
#include "levels/VaravaveFamily.h"

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"

const VaravaveFamily& VaravaveFamily::get()
{
    static const VaravaveFamily family;
    return family;
}

const char* VaravaveFamily::getName() const
{
    return "Varavave";
}

bool VaravaveFamily::hasPatternType(int patternType) const
{
    return patternType == LevelBoard::kVaravavePattern;
}

std::vector<int> VaravaveFamily::getStart(const LevelBoard& board) const
{
    if (board.getShowBegin() && board.getTileCount() > 0) return {0};
    return {};
}

bool VaravaveFamily::canBegin(const LevelBoard& board, int tile) const
{
    return !board.isObstacle(tile);
}

bool VaravaveFamily::canJoin(const LevelPath& path, int head, int tile) const
{
    return path.passesCommonRefusals(head, tile) && path.isEdgeNeighbour(head, tile);
}

bool VaravaveFamily::isStartPicked(bool startShown) const
{
    return !startShown;
}

bool VaravaveFamily::isColouredByVisits() const
{
    return true;
}

int VaravaveFamily::getHintSteps() const
{
    return 5;
}

int VaravaveFamily::getHelpPage() const
{
    return 9;
}

PuzzleFamily::Deductions VaravaveFamily::getDeductions() const
{
    return Deductions::ByEdges;
}

bool VaravaveFamily::isReversible(const LevelBoard& board) const
{
    // From a free start a path and its reverse are drawn alike.
    return !board.getShowBegin();
}
