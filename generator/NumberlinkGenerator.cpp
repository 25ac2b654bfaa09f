// Numberlink rows: walks, then the uniqueness and difficulty filter.
#include "generator/NumberlinkGenerator.h"

#include <cstdlib>
#include <vector>

namespace {

// Draws random walks on a grid and keeps those that make a puzzle with a single answer. generate
// hands the band's findRow a maker that calls makeWalk, stamps the level and runs the solver, with
// this limit on its nodes. makeWalk gives up instead of backtracking, so a failed walk costs one
// call and the next starts afresh. All walks draw from the shared random_, so each depends on the
// draws before it.
constexpr int64_t kCountNodeLimit = 200000;

} // namespace

bool NumberlinkGenerator::generate(int level, const Options& options, LevelRow* row, int64_t* deadEnds,
                                   int64_t* nodes)
{
    const auto make = [&](LevelRow* candidate) {
        if (!makeWalk(options, candidate)) return false;
        candidate->level = level;
        // Only a walk with exactly one solution is measured.
        const LevelSolver::Result unique = candidate->solve(2, kCountNodeLimit);
        // A count of 1 proves uniqueness only if the search was complete; a search cut short may
        // have missed a second solution.
        return unique.complete && unique.solutions == 1;
    };
    return options.band.findRow(options.attempts, make, row, deadEnds, nodes);
}

bool NumberlinkGenerator::makeWalk(const Options& options, LevelRow* row)
{
    const int w = options.width;
    const int h = options.height;
    // A target above w * h can never be reached: the walk runs out of moves and fails.
    const int target = random_.nextInt(options.minTiles, options.maxTiles);
    // Holds each cell's step number along the walk, row by row, with -1 for a free cell.
    std::vector<int> indexOf(static_cast<size_t>(w * h), -1);
    std::vector<int> xs;
    std::vector<int> ys;
    int x = random_.nextInt(0, w - 1);
    int y = random_.nextInt(0, h - 1);
    auto cell = [&](int cx, int cy) -> int& { return indexOf[static_cast<size_t>(cy * w + cx)]; };
    cell(x, y) = 0;
    xs.push_back(x);
    ys.push_back(y);
    while (static_cast<int>(xs.size()) < target) {
        std::vector<int> moves;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || cell(nx, ny) >= 0) continue;
                // A diagonal step passes between two other cells, and if those are consecutive
                // steps the walk already ran between them. Going from (1,1) to (2,2) is barred
                // when (1,2) and (2,1) hold 3 and 4, but allowed when they hold 3 and 6.
                if (dx != 0 && dy != 0) {
                    const int a = cell(x, ny);
                    const int b = cell(nx, y);
                    if (a >= 0 && b >= 0 && std::abs(a - b) == 1) continue; // would cross the walk
                }
                // Packs the step into one number from 0 to 8: dx 1, dy -1 becomes 2, which unpacks
                // below as 2 % 3 - 1 = 1 and 2 / 3 - 1 = -1.
                moves.push_back((dy + 1) * 3 + (dx + 1));
            }
        if (moves.empty()) return false;
        const int m = moves[static_cast<size_t>(random_.nextInt(0, static_cast<int>(moves.size()) - 1))];
        x += m % 3 - 1;
        y += m / 3 - 1;
        // Must come before the push, while the size still equals the new tile's index.
        cell(x, y) = static_cast<int>(xs.size());
        xs.push_back(x);
        ys.push_back(y);
    }
    // The walk must fill its box, or the board would be drawn with empty rows or columns.
    bool left = false, right = false, bottom = false, top = false;
    for (size_t i = 0; i < xs.size(); ++i) {
        left = left || xs[i] == 0;
        right = right || xs[i] == w - 1;
        bottom = bottom || ys[i] == 0;
        top = top || ys[i] == h - 1;
    }
    if (!left || !right || !bottom || !top) return false;
    row->type = options.type;
    row->codes.clear();
    for (size_t i = 0; i < xs.size(); ++i)
        row->codes.push_back(LevelRow::makeCode(11, 1, xs[i], ys[i]));
    return true;
}
