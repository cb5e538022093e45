/*
 * Tests the Sudoku board's rules on a known solution grid: which cells are locked, how a placed
 * digit is checked against its row, column and box, how pencil marks are removed or filled in, and
 * the bulk entry operations. The fixture builds the board over a stored cell array, fills solution
 * and mask from the sample data and runs SetupBoard. Tests without Setup start from the all-zero
 * solution and mask or from StartCreate's empty editable board.
 */
#include "puzzles/sudoku/SudokuBoard.h"
#include "tests/puzzles/sudoku/SudokuTestData.h"

#include <gtest/gtest.h>

namespace {

using namespace SudokuTestData;

class SudokuBoardTest : public ::testing::Test {
protected:
    // The sample grid with the given cells open.
    void Setup(std::initializer_list<int> open) {
        // The open cells are left out of the mask; every other cell becomes a locked given showing
        // the solution's digit.
        board.solution = SolutionGrid();
        board.mask = MaskWithout(open);
        board.SetupBoard();
    }
    int32_t Answer(int cell) const { return board.solution[static_cast<size_t>(cell)]; }

    // Declared before board so it exists when board is built over it; SetupBoard copies the cells
    // here.
    SudokuCells stored{};
    SudokuBoard board{stored};
};

TEST_F(SudokuBoardTest, SetupLocksGivensAndStoresTheBoard) {
    Setup({0, 10});
    EXPECT_EQ(board.cells[0].state, SudokuCell::STATE_FREE);
    EXPECT_EQ(board.cells[0].digit, 0);
    EXPECT_EQ(board.cells[1].state, SudokuCell::STATE_LOCKED);
    EXPECT_EQ(board.cells[1].digit, 3);
    EXPECT_EQ(stored, board.cells);
}

TEST_F(SudokuBoardTest, AllZeroPuzzleGivesEmptyEditableBoard) {
    board.SetupBoard();
    for (const SudokuCell& c : board.cells) {
        EXPECT_EQ(c.state, SudokuCell::STATE_FREE);
        EXPECT_EQ(c.digit, 0);
    }
}

TEST_F(SudokuBoardTest, ConflictMarksOnlyThePlayersCell) {
    Setup({0, 1, 80});
    // Row 0 holds the given 4 in cell 2.
    bool solved = true;
    EXPECT_EQ(board.PlaceDigit(0, 4, &solved), 0);
    EXPECT_FALSE(solved);
    EXPECT_EQ(board.cells[0].state, SudokuCell::STATE_CONFLICT);
    EXPECT_EQ(board.cells[2].state, SudokuCell::STATE_LOCKED);
    // Any conflicting cell keeps a created puzzle from being played.
    EXPECT_FALSE(board.PlayCreatedEnabled());
    board.PlaceDigit(0, 5);
    EXPECT_EQ(board.cells[0].state, SudokuCell::STATE_FREE);
    EXPECT_TRUE(board.PlayCreatedEnabled());
}

TEST_F(SudokuBoardTest, BoxConflictIgnoresSameRowAndColumn) {
    board.StartCreate();
    // Same box, different row and column: conflict.
    board.PlaceDigit(0, 7);
    // Cell 0 is row 0 column 0 and cell 10 row 1 column 1, both in the top-left box.
    board.PlaceDigit(10, 7);
    EXPECT_EQ(board.cells[0].state, SudokuCell::STATE_CONFLICT);
    EXPECT_EQ(board.cells[10].state, SudokuCell::STATE_CONFLICT);
    // Erasing one side of the conflict clears the mark on the other.
    board.EraseCell(10);
    EXPECT_EQ(board.cells[0].state, SudokuCell::STATE_FREE);
    EXPECT_TRUE(board.PlayCreatedEnabled());
}

TEST_F(SudokuBoardTest, LastCorrectDigitSolvesAndClearsMarks) {
    Setup({0, 40, 80});
    ASSERT_EQ(Answer(0), 5);
    board.SetMark(40, 5);
    board.cells[8].marks[4] = -5; // a mark left in a cell of row 0
    bool solved = true;
    board.PlaceDigit(0, 5, &solved);
    EXPECT_FALSE(solved);
    EXPECT_EQ(board.cells[8].marks[4], 0);
    EXPECT_EQ(board.cells[40].marks[4], 5); // another row, column and box
    board.PlaceDigit(40, Answer(40), &solved);
    EXPECT_FALSE(solved);
    board.PlaceDigit(80, Answer(80), &solved);
    // Filling the last open cell solves the board and clears every mark left anywhere.
    EXPECT_TRUE(solved);
    for (const SudokuCell& c : board.cells) {
        EXPECT_NE(c.state, SudokuCell::STATE_CONFLICT);
        EXPECT_EQ(c.marks, (std::array<int8_t, 9>{}));
    }
}

TEST_F(SudokuBoardTest, RemoveSolvedMarksClearsRowColumnAndBox) {
    board.StartCreate();
    for (int k = 0; k < 81; ++k) {
        board.SetMark(k, 6);
        board.CrossMark(k, 6); // crossed-out marks go too
    }
    board.PlaceDigit(40, 6); // centre cell
    int kept = 0;
    for (int k = 0; k < 81; ++k) {
        // Row 4, column 4, or the centre box (rows 3 to 5, columns 3 to 5): 9 + 9 - 1 + 9 - 5 = 21
        // cells, the centre cell included.
        bool seen = k / 9 == 4 || k % 9 == 4 || (k / 27 == 1 && k % 9 / 3 == 1);
        int8_t mark = board.cells[static_cast<size_t>(k)].marks[5];
        if (seen)
            EXPECT_EQ(mark, 0) << k;
        else
            kept += mark == -6 ? 1 : 0;
    }
    // The other 60 cells keep the crossed-out 6, stored as -6.
    EXPECT_EQ(kept, 81 - 21);
}

TEST_F(SudokuBoardTest, GivenDigitsDoNotRemoveMarks) {
    Setup({0, 1});
    board.SetMark(0, 4); // row 0 holds the given 4

    // Only digits the player placed clear marks, so the given 4 in row 0 leaves the mark in cell
    // 0.
    board.RemoveSolvedMarks();
    EXPECT_EQ(board.cells[0].marks[3], 4);
}

TEST_F(SudokuBoardTest, SameDigitChangesNothing) {
    Setup({0, 1});
    board.PlaceDigit(0, 5);
    board.cells[0].marks[2] = 3;
    SudokuCells before = board.cells;
    bool solved = false;
    // Placing the digit a cell already holds leaves digit, state and marks as they were.
    EXPECT_EQ(board.PlaceDigit(0, 5, &solved), 5);
    EXPECT_EQ(board.cells, before);
}

TEST_F(SudokuBoardTest, HintReplacesMarksWithCandidates) {
    Setup({0, 1, 2, 9});
    board.CrossMark(0, 8);
    board.SetMark(0, 1);
    board.FillCandidates();
    // Row 0's givens are 6 7 8 9 1 2; with their columns and box each open cell of the row has
    // exactly its answer left, the crossed-out and stale marks of cell 0 are gone.
    EXPECT_EQ(board.cells[0].marks, (std::array<int8_t, 9>{0, 0, 0, 0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(board.cells[1].marks, (std::array<int8_t, 9>{0, 0, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board.cells[2].marks, (std::array<int8_t, 9>{0, 0, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board.cells[9].marks, (std::array<int8_t, 9>{0, 0, 0, 0, 0, 6, 0, 0, 0}));
    // Given cells never get marks from the hint.
    EXPECT_EQ(board.cells[3].marks, (std::array<int8_t, 9>{}));
}

TEST_F(SudokuBoardTest, EntryOperations) {
    Setup({0, 1});
    board.PlaceDigit(0, 5);
    board.SetMark(1, 2);
    // Player digits and marks go, locked givens stay.
    board.ClearEntries();
    EXPECT_EQ(board.cells[0].digit, 0);
    EXPECT_EQ(board.cells[1].marks[1], 0);
    EXPECT_EQ(board.cells[2].digit, 4); // givens stay

    board.StartCreate();
    board.PlaceDigit(3, 9);
    board.SetMark(4, 1);
    board.ClearMark(4, 1);
    EXPECT_EQ(board.cells[4].marks[0], 0);
    // Only cells holding a digit are locked; cell 4 has only had a mark and stays free.
    board.LockEntries();
    EXPECT_EQ(board.cells[3].state, SudokuCell::STATE_LOCKED);
    EXPECT_EQ(board.cells[4].state, SudokuCell::STATE_FREE);
    EXPECT_FALSE(board.AllLocked());
    board.LockAll();
    EXPECT_TRUE(board.AllLocked());
    // A board without editable cells counts as solved.
    EXPECT_TRUE(board.CheckBoard());
}

} // namespace
