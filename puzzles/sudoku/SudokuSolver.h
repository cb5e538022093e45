#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A puzzle or grid as 81 digits in row-major order, 0 for an empty cell.
using SudokuDigits = std::array<uint8_t, 81>;

// The exact solver: depth-first search over bit sets of the free digits of each row, column and
// box, always branching on the empty cell with the fewest candidates. It proves uniqueness for
// the content generator and answers puzzlecli.
namespace SudokuSolver {

// Counts the solutions of the puzzle, stopping at limit (>= 1); the first solution found goes to
// solution when it is given. Digits outside 0-9 or givens that clash give 0.
int32_t CountSolutions(const SudokuDigits& puzzle, int32_t limit, SudokuDigits* solution);

// Parses one line of 81 characters: '1'-'9' for givens, '0' or '.' for empty cells. A trailing
// CR is ignored. False on anything else.
bool ParseLine(std::string_view line, SudokuDigits& puzzle);

} // namespace SudokuSolver
