// Varavave rows: walks, a local search towards one solution, then the difficulty filter.
#include "generator/VaravaveGenerator.h"

#include <algorithm>

namespace {

// Node limit of the last check for one solution in makeCandidate, five times what each board gets
// during the two searches.
constexpr int64_t kCountNodeLimit = 100000;
constexpr int64_t kSearchNodeLimit = 20000;

} // namespace

// The callback keeps the walks out of the band's sight: findRow asks for rows, and makeCandidate
// draws each from the shared random_, so an added or reordered draw changes the boards that
// follow.
bool VaravaveGenerator::generate(int level, const Options& options, LevelRow* row, int64_t* deadEnds,
                                 int64_t* nodes)
{
    return options.band.findRow(
        options.attempts, [&](LevelRow* candidate) { return makeCandidate(level, options, candidate); }, row,
        deadEnds, nodes);
}

// Works in three steps: a walk that fits, a search down to one solution, a search towards the
// band. True promises only the single solution, since tuning may run out of rounds outside the
// band.
bool VaravaveGenerator::makeCandidate(int level, const Options& options, LevelRow* row)
{
    // A full walk aims at maxSlots because extendWalk picks the real length itself once the box is
    // covered.
    const int target = options.full ? options.maxSlots : random_.nextInt(options.minSlots, options.maxSlots);
    Walk walk;
    walk.xs.push_back(random_.nextInt(0, options.width - 1));
    walk.ys.push_back(random_.nextInt(0, options.height - 1));
    if (!extendWalk(options, &walk, target) || !isAcceptable(options, walk)) {
        // Without a local search a misfit ends the attempt at once, as a fresh walk costs little.
        if (options.improveRounds == 0) return false;
        // Keep drawing until some walk fits; the local search starts from it.
        bool ok = false;
        for (int tries = 0; tries < 200 && !ok; ++tries) {
            walk = Walk();
            walk.xs.push_back(random_.nextInt(0, options.width - 1));
            walk.ys.push_back(random_.nextInt(0, options.height - 1));
            ok = extendWalk(options, &walk, target) && isAcceptable(options, walk);
        }
        if (!ok) return false;
    }
    *row = makeRow(level, options, walk);
    // A count of 64 means at least 64 or a search that gave up, so such boards rank equal.
    int64_t count = countSolutions(*row, 64);
    for (int round = 0; round < options.improveRounds && count != 1; ++round) {
        // Keep a redrawn walk when it has no more solutions than before.
        Walk next;
        if (!redraw(options, walk, &next)) continue;
        LevelRow candidate = makeRow(level, options, next);
        const int64_t c = countSolutions(candidate, 64);
        // Ties are taken, so the search can drift between boards with equal counts instead of
        // sticking. A count of 0 is refused, though it is lower: from 5, a redraw with 5 or 3 is
        // kept, one with 0 or 6 is not.
        if (c <= count && c >= 1) {
            walk = next;
            *row = candidate;
            count = c;
        }
    }
    if (count != 1) return false;
    LevelSolver::Result unique = row->solve(2, kCountNodeLimit);
    if (!unique.complete || unique.solutions != 1) return false;

    // The same search goes on among walks with one solution, towards the band of both measures: far
    // cheaper than starting again from a fresh walk.
    int64_t deadEnds = 0;
    int64_t nodes = 0;
    if (!DifficultyBand::measure(*row, &deadEnds, &nodes)) return false;
    // The catalogue's table was tuned on the distance in floating point; boards made on the device
    // compare the same order in integers.
    double distance = options.band.distance(deadEnds, nodes);
    int64_t bestDeadEnds = deadEnds;
    int64_t bestNodes = nodes;
    // In exact mode the floating distance is never consulted; the best pair of measures decides
    // instead.
    const bool exact = !random_.isCatalogue();
    auto inBand = [&] { return exact ? options.band.contains(bestDeadEnds, bestNodes) : distance <= 0; };
    for (int round = 0; round < options.tuneRounds && !inBand(); ++round) {
        Walk next;
        // A redraw that does not fit still uses up its round, which bounds the work.
        if (!redraw(options, walk, &next)) continue;
        LevelRow candidate = makeRow(level, options, next);
        // Tuning never gives up the single solution. A cap of 2 is enough to tell, and a search
        // that gave up also returns 2 and is refused.
        if (countSolutions(candidate, 2) != 1) continue;
        if (!DifficultyBand::measure(candidate, &deadEnds, &nodes)) continue;
        const double d = exact ? 0 : options.band.distance(deadEnds, nodes);
        // Unlike the first search, only a strictly closer board replaces the best one.
        if (exact ? options.band.isCloser(deadEnds, nodes, bestDeadEnds, bestNodes) : d < distance) {
            walk = next;
            *row = candidate;
            distance = d;
            bestDeadEnds = deadEnds;
            bestNodes = nodes;
        }
    }
    return true;
}

bool VaravaveGenerator::redraw(const Options& options, const Walk& walk, Walk* next)
{
    *next = walk;
    // extendWalk grows a walk at its tail only, so turning it round lets the other end be redrawn
    // too.
    if (random_.chance(0.5)) {
        std::reverse(next->xs.begin(), next->xs.end());
        std::reverse(next->ys.begin(), next->ys.end());
    }
    // At least one cell stays, as extendWalk needs a last cell to go on from. With 8 cells, keep 5
    // and length 7, two new cells are drawn; with keep 7 and length 6, none are, and the walk
    // stays at 7.
    const int keep = random_.nextInt(1, static_cast<int>(next->xs.size()));
    next->xs.resize(static_cast<size_t>(keep));
    next->ys.resize(static_cast<size_t>(keep));
    const int length = options.full ? options.maxSlots : random_.nextInt(options.minSlots, options.maxSlots);
    return extendWalk(options, next, length) && isAcceptable(options, *next);
}

int64_t VaravaveGenerator::countSolutions(const LevelRow& row, int64_t cap) const
{
    LevelSolver::Result r = row.solve(cap, kSearchNodeLimit);
    // An unfinished search counts as the worst case, so it cannot pass for a single solution: 1
    // found before giving up under a cap of 64 returns 64.
    if (!r.complete && r.solutions < cap) return cap;
    return r.solutions;
}

// The walk must hold at least one cell, inside the box. On false it keeps the cells added so far,
// so callers discard it.
bool VaravaveGenerator::extendWalk(const Options& options, Walk* walk, int target)
{
    const int w = options.width;
    const int h = options.height;
    std::vector<int> visits(static_cast<size_t>(w * h), 0);
    auto count = [&](int cx, int cy) -> int& { return visits[static_cast<size_t>(cy * w + cx)]; };
    for (size_t i = 0; i < walk->xs.size(); ++i)
        ++count(walk->xs[i], walk->ys[i]);
    int uncovered = 0;
    for (int c : visits)
        if (c == 0) ++uncovered;
    // A walk that must cover its box goes on until it has, then stops somewhere before the target.
    int stopAt = target;
    while (static_cast<int>(walk->xs.size()) < stopAt) {
        // With the box covered at 10 cells and a target of 14, a length from 10 to 14 is drawn.
        // Once a lower length is drawn, stopAt differs from target and the draw is not repeated.
        if (options.full && uncovered == 0 && stopAt == target &&
            static_cast<int>(walk->xs.size()) >= options.minSlots)
            stopAt = random_.nextInt(static_cast<int>(walk->xs.size()), target);
        // The length just drawn may be the present one, in which case no step may follow.
        if (static_cast<int>(walk->xs.size()) >= stopAt) break;
        const size_t n = walk->xs.size();
        const int x = walk->xs[n - 1];
        const int y = walk->ys[n - 1];
        // With a single cell there is no previous one; -1 matches no cell in the box, leaving the
        // first step free.
        const int px = n >= 2 ? walk->xs[n - 2] : -1;
        const int py = n >= 2 ? walk->ys[n - 2] : -1;
        const int dx[4] = {1, -1, 0, 0};
        const int dy[4] = {0, 0, 1, -1};
        double weights[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k];
            const int ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (nx == px && ny == py) continue; // never straight back
            const int c = count(nx, ny);
            if (c >= options.maxCount) continue;
            if (c > 0) {
                weights[k] = options.revisitWeight;
            } else {
                // Counts visited edge neighbours of the new cell, leaving out the one the walk
                // steps from, which would otherwise make every new cell touch.
                int touching = 0;
                for (int m = 0; m < 4; ++m) {
                    const int mx = nx + dx[m];
                    const int my = ny + dy[m];
                    if (mx < 0 || my < 0 || mx >= w || my >= h || (mx == x && my == y)) continue;
                    if (count(mx, my) > 0) ++touching;
                }
                weights[k] = touching == 0 ? 1.0 : options.touchWeight;
            }
        }
        const int k = random_.pickWeighted(weights, 4);
        // Stuck, as with maxCount 1 in corner (0,0) after coming from (1,0) when (0,1) is already
        // visited: both ways have weight 0.
        if (k < 0) return false;
        walk->xs.push_back(x + dx[k]);
        walk->ys.push_back(y + dy[k]);
        // The count is compared before it rises, so uncovered drops only on a cell's first visit.
        if (count(x + dx[k], y + dy[k])++ == 0) --uncovered;
    }
    return true;
}

bool VaravaveGenerator::isAcceptable(const Options& options, const Walk& walk) const
{
    const int w = options.width;
    const int h = options.height;
    if (static_cast<int>(walk.xs.size()) < options.minSlots ||
        static_cast<int>(walk.xs.size()) > options.maxSlots)
        return false;
    std::vector<int> visits(static_cast<size_t>(w * h), 0);
    bool left = false, right = false, bottom = false, top = false;
    for (size_t i = 0; i < walk.xs.size(); ++i) {
        left = left || walk.xs[i] == 0;
        right = right || walk.xs[i] == w - 1;
        bottom = bottom || walk.ys[i] == 0;
        top = top || walk.ys[i] == h - 1;
        ++visits[static_cast<size_t>(walk.ys[i] * w + walk.xs[i])];
    }
    // The walk must fill its box, or the board would be drawn with empty rows or columns.
    if (!left || !right || !bottom || !top) return false;
    int highest = 0;
    int covered = 0;
    for (int c : visits) {
        if (c > highest) highest = c;
        if (c > 0) ++covered;
    }
    // Refuses both ways: in a 3 by 3 box a full walk needs all 9 cells, any other at most 8.
    if (options.full != (covered == w * h)) return false;
    if (options.needMaxCount && highest < options.maxCount) return false;
    return true;
}

LevelRow VaravaveGenerator::makeRow(int level, const Options& options, const Walk& walk) const
{
    std::vector<int> visits(static_cast<size_t>(options.width * options.height), 0);
    for (size_t i = 0; i < walk.xs.size(); ++i)
        ++visits[static_cast<size_t>(walk.ys[i] * options.width + walk.xs[i])];
    LevelRow row;
    row.level = level;
    row.type = 2;
    // Writes one code per step, not per cell, in walk order: a cell passed twice gives two codes,
    // each with count 2. The visits must therefore be totalled first.
    for (size_t i = 0; i < walk.xs.size(); ++i)
        row.codes.push_back(
            LevelRow::makeCode(11, visits[static_cast<size_t>(walk.ys[i] * options.width + walk.xs[i])],
                               walk.xs[i], walk.ys[i]));
    return row;
}
