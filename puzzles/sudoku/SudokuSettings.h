#pragma once

#include "puzzles/sudoku/SudokuCell.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Solving statistics of one difficulty, in whole seconds. minimum 0 means no puzzle solved yet.
struct SudokuStats {
    uint32_t average = 0;
    uint32_t maximum = 0;
    uint32_t minimum = 0;
    uint32_t solvedCount = 0;

    bool operator==(const SudokuStats&) const = default;
};

// The first 1376 bytes of the puzzle program's settings record: the Sudoku in progress, its
// statistics and options. The four bytes at 1304 belong to Pentomino and are carried through
// untouched, so a round trip reproduces the block byte for byte.
struct SudokuSettings {
    static constexpr size_t BYTES = 1376;
    static constexpr int32_t USER_DIFFICULTY = 4;

    SudokuCells storedBoard{};          // offset 0
    int32_t difficulty = 0;             // 1296
    uint32_t elapsedSeconds = 0;        // 1300
    int32_t pentominoFigure = 0;        // 1304, not Sudoku's
    std::array<SudokuStats, 4> stats{}; // 1308
    uint8_t showCrossedNums = 0;        // 1372
    uint8_t pencilMode = 0;             // 1373
    uint8_t sound = 0;                  // 1374
    uint8_t reserved = 0;               // 1375, kept as read

    // An all-zero block: 81 locked empty cells, as a first start without saved settings.
    SudokuSettings();

    // Appends the 1376 bytes.
    void Encode(std::vector<uint8_t>& out) const;
    // Decodes 1376 bytes into a staging value and copies it into out only when the block is whole
    // and every cell holds values the rules can use (state 0-2, digit 0-9, each mark 0 or +/- its
    // digit). On failure out is unchanged.
    [[nodiscard]] static bool Decode(std::span<const uint8_t> bytes, SudokuSettings& out);

    // Clears the statistics of one difficulty (0-3); other values do nothing.
    void ResetStats(int32_t difficulty);

    bool operator==(const SudokuSettings&) const = default;
};
