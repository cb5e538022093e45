/*
 * Drives SudokuGame through whole play sessions using a fixture that wires a puzzle store,
 * settings, a manual clock and a points ledger into one game. Tests load one-record puzzles built
 * from the sample grid with chosen cells open, start games with NewGame or the create mode, and
 * place digits through PlaceFromDigitLayer. They then read back the board, undo depth,
 * checkpoints, indicator text, settings stats and ledger balances. The checkpoint tests fix how
 * LoadCheckpoint and Undo walk back and when checkpoints are dropped; the solving tests fix the
 * award per difficulty, how timing stats update, and that a won puzzle pays only once.
 */
#include "puzzles/sudoku/SudokuGame.h"
#include "tests/puzzles/sudoku/SudokuTestData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SudokuTestData;

class SudokuGameTest : public ::testing::Test {
protected:
    // Starts the manual clock 1000 seconds in. Elapsed times in the tests are measured from
    // NewGame, not from clock zero.
    SudokuGameTest() { clock.Set(1000 * ManualClock::Frequency); }

    // Puts one puzzle of the sample grid with the given cells open into a difficulty.
    void AddPuzzle(int32_t difficulty, std::initializer_list<int> open) {
        // The cells listed in open get a 0 in the mask and start empty on the board; every other
        // cell is a given.
        ASSERT_TRUE(
            store.LoadPuzzleBytes(difficulty, Bytes(Record(SolutionGrid(), MaskWithout(open)))));
    }
    // Places the right answer of a cell through the digit pop-up.
    SudokuGame::Placement Solve(int cell) {
        // Reads the answer from the game's own board solution, so it works for whatever puzzle the
        // game picked.
        return game.PlaceFromDigitLayer(cell, game.board.solution[static_cast<size_t>(cell)]);
    }
    std::string Indicator() const { return game.IndicatorText().ToUtf8(); }

    SudokuPuzzleStore store;
    SudokuSettings settings;
    ManualClock clock;
    uint32_t available = 0;
    uint32_t total = 0;
    // The ledger writes through to available and total, which the tests read to see awards and
    // spending.
    PointsLedger ledger{available, total};
    // Declared last so that the store, settings, clock and ledger it refers to are constructed
    // before it.
    SudokuGame game{store, settings, clock, ledger};
};

TEST_F(SudokuGameTest, NewGameSetsUpAPickedPuzzle) {
    AddPuzzle(1, {4, 5});
    game.NewGame(1);
    EXPECT_EQ(settings.difficulty, 1);
    EXPECT_EQ(game.board.cells[4].digit, 0);
    EXPECT_EQ(game.board.cells[0].state, SudokuCell::STATE_LOCKED);
    EXPECT_EQ(settings.storedBoard, game.board.cells);
    EXPECT_TRUE(game.stopwatch.IsRunning());
    // The indicator is the checkpoint count plus one, with a + while the board is past the newest
    // checkpoint or there is none; a fresh game reads 1+.
    EXPECT_EQ(Indicator(), "1+");
    EXPECT_FALSE(game.UndoEnabled());
}

TEST_F(SudokuGameTest, NewGameWithoutPuzzlesGivesAnEmptyBoard) {
    // With no puzzles loaded for difficulty 2, every cell ends up free and empty.
    game.NewGame(2);
    for (const SudokuCell& c : game.board.cells) {
        EXPECT_EQ(c.state, SudokuCell::STATE_FREE);
        EXPECT_EQ(c.digit, 0);
    }
}

TEST_F(SudokuGameTest, CheckpointWalkGoesBackFromCheckpointToCheckpoint) {
    AddPuzzle(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    game.NewGame(0);
    std::vector<SudokuCells> boards{game.board.cells};
    for (int depth = 1; depth <= 10; ++depth) {
        // The digits depth % 9 + 1 run 2, 3, ... 9, 1, 2 over cells 0 to 9, which are all open, so
        // every placement changes the board.
        SudokuGame::Placement p = game.PlaceFromDigitLayer(depth - 1, depth % 9 + 1);
        EXPECT_TRUE(p.changed);
        boards.push_back(game.board.cells);
        if (depth == 3 || depth == 7) {
            EXPECT_TRUE(game.SaveCheckpoint());
            EXPECT_TRUE(game.AtCheckpoint());
        }
    }
    EXPECT_EQ(game.UndoDepth(), 10);
    EXPECT_EQ(Indicator(), "3+");
    EXPECT_FALSE(game.AtCheckpoint());

    // From depth 10 the first load lands on the depth-7 checkpoint. The undo depth then reads 8,
    // and later 4 at the depth-3 checkpoint, one above each board's placement count. The second
    // load discards the depth-7 checkpoint, taking the indicator from 3 to 2.
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Checkpoint);
    EXPECT_EQ(game.UndoDepth(), 8);
    EXPECT_EQ(game.board.cells, boards[7]);
    EXPECT_EQ(Indicator(), "3");
    EXPECT_TRUE(game.AtCheckpoint());

    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Checkpoint);
    EXPECT_EQ(game.UndoDepth(), 4);
    EXPECT_EQ(game.board.cells, boards[3]);
    EXPECT_EQ(Indicator(), "2");

    // Past the oldest checkpoint, the load returns to the stored starting board with an empty
    // history; one more load finds nothing left.
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::StoredBoard);
    EXPECT_EQ(game.UndoDepth(), 0);
    EXPECT_EQ(game.board.cells, boards[0]);
    EXPECT_EQ(Indicator(), "1+");
    EXPECT_FALSE(game.UndoEnabled());
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Nothing);
}

TEST_F(SudokuGameTest, CheckpointOnePlacementPastTheLastGoesBackToItsBoard) {
    AddPuzzle(0, {0, 1, 2, 3, 4, 5});
    game.NewGame(0);
    std::vector<SudokuCells> boards{game.board.cells};
    for (int depth = 1; depth <= 4; ++depth) {
        game.PlaceFromDigitLayer(depth - 1, depth + 4);
        boards.push_back(game.board.cells);
        if (depth >= 3) {
            ASSERT_TRUE(game.SaveCheckpoint());
        }
    }
    // Standing on the checkpoint at depth 4, the button goes back to the one at depth 3.
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Checkpoint);
    EXPECT_EQ(game.board.cells, boards[3]);
    EXPECT_EQ(Indicator(), "2");
    EXPECT_TRUE(game.AtCheckpoint());
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::StoredBoard);
    EXPECT_EQ(game.board.cells, boards[0]);

    // The same after undoing back onto the newer checkpoint of a user puzzle.
    game.StartCreate();
    boards.assign(1, game.board.cells);
    for (int depth = 1; depth <= 3; ++depth) {
        game.PlaceFromDigitLayer(depth * 10, depth);
        boards.push_back(game.board.cells);
        if (depth <= 2) {
            ASSERT_TRUE(game.SaveCheckpoint());
        }
    }
    // One undo from depth 3 stands on the depth-2 checkpoint. Loading from there skips to the
    // depth-1 checkpoint, as in the normal game above.
    ASSERT_EQ(game.Undo(), SudokuGame::UndoResult::Restored);
    ASSERT_TRUE(game.AtCheckpoint());
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Checkpoint);
    EXPECT_EQ(game.board.cells, boards[1]);
    EXPECT_EQ(Indicator(), "2");
}

TEST_F(SudokuGameTest, CheckpointLimitsAndUndo) {
    AddPuzzle(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    game.NewGame(0);
    EXPECT_FALSE(game.SaveCheckpoint()); // nothing to go back to yet
    for (int i = 0; i < 8; ++i) {
        // Cells 0 to 7 take the digits 1 to 8 with a checkpoint after each, filling the limit of
        // 8.
        game.PlaceFromDigitLayer(i, 1 + i);
        EXPECT_TRUE(game.SaveCheckpoint());
        EXPECT_FALSE(game.SaveCheckpoint()); // already at it
    }
    game.PlaceFromDigitLayer(8, 9);
    EXPECT_FALSE(game.SaveCheckpoint()); // a ninth is ignored
    EXPECT_EQ(game.Checkpoints().size(), 8u);

    // Undo steps back one placement; reaching below the newest checkpoint drops it.
    SudokuCells atNine = game.board.cells;
    game.PlaceFromDigitLayer(9, 2);
    EXPECT_EQ(game.Undo(), SudokuGame::UndoResult::Restored);
    // The first undo removes only the tenth placement. The second returns to the eighth
    // checkpoint's board, which is kept because the board stands on it rather than below it.
    EXPECT_EQ(game.board.cells, atNine);
    EXPECT_EQ(game.Undo(), SudokuGame::UndoResult::Restored);
    EXPECT_EQ(game.Checkpoints().size(), 8u);
    EXPECT_TRUE(game.AtCheckpoint());
    // With eight checkpoints and the board on the newest one, the indicator reads 9 with no +.
    EXPECT_EQ(Indicator(), "9");
    // At a checkpoint of a normal game undo is refused.
    EXPECT_EQ(game.Undo(), SudokuGame::UndoResult::Refused);
    EXPECT_EQ(game.UndoDepth(), 8);
}

TEST_F(SudokuGameTest, SameDigitPushesASnapshotOnly) {
    AddPuzzle(0, {0, 1});
    game.NewGame(0);
    game.PlaceFromDigitLayer(0, 3);
    ASSERT_TRUE(game.SaveCheckpoint());
    // Placing the digit already in the cell leaves the cells unchanged but still adds an undo
    // entry: depth 2 after one real placement, and the game still counts as at the checkpoint.
    SudokuGame::Placement p = game.PlaceFromDigitLayer(0, 3);
    EXPECT_FALSE(p.changed);
    EXPECT_EQ(game.UndoDepth(), 2);
    EXPECT_TRUE(game.AtCheckpoint());
    EXPECT_TRUE(game.UndoEnabled());
}

TEST_F(SudokuGameTest, CreatingAndPlayingACreatedPuzzleDropOldCheckpoints) {
    AddPuzzle(0, {0, 1, 2, 3});
    game.NewGame(0);
    game.PlaceFromDigitLayer(0, 5);
    game.PlaceFromDigitLayer(1, 3);
    ASSERT_TRUE(game.SaveCheckpoint());
    game.StartCreate();
    // Entering create mode discards the normal game's checkpoint and history.
    EXPECT_TRUE(game.Checkpoints().empty());
    EXPECT_EQ(Indicator(), "1+");
    EXPECT_FALSE(game.UndoEnabled());
    game.PlaceFromDigitLayer(10, 4);
    ASSERT_TRUE(game.SaveCheckpoint());
    // Starting to play the created puzzle discards the checkpoint and history made while creating.
    game.PlayCreated();
    EXPECT_TRUE(game.Checkpoints().empty());
    EXPECT_EQ(game.UndoDepth(), 0);
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Nothing);
}

TEST_F(SudokuGameTest, UserPuzzleMayUndoPastACheckpoint) {
    game.StartCreate();
    EXPECT_EQ(settings.difficulty, SudokuSettings::USER_DIFFICULTY);
    EXPECT_TRUE(game.Creating());
    EXPECT_TRUE(game.board.PlayCreatedEnabled());
    game.PlaceFromDigitLayer(0, 1);
    game.PlaceFromDigitLayer(1, 2);
    ASSERT_TRUE(game.SaveCheckpoint());
    // In create mode undo is allowed at a checkpoint, and stepping below the checkpoint drops it.
    EXPECT_EQ(game.Undo(), SudokuGame::UndoResult::Restored);
    EXPECT_TRUE(game.Checkpoints().empty());
    EXPECT_EQ(Indicator(), "1+");
    EXPECT_EQ(game.board.cells[1].digit, 0);
}

TEST_F(SudokuGameTest, SolvedExpertUpdatesAverageAndAwards) {
    AddPuzzle(3, {40});
    // Stats change as average, slowest, fastest, count: after 125 s the average becomes (200*2 +
    // 125) / 3 = 175, the fastest becomes 125, the slowest stays 250 and the count becomes 3.
    settings.stats[3] = {200, 250, 150, 2};
    game.NewGame(3);
    clock.AdvanceMilliseconds(125'000);
    SudokuGame::Placement p = Solve(40);
    EXPECT_TRUE(p.solved);
    // Difficulty 3 pays 500, which is added to both the balance and the running total.
    EXPECT_EQ(p.award, 500u);
    EXPECT_EQ(p.balance, 500u);
    EXPECT_EQ(settings.stats[3], (SudokuStats{175, 250, 125, 3}));
    EXPECT_EQ(available, 500u);
    EXPECT_EQ(total, 500u);
    EXPECT_TRUE(game.board.AllLocked());
}

TEST_F(SudokuGameTest, ASolvedPuzzlePaysAndCountsOnceWhateverFollows) {
    AddPuzzle(1, {40, 41});
    game.NewGame(1);
    Solve(41);
    clock.AdvanceMilliseconds(30'000);
    // Difficulty 1 pays 150. The stats after this first win are kept so the test can check that
    // nothing below counts the puzzle again.
    ASSERT_EQ(Solve(40).award, 150u);
    const SudokuStats counted = settings.stats[1];
    // Undo and the checkpoints no longer reopen the board; a digit on it changes nothing.
    EXPECT_FALSE(game.UndoEnabled());
    EXPECT_EQ(game.Undo(), SudokuGame::UndoResult::Refused);
    EXPECT_EQ(game.LoadCheckpoint(), SudokuGame::CheckpointResult::Nothing);
    EXPECT_TRUE(game.board.AllLocked());
    // A digit on the locked board does not report a second solve.
    EXPECT_FALSE(Solve(40).solved);
    // Clearing the entries and solving again, or coming back to the won board, pays nothing.
    game.ClearBoard();
    game.SaveToSettings();
    // A fresh game restored from the saved settings still sees the puzzle as solved, and recording
    // it again pays 0.
    SudokuGame again{store, settings, clock, ledger};
    again.RestoreFromSettings();
    EXPECT_TRUE(again.Solved());
    EXPECT_EQ(again.RecordSolved(), 0u);
    EXPECT_EQ(available, 150u);
    EXPECT_EQ(total, 150u);
    EXPECT_EQ(settings.stats[1], counted);
    // A new game is a new puzzle, paid again.
    game.NewGame(1);
    EXPECT_FALSE(game.Solved());
    Solve(41);
    EXPECT_EQ(Solve(40).award, 150u);
    // The total of 300 is the two 150 awards.
    EXPECT_EQ(total, 300u);
}

TEST_F(SudokuGameTest, MarksCycleThroughCrossedOnlyWhenCrossedMarksAreShown) {
    AddPuzzle(0, {3});
    game.NewGame(0);
    // With crossed marks shown, a mark cycles 0, 1, 2, 0; without them it cycles 0, 1, 0.
    settings.showCrossedNums = 1;
    EXPECT_EQ(game.CycleMark(3, 7), 1);
    EXPECT_EQ(game.CycleMark(3, 7), 2);
    EXPECT_EQ(game.MarkState(3, 7), 2);
    EXPECT_EQ(game.CycleMark(3, 7), 0);
    settings.showCrossedNums = 0;
    EXPECT_EQ(game.CycleMark(3, 7), 1);
    EXPECT_EQ(game.CycleMark(3, 7), 0);
    // A given cell takes no marks.
    EXPECT_EQ(game.CycleMark(0, 7), 0);
    EXPECT_EQ(game.MarkState(0, 7), 0);
}

TEST_F(SudokuGameTest, EraseWithUndoIsOneStepBackAndRefusesGivenOrEmptyCells) {
    AddPuzzle(0, {3, 4});
    game.NewGame(0);
    game.PlaceFromDigitLayer(3, 5);
    game.CycleMark(4, 2);
    // Cell 0 is a given, so erasing it is refused and the history is left alone.
    EXPECT_FALSE(game.EraseWithUndo(0));
    const int32_t depth = game.UndoDepth();
    EXPECT_TRUE(game.EraseWithUndo(4));
    EXPECT_EQ(game.MarkState(4, 2), 0);
    // Cell 4 now holds nothing, so a second erase is refused; only the first erase adds to the
    // depth.
    EXPECT_FALSE(game.EraseWithUndo(4));
    EXPECT_EQ(game.UndoDepth(), depth + 1);
    // One undo brings back only the erased mark; the digit placed in cell 3 before it stays.
    EXPECT_EQ(game.Undo(), SudokuGame::UndoResult::Restored);
    EXPECT_EQ(game.MarkState(4, 2), 1);
    EXPECT_EQ(game.board.cells[3].digit, 5);
}

TEST_F(SudokuGameTest, AnEnteredPuzzleNeedsExactlyOneSolution) {
    game.StartCreate();
    // An empty entered board has many solutions.
    EXPECT_EQ(game.CheckCreated(), SudokuGame::CreatedCheck::ManySolutions);
    const SudokuGrid answer = SolutionGrid();
    for (int k = 0; k < 81; ++k) {
        if (k != 0)
            game.PlaceFromDigitLayer(k, answer[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(game.CheckCreated(), SudokuGame::CreatedCheck::OneSolution);
    // Two of the same digit in a row: nothing solves it.
    game.PlaceFromDigitLayer(0, answer[1]);
    EXPECT_EQ(game.CheckCreated(), SudokuGame::CreatedCheck::NoSolution);
}

TEST_F(SudokuGameTest, TheHintKnowsTheSolutionFromTheGivensAfterARestart) {
    AddPuzzle(0, {0, 1});
    game.NewGame(0);
    const int32_t right = game.board.solution[0];
    // right % 9 + 1 is always a different digit: 9 becomes 1, and any other digit goes up by one.
    game.PlaceFromDigitLayer(0, right % 9 + 1);
    game.SaveToSettings();
    SudokuGame restarted{store, settings, clock, ledger};
    restarted.RestoreFromSettings();
    // The restarted game has only the restored cells, yet its hint still names cell 0 as wrong, so
    // it rebuilds the solution from the givens.
    const SudokuHint hint = restarted.NextStep();
    EXPECT_EQ(hint.kind, SudokuHint::Kind::WrongDigit);
    EXPECT_EQ(hint.cells, (std::vector<int32_t>{0}));
}

TEST_F(SudokuGameTest, PausingTwiceKeepsTheTimeOfTheFirstPause) {
    AddPuzzle(0, {3});
    game.NewGame(0);
    clock.AdvanceMilliseconds(10'000);
    game.PauseClock();
    clock.AdvanceMilliseconds(30'000);
    // A pause while already paused is ignored. The 60 s between the first pause and the resume are
    // not counted, which leaves 10.
    game.PauseClock();
    clock.AdvanceMilliseconds(30'000);
    game.ResumeClock();
    EXPECT_EQ(game.stopwatch.ElapsedSeconds(), 10u);
    // A resume while already running changes nothing, so 5 more seconds give 15.
    game.ResumeClock();
    clock.AdvanceMilliseconds(5'000);
    EXPECT_EQ(game.stopwatch.ElapsedSeconds(), 15u);
}

TEST_F(SudokuGameTest, SolvedCountFromTheFileCannotWrap) {
    AddPuzzle(2, {40});
    // With the count already at UINT32_MAX, the test expects the stats to stay exactly as they
    // were after a solve, while the award is still paid.
    settings.stats[2] = {100, 300, 20, UINT32_MAX};
    game.NewGame(2);
    clock.AdvanceMilliseconds(100'000);
    SudokuGame::Placement p = Solve(40);
    EXPECT_TRUE(p.solved);
    EXPECT_EQ(p.award, 300u);
    EXPECT_EQ(settings.stats[2], (SudokuStats{100, 300, 20, UINT32_MAX}));
}

TEST_F(SudokuGameTest, AwardsByDifficulty) {
    const uint32_t awards[4] = {50, 150, 300, 500};
    uint32_t sum = 0;
    // Each pass replaces difficulty d's puzzle with one open cell and solves it 30 s after
    // NewGame. A first win sets average, slowest and fastest to 30 with a count of 1.
    for (int32_t d = 0; d < 4; ++d) {
        AddPuzzle(d, {7});
        game.NewGame(d);
        clock.AdvanceMilliseconds(30'000);
        SudokuGame::Placement p = Solve(7);
        ASSERT_TRUE(p.solved);
        sum += awards[d];
        EXPECT_EQ(p.award, awards[d]);
        EXPECT_EQ(available, sum);
        EXPECT_EQ(total, sum);
        EXPECT_EQ(settings.stats[static_cast<size_t>(d)], (SudokuStats{30, 30, 30, 1}));
    }
    // Spending the balance leaves the running total alone.
    ASSERT_TRUE(ledger.Spend(100));
    AddPuzzle(1, {7});
    game.NewGame(1);
    Solve(7);
    EXPECT_EQ(available, sum - 100 + 150);
    EXPECT_EQ(total, sum + 150);
}

TEST_F(SudokuGameTest, UserPuzzleEarnsNothing) {
    game.StartCreate();
    SudokuGrid answer = SolutionGrid();
    // Enters the sample grid except its last cell while creating, then plays it; the entered cells
    // become locked givens.
    for (int k = 0; k < 80; ++k)
        game.PlaceFromDigitLayer(k, answer[static_cast<size_t>(k)]);
    game.PlayCreated();
    EXPECT_FALSE(game.Creating());
    EXPECT_EQ(game.UndoDepth(), 0);
    EXPECT_EQ(game.board.cells[0].state, SudokuCell::STATE_LOCKED);
    EXPECT_TRUE(game.stopwatch.IsRunning());
    clock.AdvanceMilliseconds(5000);
    // Completing a user puzzle pays nothing and touches no stats, and the stopwatch keeps running
    // after the solve.
    SudokuGame::Placement p = game.PlaceFromDigitLayer(80, answer[80]);
    EXPECT_TRUE(p.solved);
    EXPECT_EQ(p.award, 0u);
    EXPECT_EQ(available, 0u);
    EXPECT_EQ(total, 0u);
    for (const SudokuStats& s : settings.stats)
        EXPECT_EQ(s, SudokuStats{});
    EXPECT_TRUE(game.stopwatch.IsRunning());
    EXPECT_TRUE(game.board.AllLocked());
}

TEST_F(SudokuGameTest, FillingAllCellsWhileCreatingCountsAsSolved) {
    game.StartCreate();
    SudokuGrid answer = SolutionGrid();
    SudokuGame::Placement p;
    // Entering the 81st cell in create mode completes the board, which counts as a solve without
    // pay.
    for (int k = 0; k < 81; ++k)
        p = game.PlaceFromDigitLayer(k, answer[static_cast<size_t>(k)]);
    EXPECT_TRUE(p.solved);
    EXPECT_EQ(p.award, 0u);
    EXPECT_TRUE(game.board.AllLocked());
}

TEST_F(SudokuGameTest, LeavingWhileCreatingStartsAnEasyGame) {
    AddPuzzle(0, {3});
    game.StartCreate();
    game.PlaceFromDigitLayer(0, 4);
    clock.AdvanceMilliseconds(3000);
    // Leaving create mode starts a difficulty-0 game with the loaded easy puzzle, saves its board
    // and leaves the stopwatch stopped.
    game.Leave();
    EXPECT_EQ(settings.difficulty, 0);
    EXPECT_EQ(settings.storedBoard, game.board.cells);
    EXPECT_EQ(game.board.cells[3].state, SudokuCell::STATE_FREE);
    EXPECT_EQ(game.board.cells[0].state, SudokuCell::STATE_LOCKED);
    EXPECT_FALSE(game.stopwatch.IsRunning());
}

TEST_F(SudokuGameTest, LeaveSavesBoardAndTime) {
    AddPuzzle(2, {3, 4});
    game.NewGame(2);
    game.PlaceFromDigitLayer(3, 9);
    clock.AdvanceMilliseconds(42'500);
    game.Leave();
    EXPECT_EQ(settings.storedBoard, game.board.cells);
    // 42.5 s is stored as 42 whole seconds.
    EXPECT_EQ(settings.elapsedSeconds, 42u);

    // Coming back restores the stored cells.
    game.board.cells[4].digit = 1;
    game.RestoreFromSettings();
    EXPECT_EQ(game.board.cells, settings.storedBoard);
}

TEST_F(SudokuGameTest, ClearBoardEmptiesEntriesHistoryAndCheckpoints) {
    AddPuzzle(0, {0, 1, 2});
    game.NewGame(0);
    game.PlaceFromDigitLayer(0, 5);
    ASSERT_TRUE(game.SaveCheckpoint());
    // Clearing removes the entry, the history and the checkpoint, bringing the indicator back to
    // 1+.
    game.ClearBoard();
    EXPECT_EQ(game.board.cells[0].digit, 0);
    EXPECT_EQ(game.UndoDepth(), 0);
    EXPECT_TRUE(game.Checkpoints().empty());
    EXPECT_EQ(Indicator(), "1+");
}

} // namespace
