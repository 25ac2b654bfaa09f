// The exhaustive search over the legal steps of a level, with the deductions that prune it.
#include "levels/LevelSolver.h"

#include <climits>

using Family = LevelBoard::Family;

namespace {

int colourOf(const LevelBoard::Tile& t)
{
    return ((t.x + t.y) % 2 + 2) % 2;
}

} // namespace

LevelSolver::LevelSolver(const LevelBoard& board) : board_(board)
{
    for (int i = 0; i < board_.getTileCount(); ++i)
        if (board_.getTile(i).collapseCount != 1) allSingleVisits_ = false;
}

bool LevelSolver::isReversible() const
{
    return board_.getFamily() == Family::Varavave && !board_.getShowBegin();
}

bool LevelSolver::isStopped() const
{
    if (nodeLimit_ > 0 && result_.nodes >= nodeLimit_) return true;
    if (solutionLimit_ > 0 && result_.paths >= solutionLimit_ * (isReversible() ? 2 : 1)) return true;
    return false;
}

LevelSolver::Result LevelSolver::solve()
{
    result_ = Result();
    kept_.clear();
    LevelPath path(board_);
    if (path.getLength() == 0) {
        // A free start: every tile a touch may start on is a first choice.
        ++result_.nodes;
        int survivors = 0;
        for (int t = 0; t < board_.getTileCount() && !isStopped(); ++t) {
            if (!path.canBegin(t)) continue;
            path.join(t);
            if (!deductions_ || isStillSolvable(path)) {
                ++survivors;
                search(path);
            }
            path.removeHead();
        }
        if (survivors == 0) ++result_.deadEnds;
        if (survivors >= 2) ++result_.branchPoints;
    } else if (!deductions_ || isStillSolvable(path)) {
        search(path);
    } else {
        ++result_.nodes;
        ++result_.deadEnds;
    }
    result_.complete = !isStopped();
    // Every reversible solution is found once from each end; a stopped search may have seen only one.
    result_.solutions = isReversible() ? (result_.paths + 1) / 2 : result_.paths;
    return result_;
}

void LevelSolver::search(LevelPath& path)
{
    ++result_.nodes;
    const int head = path.getHead();
    const std::vector<int>& near = board_.getFamily() == Family::Numberlink ? board_.getAllNeighbours(head)
                                                                            : board_.getEdgeNeighbours(head);
    // Without deductions every tile of the board is offered to the rules, as a finger may touch any.
    const int candidates = deductions_ ? static_cast<int>(near.size()) : board_.getTileCount();
    int survivors = 0;
    for (int k = 0; k < candidates && !isStopped(); ++k) {
        const int tile = deductions_ ? near[static_cast<size_t>(k)] : k;
        if (!path.canJoin(tile)) continue;
        path.join(tile);
        if (path.isClear()) {
            // The game ends at the step that solves it: nothing is joined after it.
            ++survivors;
            onSolved(path);
        } else if (!deductions_ || isStillSolvable(path)) {
            ++survivors;
            search(path);
        }
        path.removeHead();
    }
    if (survivors == 0) ++result_.deadEnds;
    if (survivors >= 2) ++result_.branchPoints;
}

void LevelSolver::onSolved(const LevelPath& path)
{
    ++result_.paths;
    if (static_cast<int>(kept_.size()) < keptLimit_) {
        std::vector<int> tiles;
        tiles.reserve(static_cast<size_t>(path.getLength()));
        for (int i = 0; i < path.getLength(); ++i)
            tiles.push_back(path.getEntry(i));
        kept_.push_back(std::move(tiles));
    }
}

bool LevelSolver::isStillSolvable(const LevelPath& path) const
{
    switch (board_.getFamily()) {
    case Family::Black:
    case Family::Varavave:
        return isStillSolvableByEdges(path);
    case Family::Numberlink:
        // The in-and-out reasoning below assumes each tile is visited once, as in every catalogue level.
        return allSingleVisits_ ? isStillSolvableNumberlink(path) : true;
    default:
        return true;
    }
}

bool LevelSolver::isStillSolvableByEdges(const LevelPath& path) const
{
    Remaining r;
    countRemaining(path, &r);
    if (r.total == 0) return true;
    // Black: once the last-created tile is on the path nothing more joins, so it must be the last step.
    if (r.fixedEnd && (path.isOnPath(r.last) || r.need[r.last] != 1)) return false;
    return alternatesColours(r) && hasWaysInAndOut(r) && reachesEveryTile(r) &&
           (!r.black || numbersCanFollow(path, r));
}

void LevelSolver::countRemaining(const LevelPath& path, Remaining* r) const
{
    r->n = board_.getTileCount();
    r->head = path.getHead();
    r->black = board_.getFamily() == Family::Black;
    for (int i = 0; i < r->n; ++i) {
        r->need[i] = board_.isObstacle(i) ? 0 : board_.getTile(i).collapseCount - path.getVisits(i);
        r->total += r->need[i];
        r->colourNeed[colourOf(board_.getTile(i))] += r->need[i];
    }
    r->last = board_.getLastCreatedTile();
    r->fixedEnd = r->black && r->last >= 0 && !board_.isObstacle(r->last);
}

bool LevelSolver::alternatesColours(const Remaining& r) const
{
    // Edge steps alternate between the two colours of the checkerboard.
    const int headColour = colourOf(board_.getTile(r.head));
    if (r.colourNeed[1 - headColour] != (r.total + 1) / 2 || r.colourNeed[headColour] != r.total / 2)
        return false;
    return !r.fixedEnd ||
           colourOf(board_.getTile(r.last)) == (r.total % 2 == 1 ? 1 - headColour : headColour);
}

bool LevelSolver::hasWaysInAndOut(const Remaining& r) const
{
    // Every visit but the last enters from one neighbour and leaves to another (never straight back).
    int ends = 0;
    for (int i = 0; i < r.n; ++i) {
        if (r.need[i] == 0) continue;
        int open = 0;
        int entries = 0;
        for (int j : board_.getEdgeNeighbours(i)) {
            if (r.need[j] > 0) {
                ++open;
                entries += r.need[j];
            } else if (j == r.head) {
                ++open;
            }
            if (j == r.head) ++entries;
        }
        if (open == 0 || r.need[i] > entries) return false;
        bool mustEnd = open == 1;
        const LevelBoard::Tile& t = board_.getTile(i);
        if (r.black && LevelBoard::isBlackArrow(t.type)) {
            int ax = 0;
            int ay = 0;
            LevelBoard::getArrowTarget(t.type, t.x, t.y, &ax, &ay);
            const int target = board_.getTileAt(ax, ay);
            if (target < 0 || r.need[target] == 0) mustEnd = true;
        }
        if (mustEnd) {
            if (r.need[i] > 1 || ++ends > 1) return false;
            if (r.fixedEnd && i != r.last) return false;
        }
    }
    return true;
}

bool LevelSolver::reachesEveryTile(const Remaining& r) const
{
    // The tiles still to visit must all be reachable from the head through tiles still to visit.
    int queue[PatternData::kMaxSlots];
    bool seen[PatternData::kMaxSlots] = {};
    int size = 0;
    queue[size++] = r.head;
    seen[r.head] = true;
    int reached = r.need[r.head] > 0 ? 1 : 0;
    for (int q = 0; q < size; ++q) {
        const int i = queue[q];
        const LevelBoard::Tile& t = board_.getTile(i);
        int onlyTo = -1;
        if (r.black && LevelBoard::isBlackArrow(t.type)) {
            int ax = 0;
            int ay = 0;
            LevelBoard::getArrowTarget(t.type, t.x, t.y, &ax, &ay);
            onlyTo = board_.getTileAt(ax, ay);
            if (onlyTo < 0) continue;
        }
        for (int j : board_.getEdgeNeighbours(i)) {
            if (seen[j] || r.need[j] == 0 || (onlyTo >= 0 && j != onlyTo)) continue;
            seen[j] = true;
            ++reached;
            queue[size++] = j;
        }
    }
    int open = 0;
    for (int i = 0; i < r.n; ++i)
        if (r.need[i] > 0) ++open;
    return reached == open;
}

bool LevelSolver::numbersCanFollow(const LevelPath& path, const Remaining& r) const
{
    // A numbered tile is entered only as the next number, and the numbers never go back; hidden
    // tiles are the only other steps that raise them.
    const int current = path.getCurrentNumber();
    int nextNumbered = INT_MAX;
    int hiddenNeed = 0;
    for (int i = 0; i < r.n; ++i) {
        if (r.need[i] == 0) continue;
        const LevelBoard::Tile& t = board_.getTile(i);
        if (LevelBoard::isBlackNumber(t.type)) {
            if (t.number <= current) return false;
            if (t.number < nextNumbered) nextNumbered = t.number;
        } else if (LevelBoard::isBlackHidden(t.type)) {
            hiddenNeed += r.need[i];
        }
    }
    return nextNumbered == INT_MAX || nextNumbered - 1 - current <= hiddenNeed;
}

bool LevelSolver::isStillSolvableNumberlink(const LevelPath& path) const
{
    const int n = board_.getTileCount();
    const int head = path.getHead();
    const int type = board_.getPatternType();
    int remaining = 0;
    for (int i = 0; i < n; ++i)
        if (!board_.isObstacle(i) && !path.isOnPath(i)) ++remaining;
    if (remaining == 0) return true;
    // The numbers along the rest of the path are fixed by the cycle, so is the number it ends on.
    int endNumber = board_.getTile(head).number;
    for (int k = 0; k < remaining; ++k)
        endNumber = LevelBoard::getNextNumber(type, endNumber);

    auto isOpen = [&](int j) { return !board_.isObstacle(j) && !path.isOnPath(j); };
    int ends = 0;
    for (int i = 0; i < n; ++i) {
        if (!isOpen(i)) continue;
        const int number = board_.getTile(i).number;
        const int following = LevelBoard::getNextNumber(type, number);
        bool canEnter = false;
        bool canLeave = false;
        for (int j : board_.getAllNeighbours(i)) {
            const bool open = isOpen(j);
            if ((open || j == head) && LevelBoard::getNextNumber(type, board_.getTile(j).number) == number)
                canEnter = true;
            if (open && board_.getTile(j).number == following) canLeave = true;
        }
        if (!canEnter) return false;
        if (!canLeave && (number != endNumber || ++ends > 1)) return false;
    }

    // Every open tile must be reachable from the head by steps that follow the number cycle.
    int queue[PatternData::kMaxSlots];
    bool seen[PatternData::kMaxSlots] = {};
    int size = 0;
    queue[size++] = head;
    seen[head] = true;
    int reached = 0;
    for (int q = 0; q < size; ++q) {
        const int i = queue[q];
        const int following = LevelBoard::getNextNumber(type, board_.getTile(i).number);
        for (int j : board_.getAllNeighbours(i)) {
            if (seen[j] || !isOpen(j) || board_.getTile(j).number != following) continue;
            seen[j] = true;
            ++reached;
            queue[size++] = j;
        }
    }
    return reached == remaining;
}
