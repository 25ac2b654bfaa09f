// Exact solution counting for one level under its family's touch rules, and the difficulty measure:
// how much a player-like solver that looks one step ahead has to take back.
#pragma once

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/TileSet.h"

#include <cstdint>
#include <vector>

// The search extends the path by every tile the rules let a drag join (LevelPath) and counts the paths
// that solve the level. With deductions on, a step is dropped when the board after it can no longer be
// solved for a reason a player sees at a glance: the tiles still to visit fall apart, a tile is left with
// too few free neighbours, the two colours of the checkerboard no longer balance, or a numbered tile can
// no longer be reached in order. Every deduction is exact, so the count does not change; it only decides
// which steps count as real choices. A dead end is a state the solver reaches where no step survives the
// deductions: the number of dead ends is the level's difficulty (0: the level unfolds by deduction alone).
// A second, independent measure is the size of a search that drops a step only when the tiles still to
// visit fall apart (plain neighbours, nothing else): its states count what a player who reasons about
// nothing but connectivity has to explore.
class LevelSolver {
  public:
    // How the search drops steps: every deduction, only the connectivity of the tiles still to visit,
    // or none (every legal step).
    enum class Pruning { Deductions, Connectivity, None };

    struct Result {
        // Distinct solutions: a Varavave path drawn from a free start and its reverse count as one.
        int64_t solutions = 0;
        // Solved join sequences found (twice the solutions for a free-start Varavave level).
        int64_t paths = 0;
        int64_t nodes = 0;
        int64_t deadEnds = 0;
        int64_t branchPoints = 0;
        // False when the solution or node limit stopped the search before it had seen everything.
        bool complete = true;
    };

    explicit LevelSolver(const LevelBoard& board);

    // Off: the plain search of every legal step, for comparison.
    void setDeductions(bool on) { pruning_ = on ? Pruning::Deductions : Pruning::None; }
    void setPruning(Pruning pruning) { pruning_ = pruning; }
    // Stop once this many distinct solutions are found (0: count them all).
    void setSolutionLimit(int64_t limit) { solutionLimit_ = limit; }
    // Stop after searching this many states (0: no limit).
    void setNodeLimit(int64_t limit) { nodeLimit_ = limit; }
    // Keep the first n solutions found as tile sequences.
    void setKeptSolutions(int n) { keptLimit_ = n; }

    Result solve();
    const std::vector<std::vector<int>>& getSolutions() const { return kept_; }

    // Whether a path and its reverse are the same solution on this board (a free start in Varavave).
    bool isReversible() const;

  private:
    void search(LevelPath& path);
    // Asked before every step, so kept inline.
    bool isStopped() const
    {
        if (nodeLimit_ > 0 && result_.nodes >= nodeLimit_) return true;
        return solutionLimit_ > 0 && result_.paths >= solutionLimit_ * (isReversible() ? 2 : 1);
    }
    void onSolved(const LevelPath& path);
    // A step of the search on the path, and its undoing, keeping the visits still needed in step.
    void join(LevelPath& path, int tile);
    void removeHead(LevelPath& path);
    // The visits still needed, counted afresh from a path.
    void countNeeds(const LevelPath& path);
    // The deductions: false when the board after the last step can no longer be solved.
    bool isStillSolvable(const LevelPath& path) const;
    // The families whose steps go across edges: every test below must hold.
    bool isStillSolvableByEdges(const LevelPath& path) const;
    // The visits left alternate between the checkerboard's colours, ending where they must.
    bool alternatesColours(int head) const;
    // Every tile left has a way in and, but for the one the path ends on, a way out.
    bool hasWaysInAndOut(int head) const;
    // Every tile left is reachable from the head through tiles left.
    bool reachesEveryTile(int head) const;
    // Black: the numbers left come after the number reached, with enough hidden tiles between.
    bool numbersCanFollow(const LevelPath& path) const;
    // Steps by a number cycle to any of the eight neighbours, each tile visited once.
    bool isStillSolvableNumberlink(const LevelPath& path) const;
    // False when some tile still to visit cannot be reached from the head through tiles still to visit.
    bool isStillConnected(const LevelPath& path) const;
    // The pruning in force: true when the step just made may lead to a solution.
    bool isWorthSearching(const LevelPath& path) const;
    // Whether every tile of `wanted` can be reached from `from` by steps each tile allows (`steps`),
    // through tiles of `wanted` only.
    bool reachesAll(int from, const TileSet& wanted, const std::vector<TileSet>& steps) const;

    const LevelBoard& board_;
    Pruning pruning_ = Pruning::Deductions;
    int64_t solutionLimit_ = 0;
    int64_t nodeLimit_ = 0;
    int keptLimit_ = 0;
    bool allSingleVisits_ = true;
    Result result_;
    std::vector<std::vector<int>> kept_;

    // What the deductions read at every step, fixed by the board. Per tile: its edge neighbours and all
    // eight; the tiles a step may go on to when only connectivity counts (an arrow: its target); in
    // Numberlink the neighbours that may follow it and those it may follow by the number cycle.
    bool signs_ = false;    // numbers, hidden tiles and arrows steer the path
    bool anySteps_ = false; // a step may go to any of the eight neighbours
    bool reversible_ = false;
    int last_ = -1;         // the tile created last
    bool fixedEnd_ = false; // Black: the path must end on it
    std::vector<TileSet> edge_;
    std::vector<TileSet> all_;
    std::vector<TileSet> onward_;
    std::vector<TileSet> follows_;
    std::vector<TileSet> precedes_;
    std::vector<int> colour_;
    std::vector<int> arrowTarget_; // Black: the tile an arrow points to (-1: none), -2 for no arrow
    TileSet numbered_;             // Black: the tiles that show a number
    TileSet hidden_;               // Black: the hidden tiles

    // The search's state: visits each tile still needs (collapse count less visits made, 0 for an
    // obstacle; never below 0, as no step joins a tile whose visits are done), the tiles with some
    // left, and their sums in all, per colour of the checkerboard and over each tile's edge neighbours;
    // per tile, how many of its edge neighbours have visits left.
    std::vector<int> need_;
    std::vector<int> neighbourNeed_;
    std::vector<int> openNeighbours_;
    TileSet open_;
    int total_ = 0;
    int colourNeed_[2] = {0, 0};
};
