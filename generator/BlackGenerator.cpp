// Black rows: path, clues until unique, then the hardening steps.
#include "generator/BlackGenerator.h"

#include "levels/LevelBoard.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Makes puzzle rows on a small grid from a known solution. A candidate starts as one random path
// through every free cell, with both ends numbered. Clues (numbers on path cells, or arrows to the
// next cell) are then added until the solver finds a single path, and some numbers may be hidden.
// Last, clues are added or removed to move the solver's dead-end count towards the wanted band.
// The steps share one Puzzle, whose flag arrays run parallel to its path, and each trial turns it
// into a row for the solver.
constexpr int64_t kCountNodeLimit = 60000;
// Difficulty is read only from a finished search, so running out of this budget gives -1, whereas
// a path count can also be settled by reaching its path limit.
constexpr int64_t kDifficultyNodeLimit = 400000;

// Expects two neighbouring cells. Up is the direction of growing y: from (2,3) to (2,4) gives
// kArrowUp. Whatever matches no earlier test comes out as down.
int arrowType(int fromX, int fromY, int toX, int toY)
{
    if (toX == fromX - 1) return LevelBoard::kArrowLeft;
    if (toX == fromX + 1) return LevelBoard::kArrowRight;
    if (toY == fromY + 1) return LevelBoard::kArrowUp;
    return LevelBoard::kArrowDown;
}

} // namespace

bool BlackGenerator::generate(int level, const Options& options, LevelRow* row, int64_t* deadEnds,
                              int64_t* nodes)
{
    return options.band.findRow(
        options.attempts, [&](LevelRow* candidate) { return makeCandidate(level, options, candidate); }, row,
        deadEnds, nodes);
}

// Places the obstacles at random and reports whether a full path is still possible by colour
// count. A true result does not prove that a path exists; makePath has to find it.
bool BlackGenerator::makeObstacles(const Options& options, std::vector<Cell>* obstacles)
{
    obstacles->clear();
    // The limit on tries ends the loop when the spacing rule leaves no room for another obstacle.
    for (int tries = 0; tries < 100 && static_cast<int>(obstacles->size()) < options.obstacles; ++tries) {
        Cell c{random_.nextInt(0, options.width - 1), random_.nextInt(0, options.height - 1)};
        bool taken = false;
        for (const Cell& o : *obstacles)
            if (std::abs(o.x - c.x) <= 1 && std::abs(o.y - c.y) <= 1) taken = true; // keep them apart
        if (!taken) obstacles->push_back(c);
    }
    if (static_cast<int>(obstacles->size()) != options.obstacles) return false;
    // A path through the rest alternates colours, so they may differ by one at most.
    int balance = 0;
    for (int y = 0; y < options.height; ++y)
        for (int x = 0; x < options.width; ++x) {
            bool blocked = false;
            for (const Cell& o : *obstacles)
                if (o.x == x && o.y == y) blocked = true;
            // On a 3 x 3 board the even cells lead 5 to 4. Blocking a corner gives 4 to 4, which
            // passes; blocking the middle of a side gives 5 to 3, a balance of 2, which is
            // refused.
            if (!blocked) balance += (x + y) % 2 == 0 ? 1 : -1;
        }
    return std::abs(balance) <= 1;
}

bool BlackGenerator::makePath(const Options& options, const std::vector<Cell>& obstacles,
                              std::vector<Cell>* path)
{
    const int w = options.width;
    const int h = options.height;
    std::vector<char> free(static_cast<size_t>(w * h), 1);
    for (const Cell& o : obstacles)
        free[static_cast<size_t>(o.y * w + o.x)] = 0;
    const int total = static_cast<int>(std::count(free.begin(), free.end(), 1));

    // A depth-first walk that always prefers the neighbour with the fewest onward moves, with random ties;
    // a few restarts find a path through every free cell on these small boards.
    for (int restart = 0; restart < 200; ++restart) {
        std::vector<char> used(free.size(), 0);
        std::vector<Cell> walk;
        Cell c{random_.nextInt(0, w - 1), random_.nextInt(0, h - 1)};
        // A start that falls on an obstacle uses up one of the restarts.
        if (!free[static_cast<size_t>(c.y * w + c.x)]) continue;
        walk.push_back(c);
        used[static_cast<size_t>(c.y * w + c.x)] = 1;
        while (static_cast<int>(walk.size()) < total) {
            const Cell at = walk.back();
            const int dx[4] = {1, -1, 0, 0};
            const int dy[4] = {0, 0, 1, -1};
            int best = -1;
            // Higher than any real degree, which is 4 at most, so the first usable neighbour
            // always becomes the best so far.
            int bestDegree = 99;
            int ties = 0;
            for (int k = 0; k < 4; ++k) {
                const int nx = at.x + dx[k];
                const int ny = at.y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const size_t idx = static_cast<size_t>(ny * w + nx);
                if (!free[idx] || used[idx]) continue;
                int degree = 0;
                for (int m = 0; m < 4; ++m) {
                    const int mx = nx + dx[m];
                    const int my = ny + dy[m];
                    if (mx < 0 || my < 0 || mx >= w || my >= h) continue;
                    const size_t j = static_cast<size_t>(my * w + mx);
                    if (free[j] && !used[j]) ++degree;
                }
                if (degree < bestDegree) {
                    bestDegree = degree;
                    best = k;
                    ties = 1;
                } else if (degree == bestDegree && random_.nextInt(0, ties++) == 0) {
                    best = k;
                }
            }
            // Dead end: the walk is shorter than total, so the check below fails and the next
            // restart begins.
            if (best < 0) break;
            Cell next{at.x + dx[best], at.y + dy[best]};
            used[static_cast<size_t>(next.y * w + next.x)] = 1;
            walk.push_back(next);
        }
        if (static_cast<int>(walk.size()) == total) {
            *path = walk;
            mixPath(options, obstacles, path);
            return true;
        }
    }
    return false;
}

void BlackGenerator::mixPath(const Options& options, const std::vector<Cell>& obstacles,
                             std::vector<Cell>* path)
{
    // Back-bite steps: join an end of the path to one of its other neighbours and turn the loose part
    // round. Every step keeps a path through every free cell, and many of them mix its shape well.
    const int n = static_cast<int>(path->size());
    const int w = options.width;
    const int h = options.height;
    // Holds each cell's position on the path. Obstacles get -2, and since every other cell is on
    // the path, a negative value marks a cell that cannot be joined.
    std::vector<int> indexOf(static_cast<size_t>(w * h), -1);
    for (const Cell& o : obstacles)
        indexOf[static_cast<size_t>(o.y * w + o.x)] = -2;
    // Grows with the square of the path length: 36 cells get 1296 steps. A step whose random
    // neighbour is unusable is spent without a change.
    const int steps = n * n;
    for (int s = 0; s < steps; ++s) {
        // Only the back of the path is worked on below, so turning the path round at random lets
        // both ends move.
        if (random_.chance(0.5)) std::reverse(path->begin(), path->end());
        // Must be redone in every step, because each reversal moves cells to other positions.
        for (int i = 0; i < n; ++i)
            indexOf[static_cast<size_t>((*path)[static_cast<size_t>(i)].y * w +
                                        (*path)[static_cast<size_t>(i)].x)] = i;
        const Cell end = path->back();
        const int dx[4] = {1, -1, 0, 0};
        const int dy[4] = {0, 0, 1, -1};
        const int k = random_.nextInt(0, 3);
        const int nx = end.x + dx[k];
        const int ny = end.y + dy[k];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int at = indexOf[static_cast<size_t>(ny * w + nx)];
        // Position n - 2 is the cell already joined to the end, where turning the tail would
        // change nothing. Otherwise, for path A B C D E F with F beside B, at is 1 and the tail is
        // turned to give A B F E D C, with C as the new end.
        if (at < 0 || at >= n - 2) continue;
        std::reverse(path->begin() + at + 1, path->end());
    }
}

// Writes the path cells in path order, then the obstacles. A number is not stored in the puzzle:
// it is the cell's rank among the special cells along the path, so adding or removing one
// renumbers those after it.
LevelRow BlackGenerator::makeRow(int level, const Puzzle& puzzle) const
{
    LevelRow row;
    row.level = level;
    row.type = 1;
    const int n = static_cast<int>(puzzle.path.size());
    int rank = 0;
    for (int i = 0; i < n; ++i) {
        const Cell& c = puzzle.path[static_cast<size_t>(i)];
        int type = LevelBoard::kPlainType;
        if (puzzle.special[static_cast<size_t>(i)]) {
            // Hidden numbers count too, so the visible ones keep their true rank: three special
            // cells with the middle one hidden become 21, kHiddenType and 23.
            ++rank;
            type = puzzle.hidden[static_cast<size_t>(i)] ? LevelBoard::kHiddenType : 20 + rank;
        } else if (puzzle.arrow[static_cast<size_t>(i)]) {
            // There is always a next cell, since arrows are placed only at positions 1 to n - 2.
            const Cell& next = puzzle.path[static_cast<size_t>(i + 1)];
            type = arrowType(c.x, c.y, next.x, next.y);
        }
        row.codes.push_back(LevelRow::makeCode(type, 1, c.x, c.y));
    }
    for (const Cell& o : puzzle.obstacles)
        row.codes.push_back(LevelRow::makeCode(LevelBoard::kObstacleType, 0, o.x, o.y));
    return row;
}

// The dead ends the solver meets in a complete search, or -1 when the search was cut short or the
// row does not have exactly one solution. Callers must test for -1 before comparing.
int64_t BlackGenerator::difficultyOf(int level, const Puzzle& puzzle) const
{
    LevelSolver::Result r = makeRow(level, puzzle).solve(0, kDifficultyNodeLimit);
    if (!r.complete || r.solutions != 1) return -1;
    return r.deadEnds;
}

int64_t BlackGenerator::countPaths(int level, const Puzzle& puzzle, int64_t limit,
                                   std::vector<std::vector<int>>* found) const
{
    LevelRow row = makeRow(level, puzzle);
    LevelSolver::Result r = row.solve(limit, kCountNodeLimit, found ? 2 : 0, found);
    // A search cut short still answers the question if it reached the limit: with limit 2, two
    // paths already prove the row is not unique. Fewer than that leaves the count unknown, hence
    // -1.
    if (!r.complete && r.paths < limit) return -1;
    return r.paths;
}

// The order matters: difficulty can be measured only once the row is unique, and hiding numbers
// changes it, so hiding comes before the measurement. The finished row may still lie outside the
// band, as easing and hardening both give up after limited trials. The output row is written only
// on success.
bool BlackGenerator::makeCandidate(int level, const Options& options, LevelRow* row)
{
    Puzzle p;
    if (!layOut(options, &p)) return false;
    if (!addCluesUntilUnique(level, options, &p)) return false;
    if (options.hidden) hideNumbers(level, options, &p);
    int64_t current = difficultyOf(level, p);
    if (current < 0) return false;
    current = easeTowards(level, options, &p, current);
    if (options.minimize) hardenTowards(level, options, &p, current);

    *row = makeRow(level, p);
    return true;
}

// Includes both ends and the hidden numbers, so maxNumbers covers those as well.
int BlackGenerator::countNumbers(const Puzzle& p)
{
    return static_cast<int>(std::count(p.special.begin(), p.special.end(), 1));
}

int BlackGenerator::countArrows(const Puzzle& p)
{
    return static_cast<int>(std::count(p.arrow.begin(), p.arrow.end(), 1));
}

// Fills a fresh puzzle: obstacles, path, and cleared clue flags. Both path ends are made special
// here and stay so, because the later steps touch only positions 1 to n - 2.
bool BlackGenerator::layOut(const Options& options, Puzzle* p)
{
    if (options.obstacles > 0) {
        bool ok = false;
        for (int tries = 0; tries < 50 && !ok; ++tries)
            ok = makeObstacles(options, &p->obstacles);
        if (!ok) return false;
    }
    if (!makePath(options, p->obstacles, &p->path)) return false;
    const size_t n = p->path.size();
    p->special.assign(n, 0);
    p->hidden.assign(n, 0);
    p->arrow.assign(n, 0);
    p->special[0] = 1;
    p->special[n - 1] = 1;
    return true;
}

// Each round finds a rival path, gathers possible clues, tries each one and keeps the one leaving
// the fewest paths. Fails when a count runs out of nodes, no clue can be placed, or the rounds end
// without a unique row.
bool BlackGenerator::addCluesUntilUnique(int level, const Options& options, Puzzle* puzzle)
{
    Puzzle& p = *puzzle;
    const int n = static_cast<int>(p.path.size());
    for (int round = 0; round < 40; ++round) {
        std::vector<std::vector<int>> found;
        const int64_t paths = countPaths(level, p, 2, &found);
        if (paths == 1) break;
        if (paths < 0) return false;
        // The first step where another solution leaves ours is the natural place for a clue.
        auto record = makeRow(level, p).makePattern();
        LevelBoard board(*record);
        // The solver's paths are lists of board tiles, so our cells are translated into tiles
        // before comparing.
        std::vector<int> ours;
        for (const Cell& c : p.path)
            ours.push_back(board.getTileAt(c.x, c.y));
        int split = -1;
        for (const auto& other : found) {
            if (other == ours) continue;
            for (int i = 0; i < n && i < static_cast<int>(other.size()); ++i)
                if (other[static_cast<size_t>(i)] != ours[static_cast<size_t>(i)]) {
                    split = i;
                    break;
                }
            break;
        }
        struct Clue {
            int index;
            bool isArrow;
        };
        std::vector<Clue> clues;
        const bool moreNumbers = countNumbers(p) < options.maxNumbers;
        const bool moreArrows = options.arrows && countArrows(p) < options.maxArrows;
        auto plain = [&](int i) {
            return i > 0 && i < n - 1 && !p.special[static_cast<size_t>(i)] &&
                   !p.arrow[static_cast<size_t>(i)];
        };
        // If ours runs 3, 4, 5 and the rival 3, 4, 7, split is 2. An arrow then goes on tile 4,
        // pointing to 5 and barring the rival's step, or a number goes on tile 5.
        if (split > 0) {
            if (moreArrows && plain(split - 1)) clues.push_back({split - 1, true});
            if (moreNumbers && plain(split)) clues.push_back({split, false});
        }
        // Random positions widen the choice beyond the split. With both kinds still allowed, about
        // 60 % of them become numbers.
        for (int k = 0; k < 10; ++k) {
            const int i = random_.nextInt(1, n - 2);
            if (!plain(i)) continue;
            if (moreNumbers && (!moreArrows || random_.chance(0.6)))
                clues.push_back({i, false});
            else if (moreArrows)
                clues.push_back({i, true});
        }
        if (clues.empty()) return false;
        int64_t best = -1;
        Clue chosen = clues[0];
        // Each clue is set, counted and cleared again, so the puzzle is unchanged until the choice
        // is made. On equal counts the earlier clue wins, which favours those at the split.
        for (const Clue& clue : clues) {
            (clue.isArrow ? p.arrow : p.special)[static_cast<size_t>(clue.index)] = 1;
            int64_t count = countPaths(level, p, 40, nullptr);
            (clue.isArrow ? p.arrow : p.special)[static_cast<size_t>(clue.index)] = 0;
            // An unfinished count is ranked with the worst result, the cap of 40.
            if (count < 0) count = 40;
            if (best < 0 || count < best) {
                best = count;
                chosen = clue;
            }
        }
        (chosen.isArrow ? p.arrow : p.special)[static_cast<size_t>(chosen.index)] = 1;
    }
    // Needed because the last round may have added a clue after its own count.
    return isUnique(level, p);
}

// Tries the inner numbers in random order and keeps one hidden only if the row stays unique. Each
// test includes the numbers hidden before it, so the order affects which ones end up hidden.
void BlackGenerator::hideNumbers(int level, const Options& options, Puzzle* puzzle)
{
    Puzzle& p = *puzzle;
    const int n = static_cast<int>(p.path.size());
    std::vector<int> order;
    for (int i = 1; i < n - 1; ++i)
        if (p.special[static_cast<size_t>(i)]) order.push_back(i);
    random_.shuffle(order);
    for (int i : order) {
        if (!random_.chance(options.hiddenChance)) continue;
        p.hidden[static_cast<size_t>(i)] = 1;
        if (!isUnique(level, p)) p.hidden[static_cast<size_t>(i)] = 0;
    }
}

// Adds clues while the dead ends exceed the band's maximum. Each round samples up to eight
// positions and keeps the one with the lowest count; it stops early when none improves on the
// present count. Returns the count of the puzzle as it now stands.
int64_t BlackGenerator::easeTowards(int level, const Options& options, Puzzle* puzzle, int64_t current)
{
    Puzzle& p = *puzzle;
    const int n = static_cast<int>(p.path.size());
    for (int round = 0; round < 12 && current > options.band.maxDeadEnds; ++round) {
        int bestIndex = -1;
        bool bestArrow = false;
        int64_t best = current;
        for (int k = 0; k < 8; ++k) {
            const int i = random_.nextInt(1, n - 2);
            if (p.special[static_cast<size_t>(i)] || p.arrow[static_cast<size_t>(i)]) continue;
            // Easing may go two arrows past maxArrows, so a limit of 3 allows 5 here, while
            // numbers stay within maxNumbers.
            const bool useArrow = options.arrows && countArrows(p) < options.maxArrows + 2 &&
                                  (countNumbers(p) >= options.maxNumbers || random_.chance(0.7));
            if (!useArrow && countNumbers(p) >= options.maxNumbers) continue;
            (useArrow ? p.arrow : p.special)[static_cast<size_t>(i)] = 1;
            const int64_t d = difficultyOf(level, p);
            (useArrow ? p.arrow : p.special)[static_cast<size_t>(i)] = 0;
            if (d >= 0 && d < best) {
                best = d;
                bestIndex = i;
                bestArrow = useArrow;
            }
        }
        if (bestIndex < 0) break;
        (bestArrow ? p.arrow : p.special)[static_cast<size_t>(bestIndex)] = 1;
        current = best;
    }
    return current;
}

// Removes arrows and visible inner numbers one at a time, in random order, until the dead ends
// reach the band's minimum. Each clue is tried once.
void BlackGenerator::hardenTowards(int level, const Options& options, Puzzle* puzzle, int64_t current)
{
    Puzzle& p = *puzzle;
    if (current >= options.band.minDeadEnds) return;
    const int n = static_cast<int>(p.path.size());
    std::vector<int> order;
    for (int i = 1; i < n - 1; ++i)
        if (p.arrow[static_cast<size_t>(i)] ||
            (p.special[static_cast<size_t>(i)] && !p.hidden[static_cast<size_t>(i)]))
            order.push_back(i);
    random_.shuffle(order);
    for (int i : order) {
        if (current >= options.band.minDeadEnds) break;
        // A cell never carries both an arrow and a number, so this flag alone tells which one to
        // take away and, if need be, put back.
        const bool wasArrow = p.arrow[static_cast<size_t>(i)];
        (wasArrow ? p.arrow : p.special)[static_cast<size_t>(i)] = 0;
        const int64_t d = isUnique(level, p) ? difficultyOf(level, p) : -1;
        // With a band of 50 to 200 and a present count of 30, a removal giving 250 is undone,
        // while one giving 80 is kept and ends the loop.
        if (d < 0 || d > options.band.maxDeadEnds)
            (wasArrow ? p.arrow : p.special)[static_cast<size_t>(i)] = 1;
        else
            current = d;
    }
}
