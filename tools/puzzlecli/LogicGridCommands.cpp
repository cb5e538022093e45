/*
 * Two commands for logic grid puzzles. logicgrid seeds the random generator, builds a puzzle of
 * the given size and prints its solution rows, an empty line and its clue texts. logicgrid-solve
 * reads clue texts from standard input, one per line, and reports whether deduction alone solves
 * them, printing the grid as far as it was determined. Rows of the first command's output are
 * skipped on input, so that output can be piped straight into the second.
 */
#include "engine/core/Random.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using Tool::Args;

// n is written only on success; a missing, non-numeric or out-of-range value gives false, with the
// range taken from MinSize and MaxSize.
bool ReadSize(Args args, int32_t& n) {
    std::string text;
    long long value = 0;
    if (!Tool::Option(args, "--size", text) || !Tool::ParseInt(text, value) ||
        value < LogicGridPuzzle::MinSize || value > LogicGridPuzzle::MaxSize)
        return false;
    n = static_cast<int32_t>(value);
    return true;
}

// Rows of values, columns separated by single spaces; a cell not (yet) determined prints as '.'.
void PrintGrid(int32_t n, auto&& valueAt) {
    for (int32_t r = 0; r < n; ++r) {
        std::string line;
        for (int32_t c = 0; c < n; ++c) {
            if (c > 0)
                line += ' ';
            int32_t v = valueAt(r, c);
            // Each value prints as the single character '0' + v, so it must stay below 10; zero or
            // below shows as '.'.
            line += v > 0 ? static_cast<char>('0' + v) : '.';
        }
        std::printf("%s\n", line.c_str());
    }
}

int RunGenerate(Args args) {
    std::string seedText;
    long long seed = 0;
    // The seed must fit a uint32_t, 0..4294967295, as it is narrowed for Random::Seed.
    if (!Tool::Option(args, "--seed", seedText) || !Tool::ParseInt(seedText, seed) || seed < 0 ||
        seed > 0xFFFFFFFFLL)
        return Tool::Fail("logicgrid: --seed needs a number 0..4294967295");
    int32_t n = 0;
    if (!ReadSize(args, n))
        return Tool::Fail("logicgrid: --size needs a number 3..6");
    Random::Seed(static_cast<uint32_t>(seed));
    LogicGridPuzzle puzzle(n);
    const LogicGridSolution& solution = puzzle.GetSolution();
    PrintGrid(n, [&](int32_t r, int32_t c) { return solution.At(r, c); });
    std::printf("\n");
    for (const auto& clue : puzzle.GetClues())
        std::printf("%s\n", clue->GetText().ToUtf8().c_str());
    return 0;
}

// Lines made only of digits and spaces are the solution rows of `logicgrid` output; skipping
// them lets that output be piped straight in.
bool IsGridLine(const std::string& line) {
    // An empty line matches too, so the blank line between solution and clues is skipped with the
    // rows; '\r' is allowed so CRLF rows match as well.
    return line.find_first_not_of("0123456789 \r") == std::string::npos;
}

int RunSolve(Args args) {
    int32_t n = 0;
    if (!ReadSize(args, n))
        return Tool::Fail("logicgrid-solve: --size needs a number 3..6");
    LogicGridPuzzle::ClueList clues;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (IsGridLine(line))
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        String text = String::FromUtf8(line);
        // The first line that is not a clue of a size-n puzzle ends the command with its line
        // number.
        std::unique_ptr<Rule> clue = Rule::Parse(text.View(), n);
        if (!clue)
            return Tool::Fail("logicgrid-solve: line " + std::to_string(lineNumber) +
                              ": not a clue of a size " + std::to_string(n) + " puzzle: " + line);
        clues.push_back(std::move(clue));
    }
    // view borrows the rules that clues owns, and clues outlives every use of it.
    std::vector<const Rule*> view;
    for (const auto& clue : clues)
        view.push_back(clue.get());
    CandidateCube cube(n);
    bool solvable = LogicGridPuzzle::IsSolvable(n, view, &cube);
    std::printf("%s\n", solvable ? "solvable" : "not solvable");
    PrintGrid(n, [&](int32_t r, int32_t c) {
        // The cube is asked column first, (c, r), while the printer walks row r and column c.
        return cube.IsDetermined(c, r) ? cube.DeterminedValue(c, r) : 0;
    });
    // The exit code is 0 whether or not the clues solve the puzzle; the answer is only in the
    // printed text.
    return 0;
}

const Tool::Command generate{"logicgrid", "--seed S --size N",
                             "seed the generator with S, generate a logic grid puzzle of size N "
                             "(3-6) and print its solution rows, an empty line and its clues",
                             RunGenerate};
const Tool::Command solve{"logicgrid-solve", "--size N < CLUES",
                          "read clue texts (one per line) and print whether deduction alone "
                          "solves them, then the determined grid ('.' = open)",
                          RunSolve};

} // namespace
