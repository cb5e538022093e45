#include "puzzles/pentomino/PentominoSolver.h"
#include "tools/datapack/PentominoFigures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Finding one covering of a shipped figure, as the pack builder and checker do for each: the
// solver set up from the figure's grid and searched to its first covering.
void BM_SolveFigure(benchmark::State& state, const PentominoGrid& grid) {
    int64_t nodes = 0;
    for (auto _ : state) {
        PentominoSolver solver(grid);
        PentominoSolution solution{};
        benchmark::DoNotOptimize(solver.Solve(solution));
        nodes = solver.Nodes();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

// Every covering of the 6 x 10 rectangle (9356), the complete search the tests rely on.
void BM_CountSixByTen(benchmark::State& state) {
    PentominoGrid grid{};
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t column = 0; column < 10; ++column)
            grid[static_cast<size_t>(row * PM_GRID_SIZE + column)] = 1;
    for (auto _ : state) {
        PentominoSolver solver(grid);
        benchmark::DoNotOptimize(solver.Count());
    }
}
BENCHMARK(BM_CountSixByTen)->Unit(benchmark::kMillisecond);

// One benchmark per shipped figure, named after it.
const bool registered = [] {
    static std::vector<PentominoDrawing> drawings;
    std::string error;
    if (!ReadPentominoFigureArt(PENTOMINO_FIGURE_ART, drawings, error)) {
        std::fprintf(stderr, "figures: %s\n", error.c_str());
        return false;
    }
    for (const PentominoDrawing& d : drawings)
        benchmark::RegisterBenchmark(("BM_SolveFigure/" + d.name).c_str(), BM_SolveFigure, d.grid)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
