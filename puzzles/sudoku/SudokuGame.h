#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/String.h"
#include "puzzles/points/PointsLedger.h"
#include "puzzles/sudoku/SudokuBoard.h"
#include "puzzles/sudoku/SudokuHint.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSettings.h"

#include <cstdint>
#include <vector>

// The game rules the Sudoku screen runs: new games, undo history and checkpoints with their
// indicator, pencil marks and erasing, solved puzzles (statistics and points, paid once per
// puzzle), user-made puzzles and their one-solution check, the next-step hint and the clock's
// pause. The screen wires buttons to these operations and shows what they report; it keeps no
// rule of its own.
class SudokuGame {
public:
    static constexpr int32_t MAX_CHECKPOINTS = 8;

    enum class UndoResult {
        Refused,
        Nothing,
        Restored
    };
    enum class CheckpointResult {
        Nothing,
        Checkpoint,
        StoredBoard
    };

    // What a digit placement did.
    struct Placement {
        int32_t previousDigit = 0;
        bool changed = false;
        bool solved = false;
        // Points won (0 for a user puzzle or a puzzle already paid) and the points available
        // after the win; meaningful when solved.
        uint32_t award = 0;
        uint32_t balance = 0;
    };
    // Whether an entered puzzle can be played: it needs exactly one solution.
    enum class CreatedCheck {
        OneSolution,
        NoSolution,
        ManySolutions
    };

    // settings is the live Sudoku block; points is the program's ledger. All must outlive the
    // game.
    SudokuGame(const SudokuPuzzleStore& store, SudokuSettings& settings, const Clock& clock,
               PointsLedger& points);

    // Starts a game of difficulty 0-3 from a freshly picked puzzle.
    void NewGame(int32_t difficulty);
    // Appends a snapshot of the current cells to the undo history.
    void PushUndo();
    // A digit chosen in the pop-up: snapshot, placement, and on a solved board RecordSolved.
    // Nothing on a given cell or once the puzzle is solved.
    Placement PlaceFromDigitLayer(int32_t cell, int32_t digit);
    // The next pencil mark state of digit in cell: none, marked, crossed out (only with crossed
    // marks shown in the settings), none again. Returns the new state (0 none, 1 marked,
    // 2 crossed); a given cell keeps its state.
    int32_t CycleMark(int32_t cell, int32_t digit);
    // The pencil mark state (0 none, 1 marked, 2 crossed) of digit in cell.
    [[nodiscard]] int32_t MarkState(int32_t cell, int32_t digit) const;
    // Clears the digit and marks of an editable cell as one step that Undo takes back. False
    // (nothing recorded) when the cell is given or already empty.
    bool EraseWithUndo(int32_t cell);
    // The eraser tool on the board: clears an editable cell without an undo step.
    void Erase(int32_t cell);
    // Undo is refused at a checkpoint (except for a user puzzle) and once the puzzle is solved.
    UndoResult Undo();
    bool SaveCheckpoint();
    CheckpointResult LoadCheckpoint();
    // Recomputes the undo button state, the indicator text and atCheckpoint from the history.
    void UpdateIndicator();
    // Statistics and points for the solved board, then LockAll; returns the award. A puzzle
    // pays and counts once, whatever undo, clearing or leaving did in between.
    uint32_t RecordSolved();
    // True once the puzzle on the board has been solved (and paid).
    [[nodiscard]] bool Solved() const { return prize.paid; }

    // A user puzzle: an empty editable board; difficulty 4, history and checkpoints emptied,
    // stopwatch at zero.
    void StartCreate();
    // Whether the entered digits make a puzzle with exactly one solution.
    [[nodiscard]] CreatedCheck CheckCreated() const;
    // Plays the entered puzzle: entries become givens, history and checkpoints emptied, stopwatch
    // started.
    void PlayCreated();
    // The easiest next step for the position, or the wrong digit on the board. The solution is
    // worked out from the givens, so a hint also knows it after a restart.
    [[nodiscard]] SudokuHint NextStep() const;
    // Clears the player's entries, the history and the checkpoints.
    void ClearBoard();
    void ResetStatistics(int32_t difficulty) { settings->ResetStats(difficulty); }

    // The screen is loaded: the cells come from the stored board; a user puzzle's stopwatch is
    // cleared.
    void RestoreFromSettings();
    // The live game into the settings block (board and elapsed seconds).
    void SaveToSettings();
    // The player leaves the screen: a puzzle being entered is dropped for a new easy game, the
    // game is saved and the stopwatch stops.
    void Leave();
    // Stops the clock while a menu or page covers the board; a second pause changes nothing, so
    // the time spent in the menu never counts.
    void PauseClock();
    // Runs the clock on after PauseClock; nothing when it was not paused by it.
    void ResumeClock();
    // The screen is entered: the clock runs on from the time the game was left at, and a solved
    // board shows its time frozen. An unsolved game runs even from zero, since it is being
    // played; a puzzle being entered has no time yet.
    void StartClockOnEntry();

    [[nodiscard]] bool UndoEnabled() const { return undoEnabled; }
    [[nodiscard]] bool AtCheckpoint() const { return atCheckpoint; }
    [[nodiscard]] String IndicatorText() const;
    [[nodiscard]] bool Creating() const { return creating; }
    [[nodiscard]] int32_t UndoDepth() const { return static_cast<int32_t>(history.size()); }
    [[nodiscard]] const std::vector<int32_t>& Checkpoints() const { return checkpoints; }

    SudokuBoard board;
    Stopwatch stopwatch;

private:
    void ClearStopwatch() { stopwatch = Stopwatch(*clock); }
    void MarkChanged();

    const SudokuPuzzleStore* store;
    SudokuSettings* settings;
    const Clock* clock;
    PointsLedger* points;
    // The win of the puzzle on the board; a new puzzle brings a new claim.
    PrizeClaim prize;
    bool clockPaused = false;
    std::vector<SudokuCells> history;
    std::vector<int32_t> checkpoints;
    bool atCheckpoint = false;
    bool undoEnabled = false;
    bool creating = false;
    // The indicator shows indicatorNumber, followed by "+" when the board has moved on from it.
    int32_t indicatorNumber = 1;
    bool indicatorPlus = true;
};
