// The days' boards made in parallel, then compared in date order.
#include "tools/levelgen/DailySurvey.h"

#include "generator/BoardShape.h"
#include "generator/DailyPuzzle.h"
#include "generator/PuzzleMaker.h"
#include "generator/TileGraph.h"
#include "levels/LevelBoard.h"
#include "levels/PatternManager.h"

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>

// Builds a run of daily boards on several threads, then compares them one by one in date order.
// The constructor fills days_ through makeDay, which stores each board's canonical shape and tile
// graph, and it joins its workers before it returns. resolveRepeats and count compare those stored
// strings. resolveRepeats rewrites the days it moves, so a count made after it sees the new
// boards.
DailySurvey::DailySurvey(int64_t first, int64_t count, bool ignoreTable, int threads)
{
    PuzzleMaker::prepare();
    days_.resize(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        days_[static_cast<size_t>(i)].day = first + i;
    // Shared counter that hands out the days. The increment is atomic, so each index goes to one
    // worker and makeDay can write its element without a lock. days_ has its full size by now and
    // must not be resized while the workers run.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < days_.size(); i = next++)
            makeDay(&days_[i], ignoreTable ? 0 : DailyPuzzle::getFirstAttempt(days_[i].day));
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool, and 1 or
    // less does everything here.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

void DailySurvey::makeDay(Day* day, int attempt) const
{
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    day->made = DailyPuzzle::makeFrom(day->day, attempt, PatternManager::kDailyLevel, &day->row,
                                      &day->request, &day->attempt, &error);
    // Taken before the early return, so a failed day has its time as well; the canonical forms
    // below are not part of it.
    day->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!day->made) return;
    const LevelBoard board(*day->row.makePattern());
    day->shape = BoardShape::canonical(board);
    day->graph = TileGraph::canonical(board);
}

std::vector<std::pair<int64_t, int>> DailySurvey::resolveRepeats()
{
    std::vector<std::pair<int64_t, int>> moved;
    std::set<std::string> seen;
    for (Day& day : days_) {
        int tries = 0;
        // Each remake goes on from the try after the last one used. The counter allows at most 49
        // remakes, after which the day keeps its last board even if that is a repeat.
        while (day.made && (seen.count(day.shape) || seen.count(day.graph)) && ++tries < 50)
            makeDay(&day, day.attempt + 1);
        if (tries > 0) moved.emplace_back(day.day, day.attempt);
        seen.insert(day.shape);
        seen.insert(day.graph);
    }
    return moved;
}

DailySurvey::Counts DailySurvey::count(const std::vector<LevelRow>& endless, std::FILE* log) const
{
    Counts counts;
    std::set<std::string> catalogueShapes;
    std::set<std::string> catalogueGraphs;
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    for (int level = 1; level <= catalogue.getCount(); ++level) {
        const LevelBoard board(*catalogue.getData(level));
        catalogueShapes.insert(BoardShape::canonical(board));
        catalogueGraphs.insert(TileGraph::canonical(board));
    }
    std::set<std::string> endlessGraphs;
    for (const LevelRow& row : endless)
        endlessGraphs.insert(TileGraph::canonical(LevelBoard(*row.makePattern())));
    std::map<std::string, int64_t> shapes;
    std::map<std::string, int64_t> graphs;
    for (const Day& day : days_) {
        const std::string date = DailyPuzzle::formatDate(day.day);
        if (!day.made) {
            std::fprintf(log, "%s: no board could be made\n", date.c_str());
            ++counts.notMade;
            continue;
        }
        auto fault = [&](int* counter, const std::string& what) {
            ++*counter;
            std::fprintf(log, "%s repeats %s\n", date.c_str(), what.c_str());
        };
        if (catalogueShapes.count(day.shape)) fault(&counts.catalogueShape, "a catalogue level");
        if (catalogueGraphs.count(day.graph)) fault(&counts.catalogueGraph, "a catalogue level's tile graph");
        if (endlessGraphs.count(day.graph)) fault(&counts.endless, "an endless level");
        // emplace keeps the first day of a shape: with one shape on days 1, 2 and 3 the counter
        // rises by two, and both lines name day 1.
        if (auto [at, fresh] = shapes.emplace(day.shape, day.day); !fresh)
            fault(&counts.dayShape, DailyPuzzle::formatDate(at->second));
        if (auto [at, fresh] = graphs.emplace(day.graph, day.day); !fresh)
            fault(&counts.dayGraph, DailyPuzzle::formatDate(at->second) + "'s tile graph");
    }
    return counts;
}
