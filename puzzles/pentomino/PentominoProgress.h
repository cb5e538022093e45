#pragma once

#include "engine/core/Bytes.h"
#include "puzzles/pentomino/PentominoGame.h"

#include <cstdint>

// The Pentomino game in progress as the settings keep it: which figure the pieces lie on (by
// its identity, so a figure moved to another place in the folder is still found), where each
// piece lies and the clock. The figure index itself lives with the other settings.
struct PentominoProgress {
    // Identity, 12 placements of three int32 values, elapsed milliseconds.
    static constexpr size_t BYTES = 4 + PM_PIECE_COUNT * 12 + 4;
    // Placements further than this from the figure's corner cannot come from the screen.
    static constexpr int32_t FAR = 64;

    // No pieces kept: the figure starts with every piece at home.
    bool stored = false;
    int32_t identity = 0;
    PentominoGame::Placements placements{};
    uint32_t elapsedMs = 0;

    bool operator==(const PentominoProgress&) const = default;

    // Appends the record; nothing kept is written as BYTES zero bytes with identity 0 and an
    // impossible first orientation (-1), which reads back as nothing kept.
    void Write(ByteWriter& out) const;
    // Reads BYTES bytes over out. False (out untouched) when the bytes run short or a value is
    // one the screen never writes: an orientation outside its piece's run, a placement far off.
    // A record that says nothing is kept reads as true with stored false.
    [[nodiscard]] static bool Read(ByteReader& in, PentominoProgress& out);
};
