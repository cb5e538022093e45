#pragma once

#include "engine/core/Bytes.h"
#include "puzzles/logicgrid/CandidateCube.h"
#include "puzzles/logicgrid/Rule.h"

#include <cstdint>
#include <vector>

// The logic grid game in progress as it is kept in the settings record: size, solution,
// candidates with the player's eliminations, and one record per clue in list order. Reading
// checks only the layout; whether the values make a playable puzzle is checked when a puzzle is
// built from it (LogicGridPuzzle::FromSave).
struct LogicGridSave {
    // Each clue record is seven int32 values.
    static constexpr size_t ClueRecordBytes = 28;

    // Appends the fields in their stored order: size int32, solution 36 x int16, candidates
    // 216 x int16, clue count uint32, then count x 7 x int32.
    void Write(ByteWriter& out) const;
    // Reads the same layout into out. On a short buffer or a clue count larger than the bytes
    // that remain, returns false and leaves out untouched.
    [[nodiscard]] static bool Read(ByteReader& in, LogicGridSave& out);

    bool operator==(const LogicGridSave& other) const = default;

    // N of the saved game; 2 or less means there is none.
    int32_t size = 0;
    LogicGridSolution solution;
    CandidateCube::Entries candidates{};
    std::vector<ClueRecord> clues;
};
