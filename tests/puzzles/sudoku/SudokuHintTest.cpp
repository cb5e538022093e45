#include "puzzles/sudoku/SudokuHint.h"
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/sudoku/SudokuSolver.h"

#include <gtest/gtest.h>

namespace {

using SudokuGrader::Technique;

// A deduction is valid when no other digit in the cell leaves the position solvable.
bool OnlyDigitThatFits(const SudokuDigits& position, int32_t cell, int32_t digit) {
    for (uint8_t other = 1; other <= 9; ++other) {
        if (other == digit)
            continue;
        SudokuDigits trial = position;
        trial[static_cast<size_t>(cell)] = other;
        if (SudokuSolver::CountSolutions(trial, 1, nullptr) != 0)
            return false;
    }
    return true;
}

TEST(SudokuHint, EveryStepThroughAHardPuzzleIsValidAndNamesAGraderTechnique) {
    SudokuGenerator generator(2);
    const SudokuGenerator::Puzzle puzzle = generator.Next();
    SudokuDigits position = puzzle.givens;
    Technique hardestHint = Technique::None;
    int32_t steps = 0;
    for (;; ++steps) {
        ASSERT_LT(steps, 81);
        const SudokuHint hint = FindSudokuHint(position, puzzle.solution);
        if (hint.kind == SudokuHint::Kind::Complete)
            break;
        ASSERT_EQ(hint.kind, SudokuHint::Kind::Step) << "step " << steps << ": " << hint.text;
        EXPECT_EQ(position[static_cast<size_t>(hint.cell)], 0);
        EXPECT_EQ(hint.digit, puzzle.solution[static_cast<size_t>(hint.cell)]);
        EXPECT_TRUE(OnlyDigitThatFits(position, hint.cell, hint.digit)) << hint.text;
        // The grader finished this puzzle with techniques up to puzzle.hardest, and the hint
        // climbs the same ladder, so it never needs a harder one.
        EXPECT_NE(hint.technique, Technique::None);
        EXPECT_LE(hint.technique, puzzle.hardest) << hint.text;
        EXPECT_EQ(hint.cells.front(), hint.cell);
        if (hint.technique > Technique::NakedSingle) {
            EXPECT_NE(hint.text.find(" rules out "), std::string::npos) << hint.text;
        }
        if (hint.technique > hardestHint)
            hardestHint = hint.technique;
        // The hint never touches the board: the player places the digit.
        position[static_cast<size_t>(hint.cell)] = static_cast<uint8_t>(hint.digit);
    }
    EXPECT_EQ(position, puzzle.solution);
    // A hard puzzle cannot be finished by singles alone, so some step needed more.
    EXPECT_GT(hardestHint, Technique::NakedSingle);
}

TEST(SudokuHint, SinglesAreWordedWithTheirUnitAndCell) {
    SudokuDigits solution{};
    SudokuGenerator generator(0);
    const SudokuGenerator::Puzzle puzzle = generator.Next();
    solution = puzzle.solution;

    // Row 4 missing only its last digit: a hidden single in the row (found before the naked one).
    SudokuDigits position = solution;
    position[3 * 9 + 8] = 0;
    SudokuHint hint = FindSudokuHint(position, solution);
    ASSERT_EQ(hint.kind, SudokuHint::Kind::Step);
    EXPECT_EQ(hint.technique, Technique::HiddenSingle);
    EXPECT_EQ(hint.cell, 3 * 9 + 8);
    EXPECT_EQ(hint.text,
              "Hidden single: " + std::to_string(solution[35]) + " fits only here in row 4.");
    EXPECT_EQ(hint.cells.size(), 9u);
}

TEST(SudokuHint, AWrongDigitIsPointedOutInsteadOfAStep) {
    SudokuGenerator generator(0);
    const SudokuGenerator::Puzzle puzzle = generator.Next();
    SudokuDigits position = puzzle.givens;
    int32_t empty = 0;
    while (position[static_cast<size_t>(empty)] != 0)
        ++empty;
    const uint8_t right = puzzle.solution[static_cast<size_t>(empty)];
    position[static_cast<size_t>(empty)] = static_cast<uint8_t>(right % 9 + 1);
    const SudokuHint hint = FindSudokuHint(position, puzzle.solution);
    EXPECT_EQ(hint.kind, SudokuHint::Kind::WrongDigit);
    EXPECT_EQ(hint.cell, empty);
    EXPECT_EQ(hint.cells, std::vector<int32_t>{empty});
    EXPECT_NE(hint.text.find("is wrong"), std::string::npos);
}

TEST(SudokuHint, FullClashingAndUnknownPositions) {
    SudokuGenerator generator(0);
    const SudokuGenerator::Puzzle puzzle = generator.Next();
    EXPECT_EQ(FindSudokuHint(puzzle.solution, puzzle.solution).kind, SudokuHint::Kind::Complete);

    // Without a solution, two 5s in a row cannot be called wrong, but they give no step either.
    SudokuDigits clash{};
    clash[0] = 5;
    clash[1] = 5;
    const SudokuHint hint = FindSudokuHint(clash, SudokuDigits{});
    EXPECT_EQ(hint.kind, SudokuHint::Kind::Stuck);
    EXPECT_EQ(hint.cell, -1);

    // An empty board has no single for a person to find.
    EXPECT_EQ(FindSudokuHint(SudokuDigits{}, SudokuDigits{}).kind, SudokuHint::Kind::Stuck);
}

} // namespace
