// The exhaustive search over the legal steps of a level, with the deductions that prune it.
#include "levels/LevelSolver.h"

#include <climits>

using Steps = PuzzleFamily::Steps;
using Deductions = PuzzleFamily::Deductions;

namespace {

int colourOf(const LevelBoard::Tile& t)
{
    return ((t.x + t.y) % 2 + 2) % 2;
}

} // namespace

LevelSolver::LevelSolver(const LevelBoard& board) : board_(board)
{
    const int n = board_.getTileCount();
    const int type = board_.getPatternType();
    const PuzzleFamily& family = board_.getFamily();
    signs_ = family.hasSignTiles();
    anySteps_ = family.getSteps() == Steps::Any;
    reversible_ = family.isReversible(board_);
    last_ = board_.getLastCreatedTile();
    fixedEnd_ = family.endsOnLastTile() && last_ >= 0 && !board_.isObstacle(last_);
    edge_.resize(static_cast<size_t>(n));
    all_.resize(static_cast<size_t>(n));
    onward_.resize(static_cast<size_t>(n));
    follows_.resize(static_cast<size_t>(n));
    precedes_.resize(static_cast<size_t>(n));
    colour_.resize(static_cast<size_t>(n));
    arrowTarget_.assign(static_cast<size_t>(n), -2);
    need_.assign(static_cast<size_t>(n), 0);
    neighbourNeed_.assign(static_cast<size_t>(n), 0);
    openNeighbours_.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const LevelBoard::Tile& t = board_.getTile(i);
        const size_t k = static_cast<size_t>(i);
        if (t.collapseCount != 1) allSingleVisits_ = false;
        colour_[k] = colourOf(t);
        for (int j : board_.getEdgeNeighbours(i))
            edge_[k].add(j);
        for (int j : board_.getAllNeighbours(i)) {
            all_[k].add(j);
            if (board_.getTile(j).number == LevelBoard::getNextNumber(type, t.number)) follows_[k].add(j);
            if (LevelBoard::getNextNumber(type, board_.getTile(j).number) == t.number) precedes_[k].add(j);
        }
        onward_[k] = edge_[k];
        if (signs_ && LevelBoard::isBlackArrow(t.type)) {
            // An arrow is left only the way it points.
            int ax = 0;
            int ay = 0;
            LevelBoard::getArrowTarget(t.type, t.x, t.y, &ax, &ay);
            arrowTarget_[k] = board_.getTileAt(ax, ay);
            onward_[k] = TileSet();
            if (arrowTarget_[k] >= 0 && edge_[k].has(arrowTarget_[k])) onward_[k].add(arrowTarget_[k]);
        }
        if (signs_ && LevelBoard::isBlackNumber(t.type)) numbered_.add(i);
        if (signs_ && LevelBoard::isBlackHidden(t.type)) hidden_.add(i);
    }
}

bool LevelSolver::isReversible() const
{
    return reversible_;
}

void LevelSolver::countNeeds(const LevelPath& path)
{
    open_ = TileSet();
    total_ = 0;
    colourNeed_[0] = colourNeed_[1] = 0;
    for (int i = 0; i < board_.getTileCount(); ++i) {
        const size_t k = static_cast<size_t>(i);
        need_[k] = board_.isObstacle(i) ? 0 : board_.getTile(i).collapseCount - path.getVisits(i);
        if (need_[k] > 0) open_.add(i);
        total_ += need_[k];
        colourNeed_[colour_[k]] += need_[k];
    }
    for (int i = 0; i < board_.getTileCount(); ++i) {
        const size_t k = static_cast<size_t>(i);
        neighbourNeed_[k] = 0;
        openNeighbours_[k] = 0;
        for (int j : board_.getEdgeNeighbours(i)) {
            neighbourNeed_[k] += need_[static_cast<size_t>(j)];
            if (need_[static_cast<size_t>(j)] > 0) ++openNeighbours_[k];
        }
    }
}

void LevelSolver::join(LevelPath& path, int tile)
{
    path.join(tile);
    const size_t k = static_cast<size_t>(tile);
    const bool closes = --need_[k] == 0;
    if (closes) open_.remove(tile);
    --total_;
    --colourNeed_[colour_[k]];
    for (int j : board_.getEdgeNeighbours(tile)) {
        --neighbourNeed_[static_cast<size_t>(j)];
        if (closes) --openNeighbours_[static_cast<size_t>(j)];
    }
}

void LevelSolver::removeHead(LevelPath& path)
{
    const int tile = path.getHead();
    path.removeHead();
    const size_t k = static_cast<size_t>(tile);
    const bool opens = need_[k]++ == 0;
    if (opens) open_.add(tile);
    ++total_;
    ++colourNeed_[colour_[k]];
    for (int j : board_.getEdgeNeighbours(tile)) {
        ++neighbourNeed_[static_cast<size_t>(j)];
        if (opens) ++openNeighbours_[static_cast<size_t>(j)];
    }
}

LevelSolver::Result LevelSolver::solve()
{
    result_ = Result();
    kept_.clear();
    LevelPath path(board_);
    countNeeds(path);
    if (path.getLength() == 0) {
        // A free start: every tile a touch may start on is a first choice.
        ++result_.nodes;
        int survivors = 0;
        for (int t = 0; t < board_.getTileCount() && !isStopped(); ++t) {
            if (!path.canBegin(t)) continue;
            join(path, t);
            if (isWorthSearching(path)) {
                ++survivors;
                search(path);
            }
            removeHead(path);
        }
        if (survivors == 0) ++result_.deadEnds;
        if (survivors >= 2) ++result_.branchPoints;
    } else if (isWorthSearching(path)) {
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
    const std::vector<int>& near = anySteps_ ? board_.getAllNeighbours(head) : board_.getEdgeNeighbours(head);
    // The plain search offers every tile of the board to the rules, as a finger may touch any.
    const bool plain = pruning_ == Pruning::None;
    const int candidates = plain ? board_.getTileCount() : static_cast<int>(near.size());
    int survivors = 0;
    for (int k = 0; k < candidates && !isStopped(); ++k) {
        const int tile = plain ? k : near[static_cast<size_t>(k)];
        if (!path.canJoin(tile)) continue;
        join(path, tile);
        if (total_ == 0) {
            // Every visit made: the level is solved, and the game ends at that step, so nothing is
            // joined after it.
            ++survivors;
            onSolved(path);
        } else if (isWorthSearching(path)) {
            ++survivors;
            search(path);
        }
        removeHead(path);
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

bool LevelSolver::isWorthSearching(const LevelPath& path) const
{
    switch (pruning_) {
    case Pruning::Deductions:
        return isStillSolvable(path);
    case Pruning::Connectivity:
        return isStillConnected(path);
    default:
        return true;
    }
}

bool LevelSolver::reachesAll(int from, const TileSet& wanted, const std::vector<TileSet>& steps) const
{
    TileSet seen;
    seen.add(from);
    TileSet frontier = seen;
    TileSet missing = wanted.without(seen);
    while (!frontier.isEmpty() && !missing.isEmpty()) {
        TileSet next;
        frontier.forEach([&](int i) { next |= steps[static_cast<size_t>(i)]; });
        frontier = next & missing;
        seen |= frontier;
        missing = missing.without(frontier);
    }
    return missing.isEmpty();
}

bool LevelSolver::isStillConnected(const LevelPath& path) const
{
    return reachesAll(path.getHead(), open_, anySteps_ ? all_ : edge_);
}

bool LevelSolver::isStillSolvable(const LevelPath& path) const
{
    switch (board_.getFamily().getDeductions()) {
    case Deductions::ByEdges:
        return isStillSolvableByEdges(path);
    case Deductions::ByNumberCycle:
        // The in-and-out reasoning below assumes each tile is visited once, as in every catalogue level.
        return allSingleVisits_ ? isStillSolvableNumberlink(path) : true;
    default:
        return true;
    }
}

bool LevelSolver::isStillSolvableByEdges(const LevelPath& path) const
{
    if (total_ == 0) return true;
    const int head = path.getHead();
    // Black: once the last-created tile is on the path nothing more joins, so it must be the last step.
    if (fixedEnd_ && (path.isOnPath(last_) || need_[static_cast<size_t>(last_)] != 1)) return false;
    return alternatesColours(head) && hasWaysInAndOut(head) && reachesEveryTile(head) &&
           (!signs_ || numbersCanFollow(path));
}

bool LevelSolver::alternatesColours(int head) const
{
    // Edge steps alternate between the two colours of the checkerboard.
    const int headColour = colour_[static_cast<size_t>(head)];
    if (colourNeed_[1 - headColour] != (total_ + 1) / 2 || colourNeed_[headColour] != total_ / 2)
        return false;
    return !fixedEnd_ ||
           colour_[static_cast<size_t>(last_)] == (total_ % 2 == 1 ? 1 - headColour : headColour);
}

bool LevelSolver::hasWaysInAndOut(int head) const
{
    // Every visit but the last enters from one neighbour and leaves to another (never straight back).
    const TileSet& nearHead = edge_[static_cast<size_t>(head)];
    const int headWay = open_.has(head) ? 0 : 1; // an open head is already among the open neighbours
    int ends = 0;
    return open_.allOf([&](int i) {
        const size_t k = static_cast<size_t>(i);
        const bool byHead = nearHead.has(i);
        const int ways = openNeighbours_[k] + (byHead ? headWay : 0);
        if (ways == 0) return false;
        // Each neighbour gives as many entries as it needs visits, the head one more.
        if (need_[k] > neighbourNeed_[k] + (byHead ? 1 : 0)) return false;
        bool mustEnd = ways == 1;
        const int target = arrowTarget_[k];
        if (target != -2 && (target < 0 || need_[static_cast<size_t>(target)] == 0)) mustEnd = true;
        if (mustEnd) {
            if (need_[k] > 1 || ++ends > 1) return false;
            if (fixedEnd_ && i != last_) return false;
        }
        return true;
    });
}

bool LevelSolver::reachesEveryTile(int head) const
{
    // The tiles still to visit must all be reachable from the head through tiles still to visit.
    return reachesAll(head, open_, onward_);
}

bool LevelSolver::numbersCanFollow(const LevelPath& path) const
{
    // A numbered tile is entered only as the next number, and the numbers never go back; hidden
    // tiles are the only other steps that raise them.
    const int current = path.getCurrentNumber();
    int nextNumbered = INT_MAX;
    const bool inOrder = (open_ & numbered_).allOf([&](int i) {
        const int number = board_.getTile(i).number;
        if (number < nextNumbered) nextNumbered = number;
        return number > current;
    });
    if (!inOrder) return false;
    int hiddenNeed = 0;
    (open_ & hidden_).forEach([&](int i) { hiddenNeed += need_[static_cast<size_t>(i)]; });
    return nextNumbered == INT_MAX || nextNumbered - 1 - current <= hiddenNeed;
}

bool LevelSolver::isStillSolvableNumberlink(const LevelPath& path) const
{
    // Every tile is visited once here, so the tiles still needing a visit are those off the path.
    const int remaining = open_.count();
    if (remaining == 0) return true;
    const int head = path.getHead();
    const int type = board_.getPatternType();
    // The numbers along the rest of the path are fixed by the cycle, so is the number it ends on.
    int endNumber = board_.getTile(head).number;
    for (int k = 0; k < remaining; ++k)
        endNumber = LevelBoard::getNextNumber(type, endNumber);

    TileSet enterable = open_;
    enterable.add(head);
    int ends = 0;
    const bool waysInAndOut = open_.allOf([&](int i) {
        const size_t k = static_cast<size_t>(i);
        if (!precedes_[k].intersects(enterable)) return false;
        if (!follows_[k].intersects(open_) && (board_.getTile(i).number != endNumber || ++ends > 1))
            return false;
        return true;
    });
    // Every open tile must be reachable from the head by steps that follow the number cycle.
    return waysInAndOut && reachesAll(head, open_, follows_);
}
