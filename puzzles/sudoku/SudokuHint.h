#pragma once

#include "puzzles/sudoku/SudokuGrader.h"

#include <cstdint>
#include <string>
#include <vector>

// The "next step" help of the play screen: it tells the player the easiest deduction available
// now, in plain words, and which cells to look at. It never places a digit itself. A wrong digit
// on the board (one that differs from the solution) is pointed out instead, because no deduction
// can be trusted from a board that holds one.
struct SudokuHint {
    enum class Kind : uint8_t {
        Step,       // a deduction: cell can take digit
        WrongDigit, // cell holds a digit that is not the solution's
        Complete,   // the board is full
        Stuck,      // no technique the grader knows makes progress
    };
    Kind kind = Kind::Stuck;
    SudokuGrader::Technique technique = SudokuGrader::Technique::None;
    int32_t cell = -1;
    int32_t digit = 0;
    // The cells to highlight: the cell itself, then the unit of a hidden single or the cells the
    // eliminations work on.
    std::vector<int32_t> cells;
    std::string text;
};

// position: every digit on the board (givens and the player's), 0 for empty. solution: the
// puzzle's solution, or all 0 when it is not known (then no digit is called wrong, and a board
// whose digits contradict each other has no step).
SudokuHint FindSudokuHint(const SudokuDigits& position, const SudokuDigits& solution);
