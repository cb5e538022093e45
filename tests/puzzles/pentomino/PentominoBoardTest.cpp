/*
 * Checks the pentomino board: whether its pieces cover a figure exactly, how each square looks (on
 * the figure, off it or overlapping), and how turning, flipping and describing pieces behave. Most
 * tests start from a 10 x 6 rectangle, either solved by the solver or with pieces moved far away.
 */
#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoSolver.h"
#include "tests/puzzles/pentomino/PentominoTestFigures.h"

#include <gtest/gtest.h>

namespace {

// Piece indices as the board takes them; Describe prints X for index 0 and F for index 2.
constexpr int32_t X = 0, F = 2, I = 11;

// Places every piece where the solver put it; if the solve fails, the test is marked failed but
// the board is still built from the zeroed solution.
PentominoBoard SolvedBoard(const PentominoGrid& figure) {
    PentominoBoard board(figure);
    PentominoSolution s{};
    EXPECT_TRUE(PentominoSolver(figure).Solve(s));
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        board.Place(p, s[static_cast<size_t>(p)]);
    return board;
}

TEST(PentominoBoard, ACoveringIsCompleteAndOneStepAsideIsNot) {
    const PentominoGrid figure = RectangleGrid(10, 6);
    PentominoBoard board = SolvedBoard(figure);
    EXPECT_TRUE(board.IsComplete());
    // A 10 x 6 rectangle has 60 squares, all of them covered.
    EXPECT_EQ(board.CoveredSquares(), 60);

    const PentominoPlacement was = board.Placement(F);
    // One column to the right, F leaves a gap and overlaps its neighbour.
    board.MoveTo(F, was.x + 1, was.y);
    EXPECT_FALSE(board.IsComplete());
    EXPECT_LT(board.CoveredSquares(), 60);
    board.Place(F, was);
    EXPECT_TRUE(board.IsComplete());

    // A single turn changes F's shape on the board, which breaks the covering.
    board.Turn(F);
    EXPECT_FALSE(board.IsComplete());
}

TEST(PentominoBoard, APieceLaidOverAnotherShowsTheOverlap) {
    PentominoBoard board(RectangleGrid(10, 6));
    // Every piece far off the figure except X and a second piece on top of it.
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        board.MoveTo(p, 30 + 6 * p, 30);
    board.Place(X, {0, 0, 0});
    board.Place(I, {0, 0, 0}); // I lies across row 2, through X's middle row
    // X's centre (2, 2) is shared; X's top square (2, 1) is not.
    EXPECT_EQ(board.Look(X, 2, 2), PmSquareLook::Overlap);
    EXPECT_EQ(board.Look(I, 2, 2), PmSquareLook::Overlap);
    EXPECT_EQ(board.Look(X, 2, 1), PmSquareLook::OnFigure);
    EXPECT_EQ(board.Look(I, 4, 2), PmSquareLook::OnFigure);
    // F was moved to (42, 30), so it touches nothing near (2, 2).
    EXPECT_EQ(board.Look(F, 2, 2), PmSquareLook::Off);
    EXPECT_FALSE(board.IsComplete());
    // X's squares above and below its middle row, and I's two ends.
    EXPECT_EQ(board.CoveredSquares(), 2 + 2);
}

TEST(PentominoBoard, PiecesOffTheGridLookOffAndNeverComplete) {
    PentominoBoard board(RectangleGrid(10, 6));
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        board.MoveTo(p, -20 - 5 * p, 1000 * p);
    EXPECT_EQ(board.Look(X, 2, 2), PmSquareLook::Off);
    EXPECT_EQ(board.CoveredSquares(), 0);
    EXPECT_FALSE(board.IsComplete());
}

TEST(PentominoBoard, TurnFlipAndDescribe) {
    PentominoBoard board(RectangleGrid(10, 6));
    board.Place(F, {3, -2, 0});
    // Eight turns bring F back to orientation 0.
    for (int tap = 0; tap < 8; ++tap)
        board.Turn(F);
    EXPECT_EQ(board.Placement(F).orientation, 0);
    board.Turn(F);
    board.Flip(F);
    EXPECT_EQ(board.Placement(F).orientation, PmFlippedOrientation(F, 1));
    // Orientation 5 is reported as one turn of the flipped shape.
    EXPECT_EQ(DescribePentominoPiece(F, {3, -2, 5}),
              "F x=3 y=-2 orientation=5 turns=1 flipped=yes");
    board.Place(X, {1, 1, 7}); // an orientation outside the run becomes 0
    EXPECT_EQ(board.Placement(X).orientation, 0);
    const std::string text = board.Describe();
    EXPECT_NE(text.find("X x=1 y=1 orientation=0 turns=0 flipped=no\n"), std::string::npos);
    EXPECT_NE(text.find("complete=no"), std::string::npos);
    EXPECT_NE(SolvedBoard(RectangleGrid(10, 6)).Describe().find("covered=60/60 complete=yes"),
              std::string::npos);
}

} // namespace
