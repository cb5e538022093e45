#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/TrigTables.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr bool AllStanding[10] = {true, true, true, true, true, true, true, true, true, true};

const TrigTables& Tables() {
    static const TrigTables trig = [] {
        TrigTables t;
        if (!t.Load(TrigTables::Generate()))
            std::abort();
        return t;
    }();
    return trig;
}

// One throw as the throw screen runs it: set-up, then the whole simulation.
int32_t RunThrow(CCalculateSystemStatus& sim, const ThrowParams& p) {
    sim.PrepareThrow(p, AllStanding);
    if (sim.BallArrivesOnDeck())
        sim.Simulate();
    return sim.KnockedDownCount();
}

// A straight pocket hit that knocks all ten down.
constexpr ThrowParams TypicalStrike{59.0f, 0.0f, 0.0f, 500.0f, 0.0f};

// The slowest strike in a grid of throws over the pocket (all ten pins set in motion). Found
// once by timing, so the benchmark follows the model if its costs shift.
ThrowParams WorstStrike() {
    static const ThrowParams worst = [] {
        CCalculateSystemStatus sim(Tables());
        ThrowParams slowest = TypicalStrike;
        double slowestTime = 0.0;
        for (float x0 = 40.0f; x0 <= 70.0f; x0 += 1.5f) {
            for (float vx0 : {-40.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 40.0f}) {
                for (float vy : {150.0f, 300.0f, 500.0f, 700.0f, 900.0f}) {
                    for (float ax : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
                        const ThrowParams p{x0, 0.0f, vx0, vy, ax};
                        if (RunThrow(sim, p) != 10)
                            continue;
                        const auto start = std::chrono::steady_clock::now();
                        for (int i = 0; i < 200; ++i)
                            benchmark::DoNotOptimize(RunThrow(sim, p));
                        const std::chrono::duration<double> took =
                            std::chrono::steady_clock::now() - start;
                        if (took.count() > slowestTime) {
                            slowestTime = took.count();
                            slowest = p;
                        }
                    }
                }
            }
        }
        return slowest;
    }();
    return worst;
}

void Report(benchmark::State& state, CCalculateSystemStatus& sim) {
    int32_t segments = 0;
    for (int32_t b = 0; b < CCalculateSystemStatus::BodyCount; ++b)
        segments += sim.Element(b).SegmentCount();
    state.counters["pins_down"] = sim.KnockedDownCount();
    state.counters["segments"] = segments;
}

void BM_SimulateTypicalStrike(benchmark::State& state) {
    CCalculateSystemStatus sim(Tables());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunThrow(sim, TypicalStrike));
    Report(state, sim);
}
BENCHMARK(BM_SimulateTypicalStrike);

void BM_SimulateWorstCase(benchmark::State& state) {
    const ThrowParams p = WorstStrike();
    CCalculateSystemStatus sim(Tables());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunThrow(sim, p));
    Report(state, sim);
    state.SetLabel("x0 " + std::to_string(p.x0) + " vx0 " + std::to_string(p.vx0) + " vy " +
                   std::to_string(p.vy) + " ax " + std::to_string(p.ax));
}
BENCHMARK(BM_SimulateWorstCase);

// The set-up alone, to separate it from the collision search.
void BM_PrepareThrowOnly(benchmark::State& state) {
    CCalculateSystemStatus sim(Tables());
    for (auto _ : state)
        benchmark::DoNotOptimize(sim.PrepareThrow(TypicalStrike, AllStanding));
}
BENCHMARK(BM_PrepareThrowOnly);

} // namespace
