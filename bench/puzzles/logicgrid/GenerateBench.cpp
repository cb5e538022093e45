#include "engine/core/Random.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

namespace {

// CPU time of this thread: on a shared machine the wall clock of one short generation is
// mostly other processes' time slices, so both are reported.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    auto i = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

// The player waits for a new puzzle, so the tail matters more than the mean: each run generates
// one puzzle per seed and reports the median, 95th percentile and maximum time of a single
// generation (wall clock and thread CPU time), with what the slowest one (by CPU time) cost:
// solutions drawn and clues added.
void BM_Generate(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const auto seeds = static_cast<uint32_t>(state.range(1));
    std::vector<double> ms;
    std::vector<double> cpuMs;
    double attempts = 0;
    double cluesAdded = 0;
    double slowestAttempts = 0;
    double slowestClues = 0;
    int32_t mostAttempts = 0;
    for (auto _ : state) {
        ms.clear();
        cpuMs.clear();
        attempts = 0;
        cluesAdded = 0;
        double slowest = -1;
        mostAttempts = 0;
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            Random::Seed(seed);
            double cpuStart = ThreadCpuMs();
            auto start = std::chrono::steady_clock::now();
            LogicGridPuzzle puzzle(n);
            auto stop = std::chrono::steady_clock::now();
            double cpu = ThreadCpuMs() - cpuStart;
            cpuMs.push_back(cpu);
            benchmark::DoNotOptimize(puzzle.GetClues().size());
            double t = std::chrono::duration<double, std::milli>(stop - start).count();
            ms.push_back(t);
            const auto& stats = puzzle.GetGenerationStats();
            attempts += stats.attempts;
            cluesAdded += stats.cluesAdded;
            mostAttempts = std::max(mostAttempts, stats.attempts);
            if (cpu > slowest) {
                slowest = cpu;
                slowestAttempts = stats.attempts;
                slowestClues = stats.cluesAdded;
            }
        }
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p95_ms"] = Percentile(ms, 0.95);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["cpu_median_ms"] = Percentile(cpuMs, 0.5);
    state.counters["cpu_p95_ms"] = Percentile(cpuMs, 0.95);
    state.counters["cpu_max_ms"] = Percentile(cpuMs, 1.0);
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

std::vector<const Rule*> View(const LogicGridPuzzle::ClueList& clues, size_t skip = SIZE_MAX) {
    std::vector<const Rule*> view;
    for (size_t i = 0; i < clues.size(); ++i) {
        if (i != skip)
            view.push_back(clues[i].get());
    }
    return view;
}

// The peer: the generator with none of the real one's shortcuts (every solvability test from
// fresh candidates, pruning restarted after every removal). It yields the same puzzles (the unit
// tests check that), so the two timings compare the same work done two ways.
size_t GenerateLiteral(int32_t n) {
    LogicGridSolution solution;
    LogicGridPuzzle::ClueList clues;
    for (;;) {
        clues.clear();
        solution = LogicGridSolution{};
        for (int32_t r = 0; r < n; ++r) {
            for (int32_t c = 0; c < n; ++c)
                solution.Set(r, c, c + 1);
            for (int i = 0; i < 30; ++i) {
                int32_t r1 = Random::Next();
                int32_t r2 = Random::Next();
                auto a = static_cast<int32_t>(r1 * n / 32768.0);
                auto b = static_cast<int32_t>(r2 * n / 32768.0);
                int32_t va = solution.At(r, a);
                solution.Set(r, a, solution.At(r, b));
                solution.Set(r, b, va);
            }
        }
        for (;;) {
            std::unique_ptr<Rule> clue = Rule::CreateRandom(solution, n);
            bool repeated = std::any_of(clues.begin(), clues.end(), [&](const auto& c) {
                return c->GetText() == clue->GetText();
            });
            if (repeated)
                continue;
            clues.push_back(std::move(clue));
            if (LogicGridPuzzle::IsSolvable(n, View(clues)))
                break;
        }
        bool removed = true;
        while (removed) {
            removed = false;
            for (size_t i = 0; i < clues.size(); ++i) {
                if (LogicGridPuzzle::IsSolvable(n, View(clues, i))) {
                    clues.erase(clues.begin() + static_cast<std::ptrdiff_t>(i));
                    removed = true;
                    break;
                }
            }
        }
        int32_t horizontal = 0;
        int32_t vertical = 0;
        for (const auto& clue : clues) {
            horizontal += clue->GetHintPanel() == 1 ? 1 : 0;
            vertical += clue->GetHintPanel() == 0 ? 1 : 0;
        }
        if (horizontal <= 20 && vertical <= 10)
            return clues.size();
    }
}

// The same seeds through the literal generator: median, 95th percentile and maximum CPU time.
void BM_GenerateLiteral(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const auto seeds = static_cast<uint32_t>(state.range(1));
    std::vector<double> cpuMs;
    for (auto _ : state) {
        cpuMs.clear();
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            Random::Seed(seed);
            double cpuStart = ThreadCpuMs();
            benchmark::DoNotOptimize(GenerateLiteral(n));
            cpuMs.push_back(ThreadCpuMs() - cpuStart);
        }
    }
    state.counters["cpu_median_ms"] = Percentile(cpuMs, 0.5);
    state.counters["cpu_p95_ms"] = Percentile(cpuMs, 0.95);
    state.counters["cpu_max_ms"] = Percentile(cpuMs, 1.0);
}

BENCHMARK(BM_GenerateLiteral)
    ->ArgsProduct({{4, 5, 6}, {200}})
    ->ArgNames({"N", "seeds"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
