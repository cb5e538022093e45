#pragma once

#include "puzzles/sudoku/SudokuSolver.h"

#include <cstdint>

// A human-style solver: it works on pencil-mark candidates with the techniques a person uses,
// always trying the easiest one first, and grades a puzzle by the hardest technique it needed.
//   level 0 (easy):   naked and hidden singles
//   level 1 (medium): locked candidates, naked and hidden pairs
//   level 2 (hard):   naked and hidden triples and quads, X-wing, XY-wing, XYZ-wing (the short
//                     patterns a person spots on the grid)
//   level 3 (expert): swordfish, jellyfish, forcing chains (a candidate whose consequences by
//                     singles end in a contradiction is removed)
// A puzzle these cannot finish is unrated. Every step is a sound deduction, so a puzzle the grader
// finishes has exactly one solution.
namespace SudokuGrader {

// In order of difficulty: the grader tries them in this order and reports the latest one it used.
enum class Technique : uint8_t {
    None,
    HiddenSingle,
    NakedSingle,
    LockedCandidates,
    NakedPair,
    HiddenPair,
    XWing,
    NakedTriple,
    HiddenTriple,
    NakedQuad,
    HiddenQuad,
    XYWing,
    XYZWing,
    Swordfish,
    Jellyfish,
    ForcingChain,
};

constexpr int32_t UNRATED = -1;
constexpr int32_t MAX_LEVEL = 3;

// The difficulty level of a technique (0-3; None is 0).
int32_t LevelOf(Technique t);
// A short lower-case name: "hidden single", "x-wing", "forcing chain", ...
const char* NameOf(Technique t);

struct Result {
    // 0-3, or UNRATED when the allowed techniques could not finish the puzzle.
    int32_t level = UNRATED;
    // The hardest technique used (None when the puzzle was already complete).
    Technique hardest = Technique::None;
    bool solved = false;
    // The grid as far as the grader got.
    SudokuDigits grid{};
};

// Grades the puzzle using techniques up to maxLevel only (so a generator can ask "is this still
// easy?" cheaply). Givens that clash give an unrated result.
Result Grade(const SudokuDigits& puzzle, int32_t maxLevel = MAX_LEVEL);

} // namespace SudokuGrader
