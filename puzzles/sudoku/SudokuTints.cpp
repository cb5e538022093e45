/*
 * Works out what the board tints around a selected cell, and which digits have been placed nine or
 * more times, each with a single pass over the 81 cells.
 */
#include "puzzles/sudoku/SudokuTints.h"

SudokuTints SudokuTints::Of(const SudokuCells& cells, int32_t selected) {
    SudokuTints tints;
    if (selected < 0 || selected >= 81)
        return tints;
    const int8_t d = cells[static_cast<size_t>(selected)].digit;
    if (d >= 1 && d <= 9) {
        tints.digit = d;
        for (size_t k = 0; k < 81; ++k) {
            const SudokuCell& c = cells[k];
            if (c.digit == d)
                tints.same.set(k);
            else if (c.digit == 0 && c.marks[static_cast<size_t>(d - 1)] > 0)
                tints.sameMarks.set(k);
        }
        return tints;
    }
    const int32_t row = selected / 9;
    const int32_t column = selected % 9;
    // This is the index of the box's top-left cell. For selected 50 (row 5, column 5) it is
    // 5/3*3*9 + 5/3*3 = 27 + 3 = 30, and i/3*9 + i%3 then walks 30, 31, 32, 39, 40, 41, 48, 49,
    // 50.
    const int32_t box = row / 3 * 3 * 9 + column / 3 * 3;
    for (int32_t i = 0; i < 9; ++i) {
        tints.area.set(static_cast<size_t>(row * 9 + i));
        tints.area.set(static_cast<size_t>(i * 9 + column));
        tints.area.set(static_cast<size_t>(box + i / 3 * 9 + i % 3));
    }
    return tints;
}

uint16_t UsedUpDigits(const SudokuCells& cells) {
    // Indexed by the digit itself, so slot 0 stays unused; a digit outside 1-9 is not counted.
    int32_t count[10] = {};
    for (const SudokuCell& c : cells) {
        if (c.digit >= 1 && c.digit <= 9)
            ++count[c.digit];
    }
    uint16_t used = 0;
    for (int32_t d = 1; d <= 9; ++d) {
        if (count[d] >= 9)
            used = static_cast<uint16_t>(used | (1u << (d - 1)));
    }
    return used;
}
