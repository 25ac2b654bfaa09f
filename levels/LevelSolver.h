// Exact solution counting for one level under its family's touch rules, and the difficulty measure:
// how much a player-like solver that looks one step ahead has to take back.
#pragma once

#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"

#include <cstdint>
#include <vector>

// The search extends the path by every tile the rules let a drag join (LevelPath) and counts the paths
// that solve the level. With deductions on, a step is dropped when the board after it can no longer be
// solved for a reason a player sees at a glance: the tiles still to visit fall apart, a tile is left with
// too few free neighbours, the two colours of the checkerboard no longer balance, or a numbered tile can
// no longer be reached in order. Every deduction is exact, so the count does not change; it only decides
// which steps count as real choices. A dead end is a state the solver reaches where no step survives the
// deductions: the number of dead ends is the level's difficulty (0: the level unfolds by deduction alone).
class LevelSolver {
  public:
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
    void setDeductions(bool on) { deductions_ = on; }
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
    bool isStopped() const;
    void onSolved(const LevelPath& path);
    // The deductions: false when the board after the last step can no longer be solved.
    bool isStillSolvable(const LevelPath& path) const;
    // Black and Varavave, whose steps go across edges: every test below must hold.
    bool isStillSolvableByEdges(const LevelPath& path) const;
    // What the path still has to visit: per tile, in all, and per colour of the checkerboard.
    struct Remaining {
        int n = 0;
        int head = -1;
        bool black = false;
        int need[PatternData::kMaxSlots] = {};
        int total = 0;
        int colourNeed[2] = {0, 0};
        int last = -1;         // the tile created last
        bool fixedEnd = false; // Black: the path must end on it
    };
    void countRemaining(const LevelPath& path, Remaining* r) const;
    // The visits left alternate between the checkerboard's colours, ending where they must.
    bool alternatesColours(const Remaining& r) const;
    // Every tile left has a way in and, but for the one the path ends on, a way out.
    bool hasWaysInAndOut(const Remaining& r) const;
    // Every tile left is reachable from the head through tiles left.
    bool reachesEveryTile(const Remaining& r) const;
    // Black: the numbers left come after the number reached, with enough hidden tiles between.
    bool numbersCanFollow(const LevelPath& path, const Remaining& r) const;
    bool isStillSolvableNumberlink(const LevelPath& path) const;

    const LevelBoard& board_;
    bool deductions_ = true;
    int64_t solutionLimit_ = 0;
    int64_t nodeLimit_ = 0;
    int keptLimit_ = 0;
    bool allSingleVisits_ = true;
    Result result_;
    std::vector<std::vector<int>> kept_;
};
