#pragma once

#include "engine/core/Bytes.h"

#include <array>
#include <cstdint>

// One cell of the Sudoku board. Boards are kept byte for byte in the settings record and in undo
// snapshots, so the 16-byte layout is fixed: state (int32), digit (int8), nine marks (int8) and two
// reserved bytes, all little-endian. Write and Read go field by field and never depend on how the
// compiler lays the struct out.
struct SudokuCell {
    static constexpr int32_t STATE_LOCKED = 0;
    static constexpr int32_t STATE_FREE = 1;
    static constexpr int32_t STATE_CONFLICT = 2;
    static constexpr size_t BYTES = 16;

    // 0 = given or locked, 1 = editable without conflict, 2 = editable and in conflict.
    int32_t state = STATE_FREE;
    // 0 = empty, 1-9 = the digit in the cell.
    int8_t digit = 0;
    // The pencil mark of digit d is marks[d - 1]: 0 none, +d mark, -d crossed out.
    std::array<int8_t, 9> marks{};

    void ClearMarks() { marks.fill(0); }
    void Write(ByteWriter& out) const;
    // Reads 16 bytes; the reserved bytes are ignored. The reader's failed flag reports a short
    // read.
    void Read(ByteReader& in);
    // True when state, digit and marks hold values the board rules can work with.
    [[nodiscard]] bool IsValid() const;

    bool operator==(const SudokuCell&) const = default;
};

// The 81 cells of a board in row-major order (index = row * 9 + column).
using SudokuCells = std::array<SudokuCell, 81>;

// Serialises a whole board (1296 bytes) and reads it back.
void WriteCells(ByteWriter& out, const SudokuCells& cells);
void ReadCells(ByteReader& in, SudokuCells& cells);
