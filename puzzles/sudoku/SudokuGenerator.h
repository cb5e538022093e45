#pragma once

#include "puzzles/sudoku/SudokuGrader.h"
#include "puzzles/sudoku/SudokuSolver.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Makes the puzzle files of the data pack. Each difficulty has its own fixed seed and its own
// generator state, so the files are the same bytes on every build and the first n records do not
// depend on how many are asked for.
class SudokuGenerator {
public:
    struct Puzzle {
        SudokuDigits solution{};
        SudokuDigits givens{};
        SudokuGrader::Technique hardest = SudokuGrader::Technique::None;
    };

    explicit SudokuGenerator(int32_t difficulty);

    // The next puzzle whose grade is exactly the difficulty and whose givens have one solution.
    Puzzle Next();
    // How many candidate puzzles were built and thrown away so far (for the benchmark).
    [[nodiscard]] int64_t Rejected() const { return rejected; }

    // The file of count puzzles: one 202-byte record each (solution lines, empty line, mask lines,
    // empty line, all with CR LF).
    static std::vector<uint8_t> FileBytes(int32_t difficulty, int32_t count);
    // Appends one record.
    static void AppendRecord(std::vector<uint8_t>& out, const Puzzle& p);
    // Checks a puzzle file of the difficulty as the pack must hold it: whole records with CR LF
    // line ends, a valid solution, a 0/1 mask, exactly one solution for the givens and the
    // difficulty's grade. On failure error names the first bad record and why.
    static bool CheckFile(int32_t difficulty, std::span<const uint8_t> bytes, std::string& error);

private:
    uint32_t Below(uint32_t n);
    SudokuDigits RandomGrid();

    int32_t difficulty;
    uint64_t state;
    int64_t rejected = 0;
};
