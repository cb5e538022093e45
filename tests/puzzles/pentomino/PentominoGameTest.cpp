/*
 * Checks PentominoGame on a 10 x 6 rectangle. The fixture first asks PentominoSolver for one
 * covering, then starts the game with every piece parked in its own tray, so tests can walk pieces
 * into that covering with PlaceSolution. Tests move, turn and flip pieces and check the undo list,
 * the result of ClaimCompletion and the figure's solved counter. The ledger is built over the
 * fixture's available and total counters, which the tests read back after claims.
 */
#include "puzzles/pentomino/PentominoGame.h"
#include "puzzles/pentomino/PentominoSolver.h"
#include "tests/puzzles/pentomino/PentominoTestFigures.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t X = 0, F = 2, I = 11;

// Each piece at home in a row of trays well below a 10 x 6 rectangle.
PentominoGame::Placements Homes() {
    PentominoGame::Placements homes{};
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        homes[static_cast<size_t>(p)] = {6 * p, 25, 0};
    return homes;
}

class PentominoGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        figure.grid = RectangleGrid(10, 6);
        // If the rectangle has no covering, the assertion stops the test here; otherwise solution
        // holds one placement per piece for PlaceSolution.
        ASSERT_TRUE(PentominoSolver(figure.grid).Solve(solution));
        game.Start(&figure, Homes());
    }
    // Moves and turns every piece into the solution, checking no completion is claimed early.
    void PlaceSolution(int32_t pieces = PM_PIECE_COUNT) {
        // The pieces argument lets a test place only the first pieces of the covering.
        for (int32_t p = 0; p < pieces; ++p) {
            const PentominoPlacement& target = solution[static_cast<size_t>(p)];
            // Turn steps through the piece's run and wraps, so this loop ends. For X the target
            // and home orientation are both 0, so the loop never calls Turn, which X would refuse.
            while (game.Placement(p).orientation != target.orientation)
                ASSERT_TRUE(game.Turn(p));
            game.Move(p, target.x, target.y);
            // After every piece but the last a claim must yield nothing. A covering claimed too
            // early would pay and fail the later checks.
            if (p + 1 < PM_PIECE_COUNT) {
                ASSERT_FALSE(game.ClaimCompletion(ledger).has_value()) << p;
            }
        }
    }

    PentominoFigure figure;
    PentominoSolution solution{};
    PentominoGame game;
    uint32_t available = 0;
    uint32_t total = 0;
    PointsLedger ledger{available, total};
};

TEST_F(PentominoGameTest, StepsAreRecordedWithTheirKindAndUndoneNewestFirst) {
    const PentominoPlacement home = game.Placement(F);
    ASSERT_TRUE(game.Move(F, 1, 2));
    ASSERT_TRUE(game.Turn(F));
    ASSERT_TRUE(game.Flip(F));
    ASSERT_EQ(game.UndoList().size(), 3u);
    EXPECT_EQ(game.UndoList()[0].kind, PentominoStepKind::Move);
    EXPECT_EQ(game.UndoList()[1].kind, PentominoStepKind::Turn);
    EXPECT_EQ(game.UndoList()[2].kind, PentominoStepKind::Flip);

    // Move then Turn leaves F at (1, 2) in the orientation one turn past 0, so undoing the flip
    // must land here.
    const PentominoPlacement turned = {1, 2, PmTurnedOrientation(F, 0)};
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.Placement(F), turned);
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.Placement(F), (PentominoPlacement{1, 2, 0}));
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.Placement(F), home);
    // Once the undo list is empty, Undo reports false.
    EXPECT_FALSE(game.Undo());
}

TEST_F(PentominoGameTest, AStepThatChangesNothingIsNotRecorded) {
    const PentominoPlacement home = game.Placement(X);
    // A move onto the piece's own spot is refused and not recorded.
    EXPECT_FALSE(game.Move(X, home.x, home.y));
    // The X has one orientation: turning and flipping leave it as it is.
    EXPECT_FALSE(game.Turn(X));
    EXPECT_FALSE(game.Flip(X));
    EXPECT_TRUE(game.UndoList().empty());
    // Piece indexes below 0 or at PM_PIECE_COUNT and above are refused.
    EXPECT_FALSE(game.Move(-1, 0, 0));
    EXPECT_FALSE(game.Turn(PM_PIECE_COUNT));
}

TEST_F(PentominoGameTest, TheFirstCompletionPaysOnceAndLocksThePieces) {
    ASSERT_NO_FATAL_FAILURE(PlaceSolution());
    EXPECT_EQ(game.ClaimCompletion(ledger), std::optional<uint32_t>(PentominoGame::WIN_POINTS));
    EXPECT_TRUE(game.Completed());
    // The first claim also raises the figure's solved counter from 0 to 1.
    EXPECT_EQ(figure.solved, 1);
    // Claimed once; the pieces no longer move and undo cannot reopen the figure.
    EXPECT_FALSE(game.ClaimCompletion(ledger).has_value());
    EXPECT_FALSE(game.Move(I, 0, 0));
    EXPECT_FALSE(game.Undo());
    EXPECT_FALSE(game.ClaimCompletion(ledger).has_value());
}

TEST_F(PentominoGameTest, AFigureSolvedBeforePaysNothingWhenCoveredAgain) {
    ASSERT_NO_FATAL_FAILURE(PlaceSolution());
    ASSERT_EQ(game.ClaimCompletion(ledger), std::optional<uint32_t>(PentominoGame::WIN_POINTS));
    // Restart sends the pieces home and clears the completed state, but keeps figure.solved. The
    // second covering therefore claims 0 points, which is a value rather than nothing.
    game.Restart();
    EXPECT_FALSE(game.Completed());
    EXPECT_EQ(game.Placement(F), Homes()[F]);
    ASSERT_NO_FATAL_FAILURE(PlaceSolution());
    EXPECT_EQ(game.ClaimCompletion(ledger), std::optional<uint32_t>(0u));
    // Two claims, but the counters show WIN_POINTS once: the zero-point claim added nothing.
    EXPECT_EQ(available, PentominoGame::WIN_POINTS) << "the ledger paid the figure once";
    EXPECT_EQ(total, PentominoGame::WIN_POINTS);
}

TEST_F(PentominoGameTest, UndoAfterTheLastPieceBeforeClaimingLeavesTheFigureOpen) {
    // Eleven pieces placed: no completion. The twelfth placed and taken back: still none.
    ASSERT_NO_FATAL_FAILURE(PlaceSolution(PM_PIECE_COUNT - 1));
    const PentominoPlacement& last = solution[PM_PIECE_COUNT - 1];
    while (game.Placement(I).orientation != last.orientation)
        ASSERT_TRUE(game.Turn(I));
    ASSERT_TRUE(game.Move(I, last.x, last.y));
    ASSERT_TRUE(game.Undo());
    EXPECT_FALSE(game.ClaimCompletion(ledger).has_value());
    EXPECT_EQ(figure.solved, 0);
}

TEST_F(PentominoGameTest, AResumedGameKeepsThePiecesAndACoveredFigureDoesNotPayAgain) {
    PentominoGame::Placements covered{};
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        covered[static_cast<size_t>(p)] = solution[static_cast<size_t>(p)];
    figure.solved = 1;
    // Resuming with every piece already on the covering and figure.solved at 1 starts the game
    // completed, so a claim yields nothing at all.
    game.Resume(&figure, Homes(), covered);
    EXPECT_TRUE(game.Completed());
    EXPECT_EQ(game.AllPlacements(), covered);
    EXPECT_FALSE(game.ClaimCompletion(ledger).has_value());

    PentominoGame::Placements half = Homes();
    half[X] = solution[X];
    // A second Resume on the same game replaces its pieces and leaves the undo list empty.
    game.Resume(&figure, Homes(), half);
    EXPECT_FALSE(game.Completed());
    EXPECT_EQ(game.Placement(X), solution[X]);
    EXPECT_TRUE(game.UndoList().empty());
}

TEST(PentominoGame, WithoutAFigureEveryStepIsRefused) {
    uint32_t available = 0;
    uint32_t total = 0;
    PointsLedger ledger{available, total};
    PentominoGame game;
    // With no figure, moving and turning are refused and there is nothing to claim.
    game.Start(nullptr, Homes());
    EXPECT_FALSE(game.Move(F, 1, 1));
    EXPECT_FALSE(game.Turn(F));
    EXPECT_FALSE(game.ClaimCompletion(ledger).has_value());
}

} // namespace
