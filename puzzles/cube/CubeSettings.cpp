#include "puzzles/cube/CubeSettings.h"

namespace {

// Reads a count and that many int32 values into list. A count that is negative or larger than
// the bytes left fails before anything is allocated, so a hostile count cannot ask for gigabytes.
template <typename T>
bool ReadList(ByteReader& reader, Array<T>& list) {
    int32_t count = reader.I32();
    if (!reader.Ok() || count < 0 || static_cast<size_t>(count) > reader.Remaining() / 4)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!list.Append(static_cast<T>(reader.U32())))
            return false;
    }
    return reader.Ok();
}

template <typename T>
void WriteList(ByteWriter& writer, const Array<T>& list) {
    writer.I32(list.Count());
    for (T value : list)
        writer.U32(static_cast<uint32_t>(value));
}

} // namespace

void WriteCubeSettings(ByteWriter& writer, const CubeSettings& settings) {
    writer.Bytes(settings.start.data(), settings.start.size());
    writer.Bytes(settings.saved.data(), settings.saved.size());
    writer.Bytes(settings.current.data(), settings.current.size());
    writer.Bytes(settings.target.data(), settings.target.size());
    writer.I32(settings.figureId);
    writer.I32(settings.mode);
    writer.I32(settings.elapsed);
    WriteList(writer, settings.history);
    WriteList(writer, settings.solvedFigures);
}

bool ReadCubeSettings(ByteReader& reader, CubeSettings& settings) {
    CubeSettings staged;
    reader.Bytes(staged.start.data(), staged.start.size());
    reader.Bytes(staged.saved.data(), staged.saved.size());
    reader.Bytes(staged.current.data(), staged.current.size());
    reader.Bytes(staged.target.data(), staged.target.size());
    staged.figureId = reader.I32();
    staged.mode = reader.I32();
    staged.elapsed = reader.I32();
    if (!reader.Ok() || !ReadList(reader, staged.history) ||
        !ReadList(reader, staged.solvedFigures))
        return false;
    settings = std::move(staged);
    return true;
}
