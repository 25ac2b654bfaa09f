// Measuring a candidate against its band.
#include "generator/DifficultyBand.h"

#include "generator/BoardShape.h"
#include "generator/TileGraph.h"
#include "levels/LevelBoard.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kNodeLimit = 400000;

__extension__ typedef unsigned __int128 Wide;

// How far a value lies outside [lo, hi] as the ratio num / den >= 1, with one added to each side as
// distance() does. Measures stop at the solver's node limit, so each part stays far below 2^32.
void outsideRatio(int64_t value, int64_t lo, int64_t hi, Wide* num, Wide* den)
{
    const uint64_t v = static_cast<uint64_t>(std::max<int64_t>(value, 0)) + 1;
    if (value < lo) {
        *num = static_cast<uint64_t>(lo) + 1;
        *den = v;
    } else if (value > hi) {
        *num = v;
        *den = static_cast<uint64_t>(hi) + 1;
    } else {
        *num = 1;
        *den = 1;
    }
}

} // namespace

bool DifficultyBand::measure(const LevelRow& row, int64_t* deadEnds, int64_t* nodes)
{
    *deadEnds = -1;
    *nodes = -1;
    auto record = row.makePattern();
    LevelBoard board(*record);
    LevelSolver solver(board);
    solver.setNodeLimit(kNodeLimit);
    const LevelSolver::Result full = solver.solve();
    if (!full.complete || full.solutions != 1) return false;
    *deadEnds = full.deadEnds;
    LevelSolver plain(board);
    plain.setPruning(LevelSolver::Pruning::Connectivity);
    plain.setNodeLimit(kNodeLimit);
    const LevelSolver::Result connected = plain.solve();
    if (!connected.complete) return false;
    *nodes = connected.nodes;
    return true;
}

double DifficultyBand::distance(int64_t deadEnds, int64_t nodes) const
{
    // Ratios, with one added so that 0 dead ends is a finite way from 1.
    auto outside = [](int64_t value, int64_t lo, int64_t hi) {
        const double v = static_cast<double>(value) + 1;
        return std::max(
            {0.0, std::log((static_cast<double>(lo) + 1) / v), std::log(v / (static_cast<double>(hi) + 1))});
    };
    return outside(deadEnds, minDeadEnds, maxDeadEnds) + outside(nodes, minNodes, maxNodes);
}

bool DifficultyBand::isCloser(int64_t deadEnds, int64_t nodes, int64_t thanDeadEnds, int64_t thanNodes) const
{
    // distance() is the log of the product of the two ratios; the products compare the same way.
    Wide a1, b1, a2, b2, c1, d1, c2, d2;
    outsideRatio(deadEnds, minDeadEnds, maxDeadEnds, &a1, &b1);
    outsideRatio(nodes, minNodes, maxNodes, &a2, &b2);
    outsideRatio(thanDeadEnds, minDeadEnds, maxDeadEnds, &c1, &d1);
    outsideRatio(thanNodes, minNodes, maxNodes, &c2, &d2);
    return a1 * a2 * d1 * d2 < c1 * c2 * b1 * b2;
}

bool DifficultyBand::accepts(const LevelRow& row, int64_t* deadEnds, int64_t* nodes) const
{
    if (!measure(row, deadEnds, nodes)) return false;
    if (!contains(*deadEnds, *nodes)) return false;
    if (!taken) return true;
    auto record = row.makePattern();
    const LevelBoard board(*record);
    if (taken->count(BoardShape::canonical(board))) return false;
    return taken->count(TileGraph::canonical(board)) == 0;
}

bool DifficultyBand::findRow(int attempts, const std::function<bool(LevelRow*)>& make, LevelRow* row,
                             int64_t* deadEnds, int64_t* nodes) const
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        LevelRow candidate;
        if (!make(&candidate)) continue;
        if (accepts(candidate, deadEnds, nodes)) {
            *row = candidate;
            return true;
        }
    }
    return false;
}
