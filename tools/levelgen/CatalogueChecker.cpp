// The rules of the level table, checked level by level and over the whole table.
#include "tools/levelgen/CatalogueChecker.h"

#include "generator/BoardShape.h"
#include "generator/CatalogueRules.h"
#include "generator/TellingRows.h"
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/LevelSolver.h"
#include "tools/levelgen/DifficultyStats.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// The first generated levels of each family are for learning on.
constexpr size_t kEasyLevels = 3;
// Measured in the solver's dead ends, the value checkLevel stores as a report's difficulty.
constexpr int64_t kEasyDifficulty = 5;
// How far the curve of each measure must rise: rank correlation with the level number, and the last
// levels of a family harder (by their median) than its first ones.
constexpr double kMinSpearman = 0.8;
// A family with fewer than 100 generated levels has overlapping ends: with 80 levels the first 50
// and the last 50 share 20.
constexpr size_t kEndLevels = 50;
// The band of a level's dead ends against its six nearest neighbours of the family: a factor of two,
// widened by this much so that the first, nearly free levels are not held to a ratio of a few units.
constexpr double kDeadEndSlack = 3;

std::string sizeText(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

// The catalogue and the source rows are kept by reference and pointer, not copied, so both must
// outlive the checker. Only the error text is owned.
CatalogueChecker::CatalogueChecker(const PatternManager& catalogue, const std::vector<LevelRow>* source,
                                   std::string sourceError)
    : catalogue_(catalogue), source_(source), sourceError_(std::move(sourceError))
{
}

// Failures are collected, not thrown or printed at once, so one run can list many broken rules
// after the level table. Level 0 leaves out the level prefix.
void CatalogueChecker::fail(int level, const std::string& what)
{
    failures_.push_back(level > 0 ? "level " + std::to_string(level) + ": " + what : what);
}

// The order matters: the level loop fills reports_ and feeds the row checks, and the totals, the
// repeats and the difficulty curves are all worked out from what it gathered. Clearing the lists
// first lets the same checker run again.
int CatalogueChecker::run(std::FILE* out)
{
    reports_.clear();
    failures_.clear();
    curves_.clear();
    // The row checks count as they go, so each run needs new ones; kept from an earlier run, they
    // would add its rows to the totals.
    rowChecks_ = FamilyRowCheck::makeAll();
    if (catalogue_.getCount() != CatalogueRules::kLevelCount)
        fail(0, "the catalogue holds " + std::to_string(catalogue_.getCount()) + " records, not 250");
    std::fprintf(out, "level type size  tiles slots solutions difficulty  nodes\n");
    for (int level = 1; level <= CatalogueRules::kLevelCount; ++level) {
        const PatternData* record = catalogue_.getData(level);
        if (!record) {
            fail(level, "no record");
            // A level without a record gets no report, so the later passes over reports_ leave it
            // out.
            continue;
        }
        LevelReport report;
        checkLevel(*record, &report);
        reports_.push_back(report);
        std::fprintf(out, "%5d %4d %-5s %5d %5d %9lld %10lld %6lld%s\n", report.level, report.type,
                     sizeText(report.width, report.height).c_str(), report.tiles, report.slots,
                     static_cast<long long>(report.solutions), static_cast<long long>(report.difficulty),
                     static_cast<long long>(report.nodes), report.given ? "  given" : "");
    }
    checkSource();
    for (const auto& check : rowChecks_)
        check->checkTotals([this](int level, const std::string& what) { fail(level, what); });
    checkRepeats();
    checkDifficulty();

    int64_t unique = 0;
    for (const LevelReport& r : reports_)
        if (!r.given && r.solutions == 1) ++unique;
    // The first two figures count levels that were really reported, while the number of generated
    // levels comes from the table's plan. A missing record therefore lowers the former and not the
    // latter.
    std::fprintf(out, "\n%d levels; %lld of %d generated levels have exactly one solution\n",
                 static_cast<int>(reports_.size()), static_cast<long long>(unique),
                 CatalogueRules::kLevelCount - static_cast<int>(TellingRows::getRows().size()));
    std::fprintf(out, "given rows:");
    for (const LevelReport& r : reports_)
        if (r.given) std::fprintf(out, " %d (%lld solutions)", r.level, static_cast<long long>(r.solutions));
    std::fprintf(out, "\n");
    for (const auto& check : rowChecks_)
        std::fprintf(out, "%s\n", check->describe().c_str());
    for (const std::string& line : curves_)
        std::fprintf(out, "%s\n", line.c_str());
    for (const std::string& f : failures_)
        std::fprintf(out, "FAILED %s\n", f.c_str());
    std::fprintf(out, "%s: %d broken rules\n", failures_.empty() ? "OK" : "FAILED",
                 static_cast<int>(failures_.size()));
    return static_cast<int>(failures_.size());
}

// Most broken rules here do not stop the check: the report is filled in whatever fails, so the
// level still gets its printed line and its place in the difficulty series.
void CatalogueChecker::checkLevel(const PatternData& record, LevelReport* report)
{
    const int level = record.getLevel();
    const LevelRow row = LevelRow::fromPattern(record);
    LevelBoard board(record);
    report->level = level;
    report->type = record.getPatternType();
    report->width = record.getMaxSlotX();
    report->height = record.getMaxSlotY();
    report->tiles = board.getTileCount();
    report->slots = record.getCount();
    const LevelRow* given = TellingRows::find(level);
    report->given = given != nullptr;

    if (record.getHintCount() != 0) fail(level, "hint count is not 0");
    if (record.getShowBegin()) fail(level, "show begin is not false");
    if (record.getPatternType() != CatalogueRules::getPatternType(level))
        fail(level, "pattern type " + std::to_string(record.getPatternType()) + " where the table needs " +
                        std::to_string(CatalogueRules::getPatternType(level)));
    if (record.getCount() < CatalogueRules::kMinSlots || record.getCount() > CatalogueRules::kMaxSlots)
        fail(level, std::to_string(record.getCount()) + " slots, outside 4 to 41");
    if (level == CatalogueRules::kLongestLevel && record.getCount() != CatalogueRules::kMaxSlots)
        fail(level, "the longest row must have 41 slots");
    // The test is >= so that a row beyond the maximum fails here as well as in the range test
    // above.
    if (level != CatalogueRules::kLongestLevel && record.getCount() >= CatalogueRules::kMaxSlots)
        fail(level, "only level 213 may have 41 slots");
    // Only type and codes are compared, because the hint count and the show-begin flag have been
    // held to fixed values above for all rows.
    if (given) {
        if (row.type != given->type || row.codes != given->codes)
            fail(level, "the given row is not in the table as written");
    }

    // Each family's rows have their own rules besides these.
    getRowCheck(level).checkRow(record, [this](int l, const std::string& what) { fail(l, what); });
    checkReplay(record);

    LevelSolver solver(board);
    const LevelSolver::Result result = solver.solve();
    report->solutions = result.solutions;
    report->difficulty = result.deadEnds;
    // The node count comes from a second solver with its own pruning mode, which leaves the
    // solution and dead-end counts of the first one untouched.
    LevelSolver plain(board);
    plain.setPruning(LevelSolver::Pruning::Connectivity);
    report->nodes = plain.solve().nodes;
    // Given rows are exempt: they may have several solutions, which the summary prints beside
    // their level.
    if (!given && result.solutions != 1)
        fail(level,
             std::to_string(result.solutions) + " solutions where a generated level needs exactly one");
}

// Families are matched by address, so a check's getFamily must return the very object that
// CatalogueRules hands out; an equal copy would not be found. The reference returned points into
// rowChecks_ and lasts until the next run replaces that list.
FamilyRowCheck& CatalogueChecker::getRowCheck(int level)
{
    const PuzzleFamily& family = CatalogueRules::getFamily(level);
    for (const auto& check : rowChecks_)
        if (&check->getFamily() == &family) return *check;
    // A family in the table's turns has no check of its rows: it must be added to the list.
    std::fprintf(stderr, "levelgen: no row check for the family %s (add one to FamilyRowCheck::makeAll)\n",
                 family.getName());
    // There is no check to return a reference to, and going on would leave a whole family
    // unchecked.
    std::abort();
}

void CatalogueChecker::checkReplay(const PatternData& record)
{
    // The hint replays the row, so the row must be a path the rules accept that solves the level at its
    // last step (obstacles aside).
    const int level = record.getLevel();
    LevelBoard board(record);
    LevelPath path(board);
    // Obstacles are stripped from the end only. One standing between path slots stays in the
    // replay, where canJoin has to judge it.
    int last = record.getCount() - 1;
    while (last >= 0 && record.getSlotType(last) == LevelBoard::kObstacleType)
        --last;
    if (last < 0) {
        fail(level, "the row has no path");
        return;
    }
    int first = 0;
    // A new path is either empty, and then the row's first tile must be allowed to begin it, or
    // already holds one tile placed by the board, which must be that same first tile.
    if (path.getLength() == 0) {
        if (!path.canBegin(board.getSlotTile(0))) {
            fail(level, "the row's first tile cannot start the path");
            return;
        }
        path.join(board.getSlotTile(0));
    } else if (path.getLength() != 1 || path.getEntry(0) != board.getSlotTile(0)) {
        fail(level, "the board does not start the path at the row's first tile");
        return;
    }
    // Slot 0 is on the path by now in both cases, so joining goes on from slot 1.
    ++first;
    for (int i = first; i <= last; ++i) {
        const int tile = board.getSlotTile(i);
        if (!path.canJoin(tile)) {
            fail(level, "the rules refuse slot " + std::to_string(i) + " of the row");
            return;
        }
        path.join(tile);
        // The path must be clear at the last step and at no step joined before it. If last is 5,
        // being clear at slot 3 fails as too early, and not being clear at slot 5 fails as
        // unsolved.
        if (path.isClear() != (i == last)) {
            fail(level,
                 i == last ? "the row does not solve the level" : "the level is solved before the row ends");
            return;
        }
    }
}

// Compares the table as written with the compiled-in catalogue, row by row. It tells two cases
// apart: a catalogue built from other rows, which calls for a rebuild, and a code whose hundreds
// digit alone is written wrongly.
void CatalogueChecker::checkSource()
{
    if (!source_) {
        fail(0, sourceError_ + " (the hundreds digits are read from it)");
        return;
    }
    if (static_cast<int>(source_->size()) != CatalogueRules::kLevelCount)
        fail(0, "the table source has " + std::to_string(source_->size()) + " rows, not 250");
    for (size_t i = 0; i < source_->size(); ++i) {
        const LevelRow& written = (*source_)[i];
        // Row i must hold level i + 1. One gap or swap puts the rows after it in doubt, so the
        // check stops here instead of reporting each of them.
        if (written.level != static_cast<int>(i) + 1) {
            fail(written.level, "the table source is not in level order without gaps");
            return;
        }
        const PatternData* record = catalogue_.getData(written.level);
        if (!record) continue;
        const LevelRow expected = LevelRow::fromPattern(*record);
        if (written.type != expected.type || written.hintCount != expected.hintCount ||
            written.showBegin != expected.showBegin || written.codes.size() != expected.codes.size()) {
            fail(written.level, "the table source differs from the compiled-in catalogue: rebuild");
            continue;
        }
        // The size test above guarantees that both code lists have the same length, so one index
        // serves both.
        for (size_t k = 0; k < written.codes.size(); ++k) {
            // Everything but the hundreds digit is compared first. Written 1235 against expected
            // 1534 differs in the last two digits and asks for a rebuild; 1234 against 1534 passes
            // here and is caught below as a code to be rewritten.
            if (written.codes[k] % 100 != expected.codes[k] % 100 ||
                written.codes[k] / 1000 != expected.codes[k] / 1000) {
                fail(written.level, "the table source differs from the compiled-in catalogue: rebuild");
                break;
            }
            if (written.codes[k] != expected.codes[k]) {
                fail(written.level, "code " + std::to_string(written.codes[k]) + " should be written " +
                                        std::to_string(expected.codes[k]));
                // One message per row is enough; the codes after the first wrong one are not
                // looked at.
                break;
            }
        }
        if (const LevelRow* given = TellingRows::find(written.level))
            if (written.codes != given->codes || written.type != given->type)
                fail(written.level, "the given row is not in the table source as written");
    }
}

void CatalogueChecker::checkRepeats()
{
    // No two levels show the same board, turned or mirrored.
    std::map<std::string, int> firstLevel;
    for (const LevelReport& r : reports_) {
        const PatternData* record = catalogue_.getData(r.level);
        if (!record) continue;
        const std::string shape = BoardShape::canonical(LevelBoard(*record));
        // emplace keeps the entry already there, so the map holds the first level with each shape.
        // If levels 10, 40 and 70 shared a board, 40 and 70 would both be reported against 10.
        const auto [at, added] = firstLevel.emplace(shape, r.level);
        if (!added)
            fail(r.level, "the board of level " + std::to_string(at->second) + " again, turned or mirrored");
    }
}

// levels and series run in parallel: series[i] is the measure of levels[i], in level order. Three
// things are tested: the rank correlation over the whole series, the medians of its two ends, and,
// where slack allows it, each value against its neighbours.
void CatalogueChecker::checkCurve(const char* family, const char* measure, const std::vector<int>& levels,
                                  const std::vector<double>& series, double slack)
{
    std::vector<double> order(levels.begin(), levels.end());
    const double rho = DifficultyStats::spearman(order, series);
    // A short series is compared over all it has, which keeps the iterators below within range.
    const size_t ends = std::min(kEndLevels, series.size());
    const double first = DifficultyStats::median(
        std::vector<double>(series.begin(), series.begin() + static_cast<long>(ends)));
    const double last =
        DifficultyStats::median(std::vector<double>(series.end() - static_cast<long>(ends), series.end()));
    char line[160];
    std::snprintf(line, sizeof line,
                  "%s %s: Spearman %.2f, median of the first %zu %.1f, of the last %zu %.1f", family, measure,
                  rho, ends, first, ends, last);
    curves_.push_back(line);
    if (rho < kMinSpearman)
        fail(0, std::string(family) + " " + measure + " does not rise with the level: Spearman " +
                    std::to_string(rho).substr(0, 4) + " (at least 0.8)");
    // Equal medians fail too: the end of the family must be strictly harder than its start.
    if (!(last > first))
        fail(0, std::string(family) + " " + measure + ": the last levels are no harder than the first");
    // A negative slack stops the loop before its first step, which is how a caller turns the band
    // off.
    for (size_t i = 0; slack >= 0 && i < series.size(); ++i) {
        const double near = DifficultyStats::neighbourMedian(series, i);
        if (!DifficultyStats::isWithinBand(series[i], near, slack))
            fail(levels[i], std::string(measure) + " " + std::to_string(static_cast<long long>(series[i])) +
                                " outside its band: the median of its six neighbours is " +
                                std::to_string(static_cast<long long>(near)));
    }
}

void CatalogueChecker::checkDifficulty()
{
    // Within each family the generated levels get harder through the game: split in four parts in level
    // order, no part is easier (by its median) than the one before, and the first levels are easy.
    for (const auto& check : rowChecks_) {
        // The rows of a family are picked by its address, as in getRowCheck.
        const PuzzleFamily* family = &check->getFamily();
        const char* name = family->getName();
        std::vector<int64_t> series;
        std::vector<int> levels;
        for (const LevelReport& r : reports_)
            if (!r.given && &CatalogueRules::getFamily(r.level) == family) {
                series.push_back(r.difficulty);
                levels.push_back(r.level);
            }
        // Eight levels give each of the four parts below at least two, so no slice is empty when
        // its median is taken. A smaller family skips all the checks of this loop, the cap and the
        // easy levels included.
        if (series.size() < 8) continue;
        std::vector<double> deadEnds;
        std::vector<double> nodes;
        // The same filter over the same reports as above, so index i means the same level in all
        // four lists.
        for (const LevelReport& r : reports_)
            if (!r.given && &CatalogueRules::getFamily(r.level) == family) {
                deadEnds.push_back(static_cast<double>(r.difficulty));
                nodes.push_back(static_cast<double>(r.nodes));
            }
        checkCurve(name, "dead ends", levels, deadEnds, kDeadEndSlack);
        // The search nodes spread more from level to level (they are the coarser measure): only their
        // rise is held, not a band.
        checkCurve(name, "search nodes", levels, nodes, -1);
        // A negative cap means that the family sets no limit.
        const int64_t cap = check->getMaxDeadEnds();
        for (size_t i = 0; cap >= 0 && i < series.size(); ++i)
            if (series[i] > cap)
                fail(levels[i], "difficulty " + std::to_string(series[i]) + " for a " + name +
                                    " level (at most " + std::to_string(cap) + ")");
        for (size_t i = 0; i < kEasyLevels && i < series.size(); ++i)
            if (series[i] > kEasyDifficulty)
                fail(levels[i], "difficulty " + std::to_string(series[i]) +
                                    " for one of the first levels of " + name + " (at most " +
                                    std::to_string(kEasyDifficulty) + ")");
        // Dead ends are a count, so -1 lies below any median and the first part cannot fail.
        int64_t previous = -1;
        for (int part = 0; part < 4; ++part) {
            // Multiplying before dividing spreads the remainder and leaves no level out. 83 levels
            // are cut at 0, 20, 41, 62 and 83, which gives parts of 20, 21, 21 and 21.
            const size_t from = series.size() * static_cast<size_t>(part) / 4;
            const size_t to = series.size() * static_cast<size_t>(part + 1) / 4;
            std::vector<int64_t> slice(series.begin() + static_cast<long>(from),
                                       series.begin() + static_cast<long>(to));
            std::sort(slice.begin(), slice.end());
            // For an even number of values this is the upper of the two middle ones: 2, 4, 6, 8
            // gives 6.
            const int64_t median = slice[slice.size() / 2];
            if (median < previous)
                fail(0, std::string(name) + " gets easier: part " + std::to_string(part + 1) +
                            " of its levels has median difficulty " + std::to_string(median) + " after " +
                            std::to_string(previous));
            // Each part is held against the one just before it, even if that one failed. Medians
            // of 10, 8 and 9 report only the second part.
            previous = median;
        }
    }
}
