#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/TrigTables.h"

#include <benchmark/benchmark.h>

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

// The worst case: among the strikes of a grid of throws over the pocket (all ten pins set in
// motion, so always 21 events), the one in which the ball itself strikes the most pins. The
// ball's events come early, while most pins are still at rest and have to be tested.
ThrowParams WorstStrike() {
    static const ThrowParams worst = [] {
        CCalculateSystemStatus sim(Tables());
        ThrowParams most = TypicalStrike;
        int32_t mostTests = 0;
        for (float x0 = 40.0f; x0 <= 70.0f; x0 += 1.5f) {
            for (float vx0 : {-40.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 40.0f}) {
                for (float vy : {150.0f, 300.0f, 500.0f, 700.0f, 900.0f}) {
                    for (float ax : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
                        const ThrowParams p{x0, 0.0f, vx0, vy, ax};
                        if (RunThrow(sim, p) != 10)
                            continue;
                        const int32_t tests = sim.Element(0).SegmentCount();
                        if (tests > mostTests) {
                            mostTests = tests;
                            most = p;
                        }
                    }
                }
            }
        }
        return most;
    }();
    return worst;
}

void Report(benchmark::State& state, CCalculateSystemStatus& sim) {
    int32_t segments = 0;
    for (int32_t b = 0; b < CCalculateSystemStatus::BodyCount; ++b)
        segments += sim.Element(b).SegmentCount();
    state.counters["pins_down"] = sim.KnockedDownCount();
    state.counters["segments"] = segments;
    state.counters["ball_contacts"] = sim.Element(0).SegmentCount() - 1;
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
