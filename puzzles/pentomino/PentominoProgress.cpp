/*
 * Stores the saved game as a fixed record of BYTES bytes. Read parses into a staged copy and
 * checks each placement, so out changes only when the whole record is accepted.
 */
#include "puzzles/pentomino/PentominoProgress.h"

#include <cstdlib>

void PentominoProgress::Write(ByteWriter& out) const {
    out.I32(stored ? identity : 0);
    for (size_t k = 0; k < placements.size(); ++k) {
        const PentominoPlacement& p = placements[k];
        out.I32(stored ? p.x : 0);
        out.I32(stored ? p.y : 0);
        out.I32(stored ? p.orientation : (k == 0 ? -1 : 0));
    }
    out.U32(stored ? elapsedMs : 0);
}

bool PentominoProgress::Read(ByteReader& in, PentominoProgress& out) {
    PentominoProgress staged;
    staged.identity = in.I32();
    bool empty = false;
    // Every placement is read even after the empty marker, so the reader always moves past the
    // full record; only the checks are skipped.
    for (size_t k = 0; k < staged.placements.size(); ++k) {
        PentominoPlacement& p = staged.placements[k];
        p.x = in.I32();
        p.y = in.I32();
        p.orientation = in.I32();
        if (k == 0 && p.orientation == -1) {
            empty = true;
            continue;
        }
        if (empty)
            continue;
        if (p.orientation < 0 || p.orientation >= PM_PIECES[k].count || std::abs(p.x) > FAR ||
            std::abs(p.y) > FAR)
            return false;
    }
    staged.elapsedMs = in.U32();
    // One test after all the reads covers a record that runs short anywhere in it.
    if (!in.Ok())
        return false;
    if (empty) {
        out = PentominoProgress{};
        return true;
    }
    staged.stored = true;
    out = staged;
    return true;
}
