#pragma once

#include "puzzles/sudoku/SudokuCell.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"

#include <cstdint>

// The rules of the 81-cell board: given cells, player digits, pencil marks, the conflict check
// that also detects a solved board, candidates and mark removal. The board window holds one and
// draws it; the model never reaches for a window. Where the screen must react (the button that
// starts a created puzzle, the win presentation) the board reports it through PlayCreatedEnabled
// and PlaceDigit's solved result.
class SudokuBoard {
public:
    // storedBoard is the board kept in the settings block; SetupBoard writes it.
    explicit SudokuBoard(SudokuCells& storedBoard);

    // Builds the cells from solution and mask (a given cell is locked) and copies them into the
    // stored board.
    void SetupBoard();
    // Marks conflicts of editable cells (state 2) and returns whether the board is solved. Also
    // decides PlayCreatedEnabled: true unless a conflict is found.
    bool CheckBoard();
    // Puts digit d (1-9) into the cell, clears its marks and re-checks the board; returns the
    // previous digit. Nothing changes when the cell already holds d. solved, when given, receives
    // CheckBoard's result (false when nothing changed).
    int32_t PlaceDigit(int32_t cell, int32_t d, bool* solved = nullptr);
    // The cell's marks become exactly the digits its row, column and box do not hold.
    void CellCandidates(int32_t row, int32_t column);
    // CellCandidates for every empty cell: the hint.
    void FillCandidates();
    // Each player digit clears its own mark from every cell of its row, column and box.
    void RemoveSolvedMarks();
    void EraseCell(int32_t cell);
    void SetMark(int32_t cell, int32_t d);
    void CrossMark(int32_t cell, int32_t d);
    void ClearMark(int32_t cell, int32_t d);
    // Clears digits and marks of every editable cell.
    void ClearEntries();
    // An empty board of editable cells, for a puzzle the player enters.
    void StartCreate();
    // Every cell with a digit becomes a given.
    void LockEntries();
    // Every cell becomes locked (a solved board).
    void LockAll();

    // Whether the button that starts playing a created puzzle is enabled, as the last CheckBoard
    // left it.
    [[nodiscard]] bool PlayCreatedEnabled() const { return playCreatedEnabled; }
    // True when no cell is editable.
    [[nodiscard]] bool AllLocked() const;

    SudokuCells cells{};
    // The puzzle being played; all 0 until the first pick of the run, never saved.
    SudokuGrid solution{};
    SudokuGrid mask{};

private:
    SudokuCells* storedBoard;
    bool playCreatedEnabled = true;
};
