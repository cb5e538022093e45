#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/String.h"
#include "puzzles/sudoku/SudokuBoard.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSettings.h"

#include <cstdint>
#include <vector>

// The game rules the Sudoku screen runs: new games, undo history and checkpoints with their
// indicator, solved puzzles (statistics and points), user-made puzzles. The screen wires buttons
// to these operations and shows what they report; it keeps no rule of its own.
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

    // What a digit placement from the digit pop-up did.
    struct Placement {
        int32_t previousDigit = 0;
        bool changed = false;
        bool solved = false;
        // Points won (0 for a user puzzle) and the balance after the win; meaningful when solved.
        uint32_t award = 0;
        uint32_t balance = 0;
    };

    // settings is the live Sudoku block; availablePoints and totalPoints are the two point
    // counters of the program. All must outlive the game.
    SudokuGame(const SudokuPuzzleStore& store, SudokuSettings& settings, const Clock& clock,
               uint32_t& availablePoints, uint32_t& totalPoints);

    // Starts a game of difficulty 0-3 from a freshly picked puzzle.
    void NewGame(int32_t difficulty);
    // Appends a snapshot of the current cells to the undo history.
    void PushUndo();
    // A digit chosen in the pop-up: snapshot, placement, and on a solved board RecordSolved.
    Placement PlaceFromDigitLayer(int32_t cell, int32_t digit);
    UndoResult Undo();
    bool SaveCheckpoint();
    CheckpointResult LoadCheckpoint();
    // Recomputes the undo button state, the indicator text and atCheckpoint from the history.
    void UpdateIndicator();
    // Statistics and points for the solved board, then LockAll; returns the award.
    uint32_t RecordSolved();

    // A user puzzle: an empty editable board; difficulty 4, history and checkpoints emptied,
    // stopwatch at zero.
    void StartCreate();
    // Plays the entered puzzle: entries become givens, history and checkpoints emptied, stopwatch
    // started.
    void PlayCreated();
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
    uint32_t* availablePoints;
    uint32_t* totalPoints;
    std::vector<SudokuCells> history;
    std::vector<int32_t> checkpoints;
    bool atCheckpoint = false;
    bool undoEnabled = false;
    bool creating = false;
    // The indicator shows indicatorNumber, followed by "+" when the board has moved on from it.
    int32_t indicatorNumber = 1;
    bool indicatorPlus = true;
};
