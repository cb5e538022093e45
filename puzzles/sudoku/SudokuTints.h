#pragma once

#include "puzzles/sudoku/SudokuCell.h"

#include <bitset>
#include <cstdint>

// What the board tints around the selected cell. A cell holding a digit draws attention to every
// cell that holds the same digit, givens and the player's alike, and to the live pencil marks of
// that digit; an empty cell lights its row, column and box, the cells that constrain it.
struct SudokuTints {
    // The selected cell's digit, 0 when it is empty or nothing is selected.
    int32_t digit = 0;
    // Cells holding digit.
    std::bitset<81> same;
    // Empty cells whose mark of digit is set (a crossed-out mark is ruled out and stays plain).
    std::bitset<81> sameMarks;
    // The row, column and box of an empty selected cell, the cell included.
    std::bitset<81> area;

    // The tints for the selected cell (-1 or out of range: none).
    [[nodiscard]] static SudokuTints Of(const SudokuCells& cells, int32_t selected);
    [[nodiscard]] bool Empty() const { return same.none() && sameMarks.none() && area.none(); }
};

// The digits placed nine times or more on the board, right or wrong: bit d - 1 for digit d.
// Nothing is left to place of such a digit.
[[nodiscard]] uint16_t UsedUpDigits(const SudokuCells& cells);
