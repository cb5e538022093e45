#pragma once

#include "engine/core/Array.h"
#include "engine/core/Bytes.h"

#include <array>
#include <cstdint>

// The cube's part of the settings record: the game in progress and the figures already solved.
// The four sticker arrays sit in 64-byte slots of which 54 bytes are used; the slots are kept
// whole so that a record read and written again comes out byte for byte.
struct CubeSettings {
    using Slot = std::array<uint8_t, 64>;

    // Without a saved game the mode is "none": a zero mode would claim a classic game whose
    // all-zero arrays count as solved.
    int32_t mode = -1;
    int32_t figureId = 0;
    // Playing time in whole seconds.
    int32_t elapsed = 0;
    Slot current{};
    Slot start{};
    Slot saved{};
    Slot target{};
    // Move codes with their group flags.
    Array<uint32_t> history;
    // imageIds of the figures already solved.
    Array<int32_t> solvedFigures;
};

// Writes the cube items in file order: start, saved, current and target slots, figure id, mode,
// elapsed, then the history and the solved figures, each as a count followed by int32 values.
void WriteCubeSettings(ByteWriter& writer, const CubeSettings& settings);

// Reads the cube items written by WriteCubeSettings. The items are decoded into a staging value
// and committed only when all of them were present and both list counts fit in the remaining
// bytes; otherwise false and settings is unchanged.
[[nodiscard]] bool ReadCubeSettings(ByteReader& reader, CubeSettings& settings);
