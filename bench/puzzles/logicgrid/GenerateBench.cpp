#include "engine/core/Random.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// The player waits for a new puzzle, so the tail matters more than the mean: each run generates
// one puzzle per seed and reports the median, 95th percentile and maximum time of a single
// generation, with what the slowest one cost (solutions drawn, clues added).
void BM_Generate(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const auto seeds = static_cast<uint32_t>(state.range(1));
    std::vector<double> ms;
    double attempts = 0;
    double cluesAdded = 0;
    double slowestAttempts = 0;
    double slowestClues = 0;
    int32_t mostAttempts = 0;
    for (auto _ : state) {
        ms.clear();
        attempts = 0;
        cluesAdded = 0;
        double slowest = -1;
        mostAttempts = 0;
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            Random::Seed(seed);
            auto start = std::chrono::steady_clock::now();
            LogicGridPuzzle puzzle(n);
            auto stop = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(puzzle.GetClues().size());
            double t = std::chrono::duration<double, std::milli>(stop - start).count();
            ms.push_back(t);
            const auto& stats = puzzle.GetGenerationStats();
            attempts += stats.attempts;
            cluesAdded += stats.cluesAdded;
            mostAttempts = std::max(mostAttempts, stats.attempts);
            if (t > slowest) {
                slowest = t;
                slowestAttempts = stats.attempts;
                slowestClues = stats.cluesAdded;
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        auto i = static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
        return ms[i];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = ms.back();
    state.counters["mean_attempts"] = attempts / static_cast<double>(seeds);
    state.counters["max_attempts"] = mostAttempts;
    state.counters["mean_clues_added"] = cluesAdded / static_cast<double>(seeds);
    state.counters["slowest_attempts"] = slowestAttempts;
    state.counters["slowest_clues_added"] = slowestClues;
}

BENCHMARK(BM_Generate)
    ->ArgsProduct({{4, 5, 6}, {1000}})
    ->ArgNames({"N", "seeds"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
