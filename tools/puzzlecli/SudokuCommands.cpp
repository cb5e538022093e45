/*
 * Registers four Sudoku commands for the tool. sudoku-pick loads one puzzle file into slot 0 of a
 * SudokuPuzzleStore, seeds the shared Random generator with the given value, picks a puzzle and
 * prints its solution and mask grids. The other three read puzzles from stdin through EachPuzzle,
 * which cleans and parses each line and hands every valid puzzle to a per-command lambda. solve
 * and hint both ask the solver for at most two solutions; grade asks SudokuGrader.
 */
#include "engine/core/Random.h"
#include "puzzles/sudoku/SudokuGrader.h"
#include "puzzles/sudoku/SudokuHint.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSolver.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Loads PATH as the easy puzzle file, seeds the shared generator and prints the picked puzzle.
int RunPick(Tool::Args args) {
    std::string seedText;
    std::string path;
    long long seed = 0;
    if (!Tool::Option(args, "--seed", seedText) || !Tool::Option(args, "--file", path))
        return Tool::Fail("usage: sudoku-pick --seed S --file PATH");
    // The range check makes the uint32_t cast below lossless: 4294967295 passes, while 4294967296
    // and -1 are rejected.
    if (!Tool::ParseInt(seedText, seed) || seed < 0 || seed > 0xFFFFFFFFLL)
        return Tool::Fail("--seed must be 0-4294967295");
    std::vector<uint8_t> bytes;
    if (!Tool::ReadHostFile(path, bytes))
        return Tool::Fail("cannot read " + path);
    SudokuPuzzleStore store;
    (void)store.LoadPuzzleBytes(0, bytes);
    Random::Seed(static_cast<uint32_t>(seed));
    SudokuGrid solution{};
    SudokuGrid mask{};
    if (!store.PickPuzzle(0, solution, mask))
        return Tool::Fail("no valid puzzle in " + path);
    for (const SudokuGrid* g : {&solution, &mask}) {
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c)
                std::printf("%d", static_cast<int>((*g)[static_cast<size_t>(r * 9 + c)]));
            std::printf("\n");
        }
    }
    return 0;
}

// Runs answer on every non-empty line of stdin; a line that is not a puzzle prints "invalid" and
// makes the exit status 1.
template <typename Answer>
int EachPuzzle(Answer&& answer) {
    std::string line;
    int status = 0;
    while (std::getline(std::cin, line)) {
        // Dropping a trailing carriage return lets files with CRLF line endings parse like LF
        // ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        SudokuDigits p{};
        if (!SudokuSolver::ParseLine(line, p)) {
            std::printf("invalid\n");
            // Once set, status stays 1, but later lines are still answered.
            status = 1;
            continue;
        }
        answer(p);
    }
    return status;
}

int RunSolve(Tool::Args) {
    return EachPuzzle([](const SudokuDigits& p) {
        SudokuDigits s{};
        // A limit of 2 is enough to tell a unique solution from several; only when n is 1 is s
        // printed as the answer.
        int32_t n = SudokuSolver::CountSolutions(p, 2, &s);
        if (n == 0) {
            std::printf("none\n");
        } else if (n > 1) {
            std::printf("multiple\n");
        } else {
            for (uint8_t d : s)
                std::printf("%d", d);
            std::printf("\n");
        }
    });
}

int RunGrade(Tool::Args) {
    return EachPuzzle([](const SudokuDigits& p) {
        SudokuGrader::Result r = SudokuGrader::Grade(p);
        // An unrated puzzle prints the word instead of a level, still followed by the hardest
        // technique found.
        if (r.level == SudokuGrader::UNRATED)
            std::printf("unrated %s\n", SudokuGrader::NameOf(r.hardest));
        else
            std::printf("%d %s\n", r.level, SudokuGrader::NameOf(r.hardest));
    });
}

// The play screen's "next step" help for a position: the hint's text and the cell it points at.
// The solution comes from the solver, so a digit no solution has is called wrong.
int RunHint(Tool::Args) {
    return EachPuzzle([](const SudokuDigits& p) {
        SudokuDigits solution{};
        // Unless the position has exactly one solution, the hint gets a value-initialized grid
        // rather than one of several solutions.
        if (SudokuSolver::CountSolutions(p, 2, &solution) != 1)
            solution = SudokuDigits{};
        const SudokuHint hint = FindSudokuHint(p, solution);
        if (hint.cell >= 0)
            std::printf("r%dc%d %s\n", hint.cell / 9 + 1, hint.cell % 9 + 1, hint.text.c_str());
        else
            std::printf("- %s\n", hint.text.c_str());
    });
}

const Tool::Command pick{"sudoku-pick", "--seed S --file PATH",
                         "pick a puzzle from a Sudoku file: 9 solution rows, then 9 mask rows",
                         RunPick};
const Tool::Command solve{"sudoku-solve", "< PUZZLES",
                          "solve 81-character puzzles from stdin: solution, none or multiple",
                          RunSolve};
const Tool::Command grade{
    "sudoku-grade", "< PUZZLES",
    "grade 81-character puzzles from stdin: level 0-3 or unrated, and the hardest technique",
    RunGrade};
const Tool::Command hint{"sudoku-hint", "< PUZZLES",
                         "the easiest next step of 81-character positions from stdin, in words",
                         RunHint};

} // namespace
