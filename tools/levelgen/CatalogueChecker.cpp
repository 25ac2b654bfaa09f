// The rules of the level table, checked level by level and over the whole table.
#include "tools/levelgen/CatalogueChecker.h"

#include "generator/BoardShape.h"
#include "generator/CatalogueRules.h"
#include "generator/TellingRows.h"
#include "levels/BlackFamily.h"
#include "levels/LevelBoard.h"
#include "levels/LevelPath.h"
#include "levels/LevelSolver.h"
#include "levels/NumberlinkFamily.h"
#include "levels/VaravaveFamily.h"
#include "tools/levelgen/DifficultyStats.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The first generated levels of each family are for learning on.
constexpr size_t kEasyLevels = 3;
constexpr int64_t kEasyDifficulty = 5;
// How far the curve of each measure must rise: rank correlation with the level number, and the last
// levels of a family harder (by their median) than its first ones.
constexpr double kMinSpearman = 0.8;
constexpr size_t kEndLevels = 50;
// The band of a level's dead ends against its six nearest neighbours of the family: a factor of two,
// widened by this much so that the first, nearly free levels are not held to a ratio of a few units.
constexpr double kDeadEndSlack = 3;
// Numberlink stays easy throughout.
constexpr int64_t kMaxNumberlinkDeadEnds = 12;

std::string sizeText(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// Distinct positions and how often each appears, in the record's slot order.
std::map<std::pair<int, int>, int> appearances(const PatternData& record)
{
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < record.getCount(); ++i)
        ++seen[{record.getSlotX(i), record.getSlotY(i)}];
    return seen;
}

} // namespace

CatalogueChecker::CatalogueChecker(const PatternManager& catalogue, const std::vector<LevelRow>* source,
                                   std::string sourceError)
    : catalogue_(catalogue), source_(source), sourceError_(std::move(sourceError))
{
}

void CatalogueChecker::fail(int level, const std::string& what)
{
    failures_.push_back(level > 0 ? "level " + std::to_string(level) + ": " + what : what);
}

int CatalogueChecker::run(std::FILE* out)
{
    reports_.clear();
    failures_.clear();
    curves_.clear();
    if (catalogue_.getCount() != CatalogueRules::kLevelCount)
        fail(0, "the catalogue holds " + std::to_string(catalogue_.getCount()) + " records, not 250");
    std::fprintf(out, "level type size  tiles slots solutions difficulty  nodes\n");
    for (int level = 1; level <= CatalogueRules::kLevelCount; ++level) {
        const PatternData* record = catalogue_.getData(level);
        if (!record) {
            fail(level, "no record");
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
    checkTotals();
    checkRepeats();
    checkDifficulty();

    int64_t unique = 0;
    for (const LevelReport& r : reports_)
        if (!r.given && r.solutions == 1) ++unique;
    std::fprintf(out, "\n%d levels; %lld of %d generated levels have exactly one solution\n",
                 static_cast<int>(reports_.size()), static_cast<long long>(unique),
                 CatalogueRules::kLevelCount - static_cast<int>(TellingRows::getRows().size()));
    std::fprintf(out, "given rows:");
    for (const LevelReport& r : reports_)
        if (r.given) std::fprintf(out, " %d (%lld solutions)", r.level, static_cast<long long>(r.solutions));
    std::fprintf(out, "\n");
    std::fprintf(out, "Black: %d rows end with an obstacle, %d boards 5x5, %d boards 6x6\n",
                 blackObstacleRows_, blackFive_, blackSix_);
    std::fprintf(out, "Numberlink: %d boards 4x4, %d boards 5x5, %d rows leave positions out\n",
                 numberlinkFour_, numberlinkFive_, numberlinkWithGaps_);
    std::fprintf(out, "Varavave: %d boards not square, %d rows leave positions out\n", varavaveNotSquare_,
                 varavaveWithGaps_);
    for (const std::string& line : curves_)
        std::fprintf(out, "%s\n", line.c_str());
    for (const std::string& f : failures_)
        std::fprintf(out, "FAILED %s\n", f.c_str());
    std::fprintf(out, "%s: %d broken rules\n", failures_.empty() ? "OK" : "FAILED",
                 static_cast<int>(failures_.size()));
    return static_cast<int>(failures_.size());
}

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
    if (level != CatalogueRules::kLongestLevel && record.getCount() >= CatalogueRules::kMaxSlots)
        fail(level, "only level 213 may have 41 slots");
    if (given) {
        if (row.type != given->type || row.codes != given->codes)
            fail(level, "the given row is not in the table as written");
    }

    // Each family's rows have their own rules, found by the level's family record.
    static const struct {
        const PuzzleFamily* family;
        void (CatalogueChecker::*check)(const PatternData&);
    } checks[] = {
        {&BlackFamily::get(), &CatalogueChecker::checkBlack},
        {&NumberlinkFamily::get(), &CatalogueChecker::checkNumberlink},
        {&VaravaveFamily::get(), &CatalogueChecker::checkVaravave},
    };
    const PuzzleFamily* family = &CatalogueRules::getFamily(level);
    for (const auto& c : checks)
        if (c.family == family) (this->*c.check)(record);
    checkReplay(record);

    LevelSolver solver(board);
    const LevelSolver::Result result = solver.solve();
    report->solutions = result.solutions;
    report->difficulty = result.deadEnds;
    LevelSolver plain(board);
    plain.setPruning(LevelSolver::Pruning::Connectivity);
    report->nodes = plain.solve().nodes;
    if (!given && result.solutions != 1)
        fail(level,
             std::to_string(result.solutions) + " solutions where a generated level needs exactly one");
}

void CatalogueChecker::checkBlack(const PatternData& record)
{
    const int level = record.getLevel();
    const int w = record.getMaxSlotX();
    const int h = record.getMaxSlotY();
    const int count = record.getCount();
    if (level == 1 && (w != 2 || h != 2)) fail(level, "the board must be 2x2");
    if (level == 4 && (w != 3 || h != 3)) fail(level, "the board must be 3x3");
    if (level >= 7 && level <= 13 && (w != 4 || h != 4)) fail(level, "the board must be 4x4");
    if (level >= 16) {
        const int side = CatalogueRules::isBlackFiveLevel(level) ? 5 : 6;
        if (w == 5 && h == 5) ++blackFive_;
        if (w == 6 && h == 6) ++blackSix_;
        if (w != side || h != side) fail(level, "the board must be " + sizeText(side, side));
    }

    // The path first, then the obstacles.
    int pathEnd = count;
    for (int i = 0; i < count; ++i)
        if (record.getSlotType(i) == LevelBoard::kObstacleType) {
            pathEnd = i;
            break;
        }
    for (int i = pathEnd; i < count; ++i)
        if (record.getSlotType(i) != LevelBoard::kObstacleType)
            fail(level, "a path slot after the obstacles");
    if (pathEnd < count) {
        ++blackObstacleRows_;
        if (level < CatalogueRules::kFirstHiddenOrObstacle) fail(level, "an obstacle before level 25");
    }
    const auto seen = appearances(record);
    if (static_cast<int>(seen.size()) != count) fail(level, "a position appears twice");
    if (static_cast<int>(seen.size()) != w * h) fail(level, "the row leaves a position of the board out");

    int rank = 0;
    for (int i = 0; i < pathEnd; ++i) {
        const int type = record.getSlotType(i);
        if (i == 0 && type != 21) fail(level, "the path does not start at the tile numbered 1");
        if (LevelBoard::isBlackNumber(type) || LevelBoard::isBlackHidden(type)) {
            ++rank;
            if (LevelBoard::isBlackNumber(type) && type - 20 != rank)
                fail(level, "number " + std::to_string(type - 20) + " stands where number " +
                                std::to_string(rank) + " falls");
            if (LevelBoard::isBlackHidden(type) && level < CatalogueRules::kFirstHiddenOrObstacle)
                fail(level, "a hidden tile before level 25");
        } else if (LevelBoard::isBlackArrow(type)) {
            if (level < CatalogueRules::kFirstArrow) fail(level, "an arrow before level 22");
            int tx = 0;
            int ty = 0;
            LevelBoard::getArrowTarget(type, record.getSlotX(i), record.getSlotY(i), &tx, &ty);
            if (i + 1 >= pathEnd || record.getSlotX(i + 1) != tx || record.getSlotY(i + 1) != ty)
                fail(level, "an arrow that does not point to the next slot");
        } else if (type != LevelBoard::kPlainType) {
            fail(level, "slot type " + std::to_string(type) + " has no place in a Black row");
        }
    }
    if (pathEnd > 0 && !LevelBoard::isBlackNumber(record.getSlotType(pathEnd - 1)))
        fail(level, "the path does not end at its highest number");
    if (rank > CatalogueRules::kMaxBlackNumber) fail(level, "numbers above 7");
}

void CatalogueChecker::checkNumberlink(const PatternData& record)
{
    const int level = record.getLevel();
    const int w = record.getMaxSlotX();
    const int h = record.getMaxSlotY();
    if (level == 2 && (w != 3 || h != 2)) fail(level, "the board must be 3x2");
    if (level == 5 && (w != 3 || h != 3)) fail(level, "the board must be 3x3");
    if (level >= 8) {
        if (w == 4 && h == 4) {
            ++numberlinkFour_;
            if (level > 101) fail(level, "a 4x4 Numberlink board after level 101");
        } else if (w == 5 && h == 5) {
            ++numberlinkFive_;
            if (level < 50) fail(level, "a 5x5 Numberlink board before level 50");
        } else {
            fail(level, "Numberlink board " + sizeText(w, h) + " where 4x4 or 5x5 is needed");
        }
    }
    const int type = record.getPatternType();
    if ((type == 21 || type == 22) && level < CatalogueRules::kFirstOneLink)
        fail(level, "one-link before level 11");
    if ((type == 31 || type == 32) && level < CatalogueRules::kFirstHiddenNumberlink)
        fail(level, "hidden numbers before level 14");
    for (int i = 0; i < record.getCount(); ++i)
        if (record.getSlotType(i) != LevelBoard::kPlainType) fail(level, "a slot that is not a plain tile");
    const auto seen = appearances(record);
    if (static_cast<int>(seen.size()) != record.getCount()) fail(level, "a position appears twice");
    if (static_cast<int>(seen.size()) < w * h) ++numberlinkWithGaps_;
}

void CatalogueChecker::checkVaravave(const PatternData& record)
{
    const int level = record.getLevel();
    const int w = record.getMaxSlotX();
    const int h = record.getMaxSlotY();
    if (!CatalogueRules::isVaravaveSize(w, h))
        fail(level, "Varavave board " + sizeText(w, h) + " is not allowed");
    if (w != h) ++varavaveNotSquare_;
    const auto seen = appearances(record);
    if (static_cast<int>(seen.size()) < w * h) ++varavaveWithGaps_;
    int highest = 0;
    for (const auto& [position, n] : seen)
        highest = std::max(highest, n);
    if (highest > CatalogueRules::kMaxCollapseCount) fail(level, "a collapse count above 4");
    if (highest > 1 && level < CatalogueRules::kFirstCollapseTwo)
        fail(level, "a collapse count above 1 before level 6");
    if (highest > 2 && level < CatalogueRules::kFirstCollapseThree)
        fail(level, "a collapse count above 2 before level 24");
    if (level == CatalogueRules::kFirstCollapseThree && highest < 3)
        fail(level, "the level that explains larger collapse counts has none");
    for (int i = 0; i < record.getCount(); ++i)
        if (record.getSlotType(i) != LevelBoard::kPlainType) fail(level, "a slot that is not a plain tile");
}

void CatalogueChecker::checkReplay(const PatternData& record)
{
    // The hint replays the row, so the row must be a path the rules accept that solves the level at its
    // last step (obstacles aside).
    const int level = record.getLevel();
    LevelBoard board(record);
    LevelPath path(board);
    int last = record.getCount() - 1;
    while (last >= 0 && record.getSlotType(last) == LevelBoard::kObstacleType)
        --last;
    if (last < 0) {
        fail(level, "the row has no path");
        return;
    }
    int first = 0;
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
    ++first;
    for (int i = first; i <= last; ++i) {
        const int tile = board.getSlotTile(i);
        if (!path.canJoin(tile)) {
            fail(level, "the rules refuse slot " + std::to_string(i) + " of the row");
            return;
        }
        path.join(tile);
        if (path.isClear() != (i == last)) {
            fail(level,
                 i == last ? "the row does not solve the level" : "the level is solved before the row ends");
            return;
        }
    }
}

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
        for (size_t k = 0; k < written.codes.size(); ++k) {
            if (written.codes[k] % 100 != expected.codes[k] % 100 ||
                written.codes[k] / 1000 != expected.codes[k] / 1000) {
                fail(written.level, "the table source differs from the compiled-in catalogue: rebuild");
                break;
            }
            if (written.codes[k] != expected.codes[k]) {
                fail(written.level, "code " + std::to_string(written.codes[k]) + " should be written " +
                                        std::to_string(expected.codes[k]));
                break;
            }
        }
        if (const LevelRow* given = TellingRows::find(written.level))
            if (written.codes != given->codes || written.type != given->type)
                fail(written.level, "the given row is not in the table source as written");
    }
}

void CatalogueChecker::checkTotals()
{
    if (blackObstacleRows_ != CatalogueRules::kBlackObstacleRows)
        fail(0, std::to_string(blackObstacleRows_) + " Black rows end with an obstacle, not 36");
    if (blackFive_ != CatalogueRules::kBlackFiveCount)
        fail(0, std::to_string(blackFive_) + " Black boards 5x5, not 6");
    if (blackSix_ != CatalogueRules::kBlackSixCount)
        fail(0, std::to_string(blackSix_) + " Black boards 6x6, not 73");
    if (numberlinkFour_ != CatalogueRules::kNumberlinkFourCount)
        fail(0, std::to_string(numberlinkFour_) + " Numberlink boards 4x4, not 16");
    if (numberlinkFive_ != CatalogueRules::kNumberlinkFiveCount)
        fail(0, std::to_string(numberlinkFive_) + " Numberlink boards 5x5, not 65");
    if (numberlinkWithGaps_ * 2 <= 83) fail(0, "most Numberlink rows must leave positions out");
    if (varavaveNotSquare_ != CatalogueRules::kVaravaveNotSquare)
        fail(0, std::to_string(varavaveNotSquare_) + " Varavave boards are not square, not 32");
    if (varavaveWithGaps_ != CatalogueRules::kVaravaveWithGaps)
        fail(0, std::to_string(varavaveWithGaps_) + " Varavave rows leave positions out, not 62");
}

void CatalogueChecker::checkRepeats()
{
    // No two levels show the same board, turned or mirrored.
    std::map<std::string, int> firstLevel;
    for (const LevelReport& r : reports_) {
        const PatternData* record = catalogue_.getData(r.level);
        if (!record) continue;
        const std::string shape = BoardShape::canonical(LevelBoard(*record));
        const auto [at, added] = firstLevel.emplace(shape, r.level);
        if (!added)
            fail(r.level, "the board of level " + std::to_string(at->second) + " again, turned or mirrored");
    }
}

void CatalogueChecker::checkCurve(const char* family, const char* measure, const std::vector<int>& levels,
                                  const std::vector<double>& series, double slack)
{
    std::vector<double> order(levels.begin(), levels.end());
    const double rho = DifficultyStats::spearman(order, series);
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
    if (!(last > first))
        fail(0, std::string(family) + " " + measure + ": the last levels are no harder than the first");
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
    // The families in the order they take turns through the table.
    const PuzzleFamily* families[] = {&CatalogueRules::getFamily(1), &CatalogueRules::getFamily(2),
                                      &CatalogueRules::getFamily(3)};
    for (int f = 0; f < 3; ++f) {
        const char* name = families[f]->getName();
        std::vector<int64_t> series;
        std::vector<int> levels;
        for (const LevelReport& r : reports_)
            if (!r.given && &CatalogueRules::getFamily(r.level) == families[f]) {
                series.push_back(r.difficulty);
                levels.push_back(r.level);
            }
        if (series.size() < 8) continue;
        std::vector<double> deadEnds;
        std::vector<double> nodes;
        for (const LevelReport& r : reports_)
            if (!r.given && &CatalogueRules::getFamily(r.level) == families[f]) {
                deadEnds.push_back(static_cast<double>(r.difficulty));
                nodes.push_back(static_cast<double>(r.nodes));
            }
        checkCurve(name, "dead ends", levels, deadEnds, kDeadEndSlack);
        // The search nodes spread more from level to level (they are the coarser measure): only their
        // rise is held, not a band.
        checkCurve(name, "search nodes", levels, nodes, -1);
        if (families[f] == &CatalogueRules::getFamily(2))
            for (size_t i = 0; i < series.size(); ++i)
                if (series[i] > kMaxNumberlinkDeadEnds)
                    fail(levels[i],
                         "difficulty " + std::to_string(series[i]) + " for a Numberlink level (at most 12)");
        for (size_t i = 0; i < kEasyLevels && i < series.size(); ++i)
            if (series[i] > kEasyDifficulty)
                fail(levels[i], "difficulty " + std::to_string(series[i]) +
                                    " for one of the first levels of " + name + " (at most " +
                                    std::to_string(kEasyDifficulty) + ")");
        int64_t previous = -1;
        for (int part = 0; part < 4; ++part) {
            const size_t from = series.size() * static_cast<size_t>(part) / 4;
            const size_t to = series.size() * static_cast<size_t>(part + 1) / 4;
            std::vector<int64_t> slice(series.begin() + static_cast<long>(from),
                                       series.begin() + static_cast<long>(to));
            std::sort(slice.begin(), slice.end());
            const int64_t median = slice[slice.size() / 2];
            if (median < previous)
                fail(0, std::string(name) + " gets easier: part " + std::to_string(part + 1) +
                            " of its levels has median difficulty " + std::to_string(median) + " after " +
                            std::to_string(previous));
            previous = median;
        }
    }
}
