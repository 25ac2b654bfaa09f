// Generation time of the boards made on the device, per family, size and band: each iteration makes
// the board of the next seed, and the counters give the median and the 95th percentile over them;
// the day's puzzles likewise, one weekday at a time.
#include "generator/DailyPuzzle.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"
#include "levels/PuzzleFamily.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// The distribution of one benchmark's board times, and the boards that could not be made.
void reportTimes(benchmark::State& state, std::vector<double> times, int failed)
{
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
        state.counters["max_ms"] = times.back();
    }
    state.counters["failed"] = failed;
}

void BM_Generate(benchmark::State& state)
{
    PuzzleRequest request;
    PuzzleMaker::getOffer(static_cast<int>(state.range(0)), &request);
    state.SetLabel(std::string(PuzzleMaker::getFamily(request.family).getName()) + " " +
                   std::to_string(request.size) + "x" + std::to_string(request.size) + " band " +
                   std::to_string(request.band));
    std::vector<double> times;
    int failed = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        request.seed = seed++;
        LevelRow row;
        const auto start = std::chrono::steady_clock::now();
        if (!PuzzleMaker::make(request, 1, &row, nullptr)) ++failed;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportTimes(state, std::move(times), failed);
}

// The day's puzzle of one weekday (0 Monday) over 63 weeks from 2027-01-04, all three families in
// turn: what the week's plan costs on that day.
void BM_GenerateDaily(benchmark::State& state)
{
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const int weekday = static_cast<int>(state.range(0));
    state.SetLabel(kDays[weekday]);
    PuzzleMaker::prepare();
    std::vector<double> times;
    int failed = 0;
    int64_t day = DailyPuzzle::dayFromDate(2027, 1, 4) + weekday;
    for (auto _ : state) {
        LevelRow row;
        const auto start = std::chrono::steady_clock::now();
        if (!DailyPuzzle::make(day, PatternManager::kDailyLevel, &row, nullptr, nullptr)) ++failed;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        day += 7;
    }
    reportTimes(state, std::move(times), failed);
}

void registerGeneration()
{
    for (int weekday = 0; weekday < 7; ++weekday)
        benchmark::RegisterBenchmark("BM_GenerateDaily", BM_GenerateDaily)
            ->Arg(weekday)
            ->Iterations(63)
            ->Unit(benchmark::kMillisecond);
    for (int offer = 0; offer < PuzzleMaker::getOfferCount(); ++offer)
        benchmark::RegisterBenchmark("BM_Generate", BM_Generate)
            ->Arg(offer)
            ->Iterations(40)
            ->Unit(benchmark::kMillisecond);
}

const bool registered = (registerGeneration(), true);

} // namespace
