/*
 * Applies the rules to the 81 cells of a Sudoku board: building a board from solution and mask,
 * placing and erasing digits, pencil marks, candidates and the conflict check. PlaceDigit and
 * EraseCell end in CheckBoard. CheckBoard resets the state of each non-locked cell, reports
 * whether the board is solved and sets playCreatedEnabled. On a board with no conflict it also
 * calls RemoveSolvedMarks. SetupBoard is the only method that writes the stored board.
 */
#include "puzzles/sudoku/SudokuBoard.h"

#include <cassert>

namespace {

bool ValidDigit(int32_t d) {
    return d >= 1 && d <= 9;
}

bool ValidCell(int32_t cell) {
    return cell >= 0 && cell < 81;
}

} // namespace

// Only a pointer is kept, so the stored board must outlive this object.
SudokuBoard::SudokuBoard(SudokuCells& stored) : storedBoard(&stored) {}

void SudokuBoard::SetupBoard() {
    for (size_t k = 0; k < 81; ++k) {
        SudokuCell& c = cells[k];
        c.state = SudokuCell::STATE_FREE;
        c.ClearMarks();
        // The digit is the low byte of solution * mask, computed in unsigned arithmetic so an odd
        // mask value cannot overflow.
        uint32_t v = static_cast<uint32_t>(solution[k]) * static_cast<uint32_t>(mask[k]);
        // With mask 1 the cell shows its solution digit and becomes a given; with mask 0 it stays
        // empty and free.
        c.digit = static_cast<int8_t>(v & 0xFF);
        if ((v & 0xFF) != 0)
            c.state = SudokuCell::STATE_LOCKED;
    }
    *storedBoard = cells;
}

bool SudokuBoard::CheckBoard() {
    // Starts true, and only a conflict found below turns it off, so an empty or partly filled
    // board still allows play.
    playCreatedEnabled = true;
    bool solved = true;
    bool anyConflict = false;
    for (int32_t r = 0; r < 9; ++r) {
        for (int32_t c = 0; c < 9; ++c) {
            SudokuCell& cell = cells[static_cast<size_t>(r * 9 + c)];
            // Locked cells are not tested themselves, but their digits still count against
            // editable cells.
            if (cell.state == SudokuCell::STATE_LOCKED)
                continue;
            int8_t e = cell.digit;
            if (e == 0) {
                cell.state = SudokuCell::STATE_FREE;
                solved = false;
                continue;
            }
            bool conflict = false;
            for (int32_t k = 0; k < 9 && !conflict; ++k) {
                if (k != r && cells[static_cast<size_t>(k * 9 + c)].digit == e)
                    conflict = true;
                if (k != c && cells[static_cast<size_t>(r * 9 + k)].digit == e)
                    conflict = true;
            }
            int32_t br = r / 3 * 3;
            int32_t bc = c / 3 * 3;
            // Example: r=4, c=7 gives the box starting at row 3, column 6. Box cells that share
            // row r or column c were already compared above, so they are skipped.
            for (int32_t i = br; i < br + 3 && !conflict; ++i) {
                for (int32_t j = bc; j < bc + 3; ++j) {
                    if (i != r && j != c && cells[static_cast<size_t>(i * 9 + j)].digit == e)
                        conflict = true;
                }
            }
            if (conflict) {
                cell.state = SudokuCell::STATE_CONFLICT;
                solved = false;
                anyConflict = true;
                playCreatedEnabled = false;
            } else {
                cell.state = SudokuCell::STATE_FREE;
            }
        }
    }
    if (!anyConflict)
        RemoveSolvedMarks();
    return solved;
}

int32_t SudokuBoard::PlaceDigit(int32_t cell, int32_t d, bool* solved) {
    // Debug builds stop here. Release builds reach the check below, which returns 0 with the board
    // untouched.
    assert(ValidCell(cell) && ValidDigit(d));
    if (solved)
        *solved = false;
    if (!ValidCell(cell) || !ValidDigit(d))
        return 0;
    SudokuCell& c = cells[static_cast<size_t>(cell)];
    int32_t old = c.digit;
    // Placing the digit already in the cell returns d with solved false, so callers can compare
    // the result with d to see whether anything changed.
    if (old == d)
        return old;
    c.digit = static_cast<int8_t>(d);
    c.ClearMarks();
    // State 2 puts even a locked cell into the check, which then sets its final state.
    c.state = SudokuCell::STATE_CONFLICT;
    bool done = CheckBoard();
    if (solved)
        *solved = done;
    return old;
}

void SudokuBoard::CellCandidates(int32_t row, int32_t column) {
    if (row < 0 || row > 8 || column < 0 || column > 8)
        return;
    // Bit d stands for digit d. For example, a row holding 3 and 5 sets bits 3 and 5, so marks[2]
    // and marks[4] become 0 and every other mark holds its digit.
    uint32_t used = 0;
    int32_t br = row / 3 * 3;
    int32_t bc = column / 3 * 3;
    // A mask value other than 0/1 can leave odd digits in given cells; only 1-9 take part.
    auto use = [&used](int8_t d) {
        if (ValidDigit(d))
            used |= 1u << d;
    };
    for (int32_t k = 0; k < 9; ++k) {
        use(cells[static_cast<size_t>(row * 9 + k)].digit);
        use(cells[static_cast<size_t>(k * 9 + column)].digit);
        // k walks the box row by row: k=5 gives row br+1, column bc+2.
        use(cells[static_cast<size_t>((br + k / 3) * 9 + bc + k % 3)].digit);
    }
    SudokuCell& cell = cells[static_cast<size_t>(row * 9 + column)];
    for (int32_t d = 1; d <= 9; ++d)
        cell.marks[static_cast<size_t>(d - 1)] = (used & (1u << d)) ? 0 : static_cast<int8_t>(d);
}

void SudokuBoard::FillCandidates() {
    for (int32_t k = 0; k < 81; ++k) {
        if (cells[static_cast<size_t>(k)].digit == 0)
            CellCandidates(k / 9, k % 9);
    }
}

void SudokuBoard::RemoveSolvedMarks() {
    for (int32_t k = 0; k < 81; ++k) {
        const SudokuCell& src = cells[static_cast<size_t>(k)];
        // Givens clear no marks; an empty cell has digit 0 and fails ValidDigit.
        if (src.state == SudokuCell::STATE_LOCKED || !ValidDigit(src.digit))
            continue;
        auto m = static_cast<size_t>(src.digit - 1);
        int32_t r = k / 9;
        int32_t c = k % 9;
        int32_t br = r / 3 * 3;
        int32_t bc = c / 3 * 3;
        for (int32_t i = 0; i < 9; ++i) {
            cells[static_cast<size_t>(r * 9 + i)].marks[m] = 0;
            cells[static_cast<size_t>(i * 9 + c)].marks[m] = 0;
            cells[static_cast<size_t>((br + i / 3) * 9 + bc + i % 3)].marks[m] = 0;
        }
    }
}

void SudokuBoard::EraseCell(int32_t cell) {
    if (!ValidCell(cell))
        return;
    SudokuCell& c = cells[static_cast<size_t>(cell)];
    c.digit = 0;
    c.ClearMarks();
    CheckBoard();
}

void SudokuBoard::SetMark(int32_t cell, int32_t d) {
    if (!ValidCell(cell) || !ValidDigit(d))
        return;
    SudokuCell& c = cells[static_cast<size_t>(cell)];
    // Pencilling a mark empties the cell's digit without re-running CheckBoard.
    c.digit = 0;
    c.marks[static_cast<size_t>(d - 1)] = static_cast<int8_t>(d);
}

void SudokuBoard::CrossMark(int32_t cell, int32_t d) {
    if (ValidCell(cell) && ValidDigit(d))
        cells[static_cast<size_t>(cell)].marks[static_cast<size_t>(d - 1)] =
            static_cast<int8_t>(-d);
}

void SudokuBoard::ClearMark(int32_t cell, int32_t d) {
    if (ValidCell(cell) && ValidDigit(d))
        cells[static_cast<size_t>(cell)].marks[static_cast<size_t>(d - 1)] = 0;
}

void SudokuBoard::ClearEntries() {
    for (SudokuCell& c : cells) {
        // Cell states are not reset here.
        if (c.state != SudokuCell::STATE_LOCKED) {
            c.digit = 0;
            c.ClearMarks();
        }
    }
}

void SudokuBoard::StartCreate() {
    for (SudokuCell& c : cells) {
        c.state = SudokuCell::STATE_FREE;
        c.digit = 0;
        c.ClearMarks();
    }
}

void SudokuBoard::LockEntries() {
    for (SudokuCell& c : cells) {
        // Empty cells keep their state and stay editable.
        if (c.digit != 0)
            c.state = SudokuCell::STATE_LOCKED;
    }
}

void SudokuBoard::LockAll() {
    for (SudokuCell& c : cells)
        c.state = SudokuCell::STATE_LOCKED;
}

bool SudokuBoard::AllLocked() const {
    for (const SudokuCell& c : cells) {
        if (c.state != SudokuCell::STATE_LOCKED)
            return false;
    }
    return true;
}
