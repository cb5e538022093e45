#pragma once

#include "puzzles/sudoku/SudokuSolver.h"

#include <array>
#include <cstdint>
#include <vector>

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

// The easiest way forward from a position, as a person would take it: the placement a single
// gives, found after as few eliminations as possible (each elimination by the easiest technique
// that removes anything). Everything it reports is a sound deduction from the digits alone.
struct Step {
    enum class Outcome : uint8_t {
        Placement, // cell gets digit
        Complete,  // nothing left to place
        Stuck,     // the techniques find nothing (or the digits contradict each other)
    };
    Outcome outcome = Outcome::Stuck;
    // The single that places the digit (HiddenSingle or NakedSingle).
    Technique single = Technique::None;
    // The hardest technique among the eliminations needed first (None when the single is there
    // already).
    Technique elimination = Technique::None;
    int32_t eliminationCount = 0; // how many candidates those eliminations removed
    int32_t cell = -1;
    int32_t digit = 0;
    // For a hidden single: the unit where the digit fits only in cell (0-8 rows, 9-17 columns,
    // 18-26 boxes); -1 otherwise.
    int32_t unit = -1;
    // Cells whose candidates the eliminations changed, in reading order.
    std::vector<int32_t> changed;
};

Step NextStep(const SudokuDigits& position);

// The cells of a unit (0-8 rows, 9-17 columns, 18-26 boxes), in reading order.
std::array<int32_t, 9> UnitCells(int32_t unit);

// Grades the puzzle using techniques up to maxLevel only (so a generator can ask "is this still
// easy?" cheaply). Givens that clash give an unrated result.
Result Grade(const SudokuDigits& puzzle, int32_t maxLevel = MAX_LEVEL);

} // namespace SudokuGrader
