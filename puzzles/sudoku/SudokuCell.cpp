/*
 * Writes a cell field by field in its fixed order, and checks that the values read back fit the
 * board's rules. WriteCells and ReadCells do the same for all 81 cells in array order.
 */
#include "puzzles/sudoku/SudokuCell.h"

void SudokuCell::Write(ByteWriter& out) const {
    out.I32(state);
    out.I8(digit);
    for (int8_t m : marks)
        out.I8(m);
    out.Zeros(2);
}

void SudokuCell::Read(ByteReader& in) {
    state = in.I32();
    digit = in.I8();
    for (int8_t& m : marks)
        m = in.I8();
    in.Skip(2);
}

bool SudokuCell::IsValid() const {
    if (state < STATE_LOCKED || state > STATE_CONFLICT || digit < 0 || digit > 9)
        return false;
    for (int i = 0; i < 9; ++i) {
        // For example, marks[2] may only be 0, 3 or -3.
        if (marks[i] != 0 && marks[i] != i + 1 && marks[i] != -(i + 1))
            return false;
    }
    return true;
}

void WriteCells(ByteWriter& out, const SudokuCells& cells) {
    for (const SudokuCell& c : cells)
        c.Write(out);
}

void ReadCells(ByteReader& in, SudokuCells& cells) {
    for (SudokuCell& c : cells)
        c.Read(in);
}
