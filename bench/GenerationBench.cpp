// Generation time of the boards made on the device, per family, size and band: each iteration makes
// the board of the next seed, and the counters give the median and the 95th percentile over them.
#include "generator/PuzzleMaker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void BM_Generate(benchmark::State& state)
{
    PuzzleRequest request;
    PuzzleMaker::getOffer(static_cast<int>(state.range(0)), &request);
    state.SetLabel(std::string(request.family == 0   ? "Black"
                               : request.family == 1 ? "Numberlink"
                                                     : "Varavave") +
                   " " + std::to_string(request.size) + "x" + std::to_string(request.size) + " band " +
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
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
        state.counters["max_ms"] = times.back();
    }
    state.counters["failed"] = failed;
}

void registerGeneration()
{
    for (int offer = 0; offer < PuzzleMaker::getOfferCount(); ++offer)
        benchmark::RegisterBenchmark("BM_Generate", BM_Generate)
            ->Arg(offer)
            ->Iterations(40)
            ->Unit(benchmark::kMillisecond);
}

const bool registered = (registerGeneration(), true);

} // namespace
