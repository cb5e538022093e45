#pragma once

#include "engine/core/Array.h"

#include "engine/io/Stream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class FileSystem;

// A grid record: 81 values in row-major order (index = row * 9 + column).
using SudokuGrid = std::array<int32_t, 81>;

// The puzzles of the four difficulties (0 easy ... 3 expert): for each, the solution grids and,
// parallel to them, the given-masks (1 = the cell is given).
class SudokuPuzzleStore {
public:
    static constexpr int32_t DIFFICULTIES = 4;
    // One record of a puzzle file: a solution block and a mask block of nine 11-byte lines each,
    // each block followed by an empty CR LF line.
    static constexpr size_t RECORD_BYTES = 202;

    // The file of each difficulty, as looked up in the program's file tree.
    static const char16_t* PuzzlePath(int32_t difficulty);

    // Empties the difficulty's arrays and reads every record of the stream into them; the stream
    // is closed and freed at the end. False (arrays empty) without a stream or for a difficulty
    // outside 0-3.
    bool LoadPuzzleFile(int32_t difficulty, std::unique_ptr<IO::Stream> stream);
    // Looks the four files up below the root of the file tree and loads them in the order 0-3;
    // a missing file leaves its difficulty without puzzles.
    void LoadPuzzleFiles(FileSystem& files);
    // The same over bytes already in memory: invalid records are dropped, a record cut short by
    // the end of the data is dropped.
    bool LoadPuzzleBytes(int32_t difficulty, std::span<const uint8_t> bytes);

    // Picks a random puzzle of the difficulty with the shared generator and disguises it by ten
    // random digit exchanges. False (outputs untouched) for a difficulty above 3 or without
    // puzzles.
    bool PickPuzzle(int32_t difficulty, SudokuGrid& solution, SudokuGrid& mask) const;

    void ClearStore();

    [[nodiscard]] int32_t Count(int32_t difficulty) const;
    [[nodiscard]] const SudokuGrid& Solution(int32_t difficulty, int32_t index) const;
    [[nodiscard]] const SudokuGrid& Mask(int32_t difficulty, int32_t index) const;

    // True when every row, column and box of the grid holds each digit 1-9 exactly once.
    [[nodiscard]] static bool IsValidSolution(const SudokuGrid& grid);

private:
    std::array<Array<SudokuGrid>, DIFFICULTIES> solutions;
    std::array<Array<SudokuGrid>, DIFFICULTIES> masks;
};
