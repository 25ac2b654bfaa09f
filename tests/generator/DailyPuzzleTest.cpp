// The day's puzzle: dates both ways, the week's plan, the tile graph's canonical form, and over 1,100
// dates no day that repeats a catalogue level, an endless level or another day, in any turn or mirror
// image or as the same graph drawn otherwise.
#include "generator/DailyPuzzle.h"
#include "generator/BoardShape.h"
#include "generator/EndlessLevels.h"
#include "generator/PuzzleMaker.h"
#include "generator/TileGraph.h"
#include "levels/LevelBoard.h"
#include "levels/PatternManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

std::string graphOf(const LevelRow& row)
{
    return TileGraph::canonical(LevelBoard(*row.makePattern()));
}

LevelRow rowOf(int type, std::vector<int> codes)
{
    LevelRow row;
    row.level = 1;
    row.type = type;
    row.codes = std::move(codes);
    return row;
}

} // namespace

TEST(DailyPuzzle, DatesGoBothWaysAndOnlyRealDatesParse)
{
    struct Case {
        const char* text;
        int64_t day;
        int weekday;
    } cases[] = {
        {"1970-01-01", 0, 3},       {"2027-01-01", DailyPuzzle::kFirstDay, 4},
        {"2027-01-04", 20822, 0},   {"2028-02-29", 21243, 1},
        {"1969-12-31", -1, 2},      {"2000-03-01", 11017, 2},
        {"9999-12-31", 2932896, 4},
    };
    for (const Case& c : cases) {
        int64_t day = 0;
        ASSERT_TRUE(DailyPuzzle::parseDate(c.text, &day)) << c.text;
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(DailyPuzzle::formatDate(day), c.text);
        EXPECT_EQ(DailyPuzzle::getWeekday(day), c.weekday) << c.text;
    }
    for (const char* bad : {"", "2027-1-4", "2027-02-29", "2027-13-01", "2027-00-10", "2027-04-31",
                            "0000-01-01", "2027/01/04", "2027-01-04x", "+027-01-04"}) {
        int64_t day = 7;
        EXPECT_FALSE(DailyPuzzle::parseDate(bad, &day)) << bad;
        EXPECT_EQ(day, 7) << bad;
    }
}

TEST(DailyPuzzle, TheFamilyTurnsDailyAndTheBoardGrowsThroughTheWeek)
{
    // Three weeks from a Monday meet every family on every weekday.
    const int64_t monday = 20822;
    std::set<std::pair<int, int>> met;
    for (int64_t day = monday; day < monday + 21; ++day) {
        const PuzzleRequest r = DailyPuzzle::getRequest(day, 0);
        EXPECT_NE(r.family, DailyPuzzle::getRequest(day + 1, 0).family) << "the family turns every day";
        met.insert({r.family, DailyPuzzle::getWeekday(day)});
        EXPECT_TRUE(PuzzleMaker::isOffered(r.family, r.size, r.band));
        // Never the endless levels' request, so that no day is an endless level.
        const PuzzleRequest endless = EndlessLevels::getRequest(r.family + 1);
        EXPECT_FALSE(r.size == endless.size && r.band == endless.band) << DailyPuzzle::formatDate(day);
    }
    EXPECT_EQ(met.size(), 21u);
    for (int family = 0; family < PuzzleRequest::kFamilyCount; ++family) {
        // The same family's days through one week, Monday to Sunday, by size then band.
        int before = -1;
        for (int weekday = 0; weekday < 7; ++weekday) {
            int64_t day = monday + weekday;
            while (DailyPuzzle::getRequest(day, 0).family != family)
                day += 7;
            const PuzzleRequest r = DailyPuzzle::getRequest(day, 0);
            EXPECT_GE(r.size * 10 + r.band, before) << "family " << family << " weekday " << weekday;
            before = r.size * 10 + r.band;
            if (weekday == 0) {
                EXPECT_EQ(r.size, 4) << "a small board on Monday";
            }
            if (weekday >= 5) {
                EXPECT_EQ(r.size, family == PuzzleRequest::kBlack ? 6 : 5) << "the largest at the weekend";
            }
        }
    }
    // Tries of one day differ only in the seed.
    const PuzzleRequest a = DailyPuzzle::getRequest(monday, 0);
    const PuzzleRequest b = DailyPuzzle::getRequest(monday, 1);
    EXPECT_EQ(a.family * 100 + a.size * 10 + a.band, b.family * 100 + b.size * 10 + b.band);
    EXPECT_NE(a.seed, b.seed);
}

TEST(TileGraph, OnePuzzleDrawnTwoWaysIsOneGraph)
{
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    auto graph = [&](int level) { return TileGraph::canonical(LevelBoard(*catalogue.getData(level))); };
    auto shape = [&](int level) { return BoardShape::canonical(LevelBoard(*catalogue.getData(level))); };
    // The catalogue's own pairs of one puzzle in two drawings.
    for (auto [a, b] : {std::pair{12, 15}, std::pair{234, 237}}) {
        EXPECT_NE(shape(a), shape(b)) << a << " and " << b << " are drawn differently";
        EXPECT_EQ(graph(a), graph(b)) << a << " and " << b;
    }
    // A strip of four tiles, the same strip bent, and the strip with a tile that needs two visits.
    const std::string strip = graphOf(rowOf(2, {11100, 11110, 11120, 11130}));
    EXPECT_EQ(graphOf(rowOf(2, {11100, 11110, 11120, 11121})), strip);
    EXPECT_EQ(graphOf(rowOf(2, {11131, 11121, 11111, 11101})), strip) << "the tiles made in another order";
    EXPECT_NE(graphOf(rowOf(2, {11100, 11210, 11120, 11210})), strip) << "a clue differs";
    // A square of four joins more than the bent strip, though each tile is the same.
    EXPECT_NE(graphOf(rowOf(2, {11100, 11110, 11111, 11101})), strip);
    // Every turn and mirror image of a catalogue board has the board's graph; a different board has not.
    std::set<std::string> graphs;
    for (int level = 1; level <= catalogue.getCount(); ++level)
        graphs.insert(graph(level));
    EXPECT_GT(graphs.size(), 200u) << "the catalogue's boards are mostly different puzzles";
    const LevelRow row = LevelRow::fromPattern(*catalogue.getData(237));
    LevelRow turned = row;
    for (int& code : turned.codes)
        code = code / 100 * 100 + (code % 10) * 10 + 4 - code / 10 % 10;
    EXPECT_EQ(graphOf(turned), graph(237));
}

TEST(DailyPuzzle, ElevenHundredDaysRepeatNoLevelAndNoOtherDay)
{
    PuzzleMaker::prepare();
#ifdef MIRROWEND_SANITIZED
    const int64_t count = 150;
#else
    const int64_t count = 1100;
#endif
    // From the day this was written, the three years the table of repeats covers.
    const int64_t first = 20822;
    ASSERT_LE(first + count, DailyPuzzle::kFirstDay + DailyPuzzle::kCoveredDays);
    std::vector<LevelRow> rows(static_cast<size_t>(count));
    std::vector<std::string> errors(static_cast<size_t>(count));
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < rows.size(); i = next++)
            DailyPuzzle::make(first + static_cast<int64_t>(i), PatternManager::kDailyLevel, &rows[i], nullptr,
                              &errors[i]);
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < 3; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();

    std::set<std::string> levels;
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    for (int level = 1; level <= catalogue.getCount(); ++level) {
        const LevelBoard board(*catalogue.getData(level));
        levels.insert(BoardShape::canonical(board));
        levels.insert(TileGraph::canonical(board));
    }
    EndlessLevels endless;
    for (int level = EndlessLevels::kFirstLevel; level < EndlessLevels::kFirstLevel + 30; ++level) {
        LevelRow row;
        std::string error;
        ASSERT_TRUE(endless.make(level, &row, &error)) << error;
        levels.insert(graphOf(row));
    }
    std::map<std::string, int64_t> days;
    int repeats = 0;
    for (int64_t i = 0; i < count; ++i) {
        const std::string date = DailyPuzzle::formatDate(first + i);
        const LevelRow& row = rows[static_cast<size_t>(i)];
        ASSERT_EQ(errors[static_cast<size_t>(i)], "") << date;
        const LevelBoard board(*row.makePattern());
        const std::string shape = BoardShape::canonical(board);
        const std::string graph = TileGraph::canonical(board);
        if (levels.count(shape) || levels.count(graph)) {
            ++repeats;
            ADD_FAILURE() << date << " repeats a level";
        }
        for (const std::string& key : {shape, graph})
            if (auto [at, fresh] = days.emplace(key, first + i); !fresh && at->second != first + i) {
                ++repeats;
                ADD_FAILURE() << date << " repeats " << DailyPuzzle::formatDate(at->second);
            }
    }
    EXPECT_EQ(repeats, 0);
    // A pure function of the date: made again, the same board, with exactly one solution.
    for (int64_t i : {int64_t{0}, count / 2, count - 1}) {
        LevelRow again;
        std::string error;
        ASSERT_TRUE(DailyPuzzle::make(first + i, PatternManager::kDailyLevel, &again, nullptr, &error));
        EXPECT_EQ(again.toLine(), rows[static_cast<size_t>(i)].toLine());
        const LevelSolver::Result solved = again.solve(2, 2000000);
        EXPECT_TRUE(solved.complete);
        EXPECT_EQ(solved.solutions, 1);
    }
}
