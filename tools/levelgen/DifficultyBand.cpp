// Measuring a candidate against its band.
#include "tools/levelgen/DifficultyBand.h"

#include "levels/LevelBoard.h"
#include "tools/levelgen/BoardShape.h"

#include <algorithm>
#include <cmath>

namespace {

// Decides whether a candidate row fits a band of dead ends and search nodes. measure solves the
// board twice, and this limit holds for each solve. accepts compares the two figures with the band
// and findRow repeats that over fresh candidates, while distance tells how far outside a pair of
// figures lies.
constexpr int64_t kNodeLimit = 400000;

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
    // From here a failure leaves nodes at -1, and deadEnds too unless this first solve passed.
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
        // Logarithms make equal ratios equally far: for a band of 3 to 7, a value of 1 gives
        // log(4/2) and 15 gives log(16/8), both about 0.69. Inside the band both logs are 0 or
        // less, so the result is 0.
        const double v = static_cast<double>(value) + 1;
        return std::max(
            {0.0, std::log((static_cast<double>(lo) + 1) / v), std::log(v / (static_cast<double>(hi) + 1))});
    };
    return outside(deadEnds, minDeadEnds, maxDeadEnds) + outside(nodes, minNodes, maxNodes);
}

bool DifficultyBand::accepts(const LevelRow& row, int64_t* deadEnds, int64_t* nodes) const
{
    if (!measure(row, deadEnds, nodes)) return false;
    if (!hasDeadEnds(*deadEnds) || *nodes < minNodes || *nodes > maxNodes) return false;
    // The shape is worked out last, only for a row already in the band. Nothing is added to taken
    // here.
    if (!taken) return true;
    auto record = row.makePattern();
    return taken->count(BoardShape::canonical(LevelBoard(*record))) == 0;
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
