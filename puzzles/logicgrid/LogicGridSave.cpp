/*
 * Writes the saved logic grid game as fixed-width fields and reads it back in the same order, with
 * Read checking only that the stream holds enough bytes.
 */
#include "puzzles/logicgrid/LogicGridSave.h"

void LogicGridSave::Write(ByteWriter& out) const {
    out.I32(size);
    for (int16_t v : solution.values)
        out.I16(v);
    for (int16_t v : candidates)
        out.I16(v);
    out.U32(static_cast<uint32_t>(clues.size()));
    for (const ClueRecord& record : clues) {
        for (int32_t field : record)
            out.I32(field);
    }
}

bool LogicGridSave::Read(ByteReader& in, LogicGridSave& out) {
    // Everything is read into this local copy and moved into out only once every read succeeds,
    // which is what keeps out unchanged on failure.
    LogicGridSave staged;
    staged.size = in.I32();
    for (int16_t& v : staged.solution.values)
        v = in.I16();
    for (int16_t& v : staged.candidates)
        v = in.I16();
    uint32_t count = in.U32();
    // The count comes from the file: refuse it before reserving anything for it.
    if (!in.Ok() || count > in.Remaining() / ClueRecordBytes)
        return false;
    // With ClueRecordBytes = 28, 60 remaining bytes allow at most 2 records, so this resize never
    // asks for more records than the stream could still hold.
    staged.clues.resize(count);
    for (ClueRecord& record : staged.clues) {
        for (int32_t& field : record)
            field = in.I32();
    }
    if (!in.Ok())
        return false;
    out = std::move(staged);
    return true;
}
