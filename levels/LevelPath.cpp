// The touch rules of Black, Numberlink and Varavave as tests on the next tile of a path.
#include "levels/LevelPath.h"

#include <cstdlib>

using Family = LevelBoard::Family;

// Keeps a path as a stack of tile indices and tests each next step against the rules of the
// board's family. canBegin and canJoin only answer; join and removeHead make the changes, and they
// are exact opposites, so a search can step forward and back freely. entries_ and numberBefore_
// grow and shrink together, while visits_ and firstIndex_ hold the same path seen by tile. join
// checks nothing itself, so a legal path depends on asking first. The board is held by pointer and
// must outlive the path.
LevelPath::LevelPath(const LevelBoard& board)
    : board_(&board), visits_(static_cast<size_t>(board.getTileCount()), 0),
      firstIndex_(static_cast<size_t>(board.getTileCount()), -1)
{
    switch (board.getFamily()) {
    case Family::Black:
        // Every tile numbered 1 starts the path (a catalogue level has exactly one).
        for (int i = 0; i < board.getTileCount(); ++i) {
            const LevelBoard::Tile& t = board.getTile(i);
            if (LevelBoard::isBlackNumber(t.type) && t.number == 1) {
                join(i);
                // join has already raised the count, so with several tiles numbered 1 it would
                // reach 2 or more; this holds it at 1.
                currentNumber_ = 1;
            }
        }
        break;
    case Family::Numberlink:
        if (board.getTileCount() > 0) join(0);
        break;
    case Family::Varavave:
        if (board.getShowBegin() && board.getTileCount() > 0) join(0);
        break;
    case Family::Tower:
    case Family::None:
        break;
    }
    startLength_ = getLength();
}

bool LevelPath::canBegin(int tile) const
{
    if (!entries_.empty() || tile < 0 || tile >= board_->getTileCount()) return false;
    const LevelBoard::Tile& t = board_->getTile(tile);
    switch (board_->getFamily()) {
    case Family::Varavave:
        return t.type != LevelBoard::kObstacleType;
    case Family::Numberlink:
        return t.type != LevelBoard::kObstacleType && t.number == 1;
    default:
        return false; // a Black path is placed by the board; a Tower board takes no touch
    }
}

bool LevelPath::canJoin(int tile) const
{
    const int head = getHead();
    if (head < 0 || tile < 0 || tile >= board_->getTileCount()) return false;
    switch (board_->getFamily()) {
    case Family::Black:
        return canJoinBlack(head, tile);
    case Family::Numberlink:
        return canJoinNumberlink(head, tile);
    case Family::Varavave:
        return canJoinVaravave(head, tile);
    default:
        return false;
    }
}

bool LevelPath::passesCommonRefusals(int head, int tile) const
{
    if (tile == head) return false;
    if (board_->isObstacle(tile)) return false;
    // After A, B a step back to A is refused even when A still needs another visit; it has to be
    // reached by way of a different tile.
    if (getLength() >= 2 && entries_[entries_.size() - 2] == tile) return false;
    if (isOnPath(tile) && getVisits(tile) == board_->getTile(tile).collapseCount) return false;
    return true;
}

bool LevelPath::canJoinBlack(int head, int tile) const
{
    // Once the last tile the board created is on the path the path has reached its end.
    const int last = board_->getLastCreatedTile();
    if (last >= 0 && isOnPath(last)) return false;
    if (tile == head || board_->isObstacle(tile)) return false;
    const LevelBoard::Tile& h = board_->getTile(head);
    const LevelBoard::Tile& t = board_->getTile(tile);
    // The target is compared by position, so an arrow pointing at a cell without a tile lets
    // nothing join.
    if (LevelBoard::isBlackArrow(h.type)) {
        int ax = 0;
        int ay = 0;
        LevelBoard::getArrowTarget(h.type, h.x, h.y, &ax, &ay);
        if (t.x != ax || t.y != ay) return false;
    }
    if (!passesCommonRefusals(head, tile)) return false;
    if (!isEdgeNeighbour(head, tile)) return false;
    // Tiles without a number pass at any count. A hidden tile raises the count in join: after 1
    // and a hidden tile it stands at 2, so the next numbered tile must be 3.
    if (LevelBoard::isBlackNumber(t.type) &&
        t.number != LevelBoard::getNextNumber(board_->getPatternType(), currentNumber_))
        return false;
    return true;
}

// The number comes from the head tile, since currentNumber_ is moved only on Black boards. In the
// cycle of three a head showing 3 accepts only a 1.
bool LevelPath::canJoinNumberlink(int head, int tile) const
{
    if (!passesCommonRefusals(head, tile)) return false;
    if (!isAnyNeighbour(head, tile)) return false;
    if (!isPossibleCross(head, tile)) return false;
    return board_->getTile(tile).number ==
           LevelBoard::getNextNumber(board_->getPatternType(), board_->getTile(head).number);
}

bool LevelPath::canJoinVaravave(int head, int tile) const
{
    return passesCommonRefusals(head, tile) && isEdgeNeighbour(head, tile);
}

bool LevelPath::isPossibleCross(int head, int tile) const
{
    const LevelBoard::Tile& h = board_->getTile(head);
    const LevelBoard::Tile& t = board_->getTile(tile);
    // Only a diagonal step can cross another. From (1,1) to (2,2) the other corners are (1,2) and
    // (2,1): first entries 4 and 5 make the result false, 4 and 7 leave it true.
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
    if (board_->getFamily() == Family::Black) {
        const int type = board_->getTile(tile).type;
        if (LevelBoard::isBlackNumber(type) || LevelBoard::isBlackHidden(type))
            currentNumber_ = LevelBoard::getNextNumber(board_->getPatternType(), currentNumber_);
    }
    // Taken before the push, getLength() is the index the new entry will have; a later visit keeps
    // the first index.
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
    // After the pop, getLength() is the index just removed. A tile entered at 2 and 6 keeps its
    // first index 2 when entry 6 goes, and gets -1 when entry 2 goes.
    if (firstIndex_[static_cast<size_t>(tile)] == getLength()) firstIndex_[static_cast<size_t>(tile)] = -1;
    currentNumber_ = numberBefore_.back();
    numberBefore_.pop_back();
}

void LevelPath::cutBackTo(int tile)
{
    while (!entries_.empty() && entries_.back() != tile)
        removeHead();
}

// Going through removeHead brings visits_, firstIndex_ and currentNumber_ back to their empty
// state too, which clearing entries_ alone would not do.
void LevelPath::removeAll()
{
    while (!entries_.empty())
        removeHead();
}

LevelPath::Touch LevelPath::getTouch(int tile) const
{
    if (tile < 0 || tile >= board_->getTileCount() || board_->isObstacle(tile)) return Touch::Refused;
    if (entries_.empty()) return canBegin(tile) ? Touch::Begins : Touch::Refused;
    // The head is on the path as well, so it must be tested before isOnPath or touching it would
    // count as a cut.
    if (tile == getHead()) return Touch::Continues;
    return isOnPath(tile) ? Touch::CutsBack : Touch::Refused;
}

bool LevelPath::isDroppedOnRelease() const
{
    return getLength() <= 1 && startLength_ == 0;
}

// Visits must match exactly, and those of a placed start count. A board with no tiles, or with
// obstacles only, is clear at once.
bool LevelPath::isClear() const
{
    for (int i = 0; i < board_->getTileCount(); ++i) {
        if (board_->isObstacle(i)) continue;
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

// Works from the tiles' positions, so corner contact counts here, while isEdgeNeighbour refuses
// it.
bool LevelPath::isAnyNeighbour(int a, int b) const
{
    const LevelBoard::Tile& p = board_->getTile(a);
    const LevelBoard::Tile& q = board_->getTile(b);
    return a != b && LevelBoard::isAnyStep(p.x, p.y, q.x, q.y);
}
