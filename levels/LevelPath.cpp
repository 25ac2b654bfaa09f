// The path's bookkeeping; which tile may start or join it is the family record's to say.
#include "levels/LevelPath.h"

#include <cstdlib>

// Records the path as a stack of tile indexes, with visit counts, first positions and the number
// reached kept in step by join and removeHead, the two methods that change them. The constructor
// joins the family's starting tiles without asking canJoin and remembers how many there were.
// After that a caller asks canBegin or canJoin, which check the index and leave the rule to the
// family, and then calls join. The board is held by pointer and must outlive the path.
LevelPath::LevelPath(const LevelBoard& board)
    : board_(&board), visits_(static_cast<size_t>(board.getTileCount()), 0),
      firstIndex_(static_cast<size_t>(board.getTileCount()), -1)
{
    for (int tile : board.getFamily().getStart(board))
        join(tile);
    startLength_ = getLength();
}

bool LevelPath::canBegin(int tile) const
{
    if (!entries_.empty() || tile < 0 || tile >= board_->getTileCount()) return false;
    return board_->getFamily().canBegin(*board_, tile);
}

bool LevelPath::canJoin(int tile) const
{
    const int head = getHead();
    if (head < 0 || tile < 0 || tile >= board_->getTileCount()) return false;
    return board_->getFamily().canJoin(*this, head, tile);
}

bool LevelPath::passesCommonRefusals(int head, int tile) const
{
    if (tile == head) return false;
    if (board_->isObstacle(tile)) return false;
    // The entry before the head is refused even if it still needs visits: after A, B the path
    // cannot return to A at once.
    if (getLength() >= 2 && entries_[entries_.size() - 2] == tile) return false;
    if (isOnPath(tile) && getVisits(tile) == board_->getTile(tile).collapseCount) return false;
    return true;
}

// For a step from (0, 0) to (1, 1), the other corners are (0, 1) and (1, 0). If their first
// entries are 3 and 4 the step is refused; with 3 and 5 it is allowed.
bool LevelPath::isPossibleCross(int head, int tile) const
{
    const LevelBoard::Tile& h = board_->getTile(head);
    const LevelBoard::Tile& t = board_->getTile(tile);
    if (std::abs(t.x - h.x) != 1 || std::abs(t.y - h.y) != 1) return true;
    const int a = board_->getTileAt(h.x, t.y);
    const int b = board_->getTileAt(t.x, h.y);
    if (a < 0 || b < 0) return true;
    const int ia = getFirstIndex(a);
    const int ib = getFirstIndex(b);
    if (ia < 0 || ib < 0) return true;
    // Consecutive on the path: the path already runs along the other diagonal of this square.
    return std::abs(ia - ib) != 1;
}

void LevelPath::join(int tile)
{
    numberBefore_.push_back(currentNumber_);
    currentNumber_ = board_->getFamily().getNumberAfterJoin(*board_, tile, currentNumber_);
    // This must run before the push, while the length is still the new entry's index. A later
    // visit keeps the first index.
    if (firstIndex_[static_cast<size_t>(tile)] < 0) firstIndex_[static_cast<size_t>(tile)] = getLength();
    ++visits_[static_cast<size_t>(tile)];
    entries_.push_back(tile);
}

void LevelPath::removeHead()
{
    if (entries_.empty()) return;
    const int tile = entries_.back();
    entries_.pop_back();
    --visits_[static_cast<size_t>(tile)];
    // After the pop, the length equals the removed entry's index. For a tile joined at 2 and 5,
    // removing entry 5 keeps first index 2; removing entry 2 resets it to -1.
    if (firstIndex_[static_cast<size_t>(tile)] == getLength()) firstIndex_[static_cast<size_t>(tile)] = -1;
    currentNumber_ = numberBefore_.back();
    numberBefore_.pop_back();
}

void LevelPath::cutBackTo(int tile)
{
    while (!entries_.empty() && entries_.back() != tile)
        removeHead();
}

void LevelPath::removeAll()
{
    while (!entries_.empty())
        removeHead();
}

LevelPath::Touch LevelPath::getTouch(int tile) const
{
    if (tile < 0 || tile >= board_->getTileCount() || board_->isObstacle(tile)) return Touch::Refused;
    if (entries_.empty()) return canBegin(tile) ? Touch::Begins : Touch::Refused;
    if (tile == getHead()) return Touch::Continues;
    return isOnPath(tile) ? Touch::CutsBack : Touch::Refused;
}

bool LevelPath::isDroppedOnRelease() const
{
    return getLength() <= 1 && startLength_ == 0;
}

bool LevelPath::isClear() const
{
    for (int i = 0; i < board_->getTileCount(); ++i) {
        if (board_->isObstacle(i)) continue;
        // Visits must match exactly, so a tile that needs two visits and has one keeps the level
        // unsolved.
        if (getVisits(i) != board_->getTile(i).collapseCount) return false;
    }
    return true;
}

bool LevelPath::isEdgeNeighbour(int a, int b) const
{
    const LevelBoard::Tile& p = board_->getTile(a);
    const LevelBoard::Tile& q = board_->getTile(b);
    return LevelBoard::isEdgeStep(p.x, p.y, q.x, q.y);
}

bool LevelPath::isAnyNeighbour(int a, int b) const
{
    const LevelBoard::Tile& p = board_->getTile(a);
    const LevelBoard::Tile& q = board_->getTile(b);
    return a != b && LevelBoard::isAnyStep(p.x, p.y, q.x, q.y);
}
