/*
 * Encode writes the settings fields in a fixed order with ByteWriter. Decode reads them back in
 * the same order into a staging copy, which replaces out only after the length, the reader's
 * status and every cell pass their checks.
 */
#include "puzzles/sudoku/SudokuSettings.h"

SudokuSettings::SudokuSettings() {
    for (SudokuCell& c : storedBoard)
        c.state = SudokuCell::STATE_LOCKED;
}

void SudokuSettings::Encode(std::vector<uint8_t>& out) const {
    ByteWriter w(out);
    WriteCells(w, storedBoard);
    w.I32(difficulty);
    w.U32(elapsedSeconds);
    w.I32(pentominoFigure);
    for (const SudokuStats& s : stats) {
        w.U32(s.average);
        w.U32(s.maximum);
        w.U32(s.minimum);
        w.U32(s.solvedCount);
    }
    w.U8(showCrossedNums);
    w.U8(pencilMode);
    w.U8(sound);
    w.U8(reserved);
}

bool SudokuSettings::Decode(std::span<const uint8_t> bytes, SudokuSettings& out) {
    // Shorter input is refused, and anything past the first BYTES bytes is ignored.
    if (bytes.size() < BYTES)
        return false;
    ByteReader r(bytes.first(BYTES));
    SudokuSettings staged;
    ReadCells(r, staged.storedBoard);
    staged.difficulty = r.I32();
    staged.elapsedSeconds = r.U32();
    staged.pentominoFigure = r.I32();
    for (SudokuStats& s : staged.stats) {
        s.average = r.U32();
        s.maximum = r.U32();
        s.minimum = r.U32();
        s.solvedCount = r.U32();
    }
    staged.showCrossedNums = r.U8();
    staged.pencilMode = r.U8();
    staged.sound = r.U8();
    staged.reserved = r.U8();
    // Ending anywhere but exactly at BYTES means Encode and Decode disagree on the layout, so the
    // block is refused.
    if (!r.Ok() || r.Position() != BYTES)
        return false;
    // A digit outside 0-9 would index past a cell's marks in the rules; refuse the whole block
    // rather than commit a board the game cannot handle.
    for (const SudokuCell& c : staged.storedBoard) {
        if (!c.IsValid())
            return false;
    }
    out = staged;
    return true;
}

void SudokuSettings::ResetStats(int32_t d) {
    // Other values, including USER_DIFFICULTY 4, leave every statistic unchanged.
    if (d >= 0 && d <= 3)
        stats[static_cast<size_t>(d)] = SudokuStats{};
}
