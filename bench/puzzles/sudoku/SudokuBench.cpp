/*
 * Benchmarks the sudoku solver, the human-style grader and the generator. Each benchmark parses
 * the fixed puzzle list with HardSet before its timed loop, so parsing is not measured. The solver
 * and grader benchmarks run the whole set once per iteration and report a puzzles-per-second rate.
 * The generator benchmark runs once for each difficulty 0 to 3 and reports how many candidates
 * were rejected for each accepted record.
 */
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/sudoku/SudokuGrader.h"
#include "puzzles/sudoku/SudokuSolver.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace {

// Hard puzzles for backtracking solvers (17-clue and "hardest" collections), each with exactly
// one solution.
constexpr std::string_view HARD[] = {
    "800000000003600000070090200050007000000045700000100030001000068008500010090000400",
    "000000010400000000020000000000050407008000300001090000300400200050100000000806000",
    "100007090030020008009600500005300900010080002600004000300000010040000007007000300",
    "000000039000001005003050800008090006070002000100400000009080050020000600400700000",
    "600008940900006100070040000200610000000000200089002000000060005000000030800001600",
    "052400000000070100000000000000802000300000600090500000106030000000000089700000000",
    "000000012000035000000600070700000300000400800100000000000120000080000040050000600",
    "000000012003600000000007000410020000000500300700000600280000040000300500000000000",
    "100000002090400050006000700050903000000070000000850040700000600030009080002000001",
};

// A line that ParseLine rejects is dropped without a message, so the set can be shorter than HARD
// and the benchmarks then time fewer puzzles.
std::vector<SudokuDigits> HardSet() {
    std::vector<SudokuDigits> set;
    for (std::string_view line : HARD) {
        SudokuDigits p{};
        if (SudokuSolver::ParseLine(line, p))
            set.push_back(p);
    }
    return set;
}

// Exact solver proving uniqueness (stops at a second solution) on the hard set.
void BM_SolverHardSet(benchmark::State& state) {
    std::vector<SudokuDigits> set = HardSet();
    int64_t solved = 0;
    for (auto _ : state) {
        for (const SudokuDigits& p : set) {
            SudokuDigits s{};
            // A limit of 2 lets the solver stop as soon as it finds a second solution. With a
            // unique puzzle it still has to search the whole tree to prove that no second solution
            // exists.
            benchmark::DoNotOptimize(SudokuSolver::CountSolutions(p, 2, &s));
            ++solved;
        }
    }
    // kIsRate divides the total by the elapsed time, so the counter is puzzles per second across
    // all iterations, not per iteration.
    state.counters["puzzles_per_s"] =
        benchmark::Counter(static_cast<double>(solved), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverHardSet)->Unit(benchmark::kMillisecond);

// The human-style grader on the same set (most of these end unrated after forcing chains).
void BM_GraderHardSet(benchmark::State& state) {
    std::vector<SudokuDigits> set = HardSet();
    int64_t graded = 0;
    for (auto _ : state) {
        for (const SudokuDigits& p : set) {
            // Only the level is kept alive, so the whole grading call has to run for it to be
            // produced.
            benchmark::DoNotOptimize(SudokuGrader::Grade(p).level);
            ++graded;
        }
    }
    state.counters["puzzles_per_s"] =
        benchmark::Counter(static_cast<double>(graded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GraderHardSet)->Unit(benchmark::kMillisecond);

// Generator time per accepted record of one difficulty (rejected candidates included).
void BM_GeneratorPerRecord(benchmark::State& state) {
    // range(0) is the DenseRange argument, one run each for 0, 1, 2 and 3.
    auto difficulty = static_cast<int32_t>(state.range(0));
    SudokuGenerator gen(difficulty);
    int64_t records = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen.Next());
        ++records;
    }
    // Divides the generator's Rejected() count by the records produced. The guard gives a divisor
    // of 1 when no iteration ran.
    state.counters["rejected_per_record"] = benchmark::Counter(
        static_cast<double>(gen.Rejected()) / static_cast<double>(records > 0 ? records : 1));
}
// Iterations(40) fixes the count, so every difficulty produces exactly 40 records however slow it
// is.
BENCHMARK(BM_GeneratorPerRecord)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
