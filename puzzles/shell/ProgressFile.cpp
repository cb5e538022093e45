/*
 * Stores ScreenProgress as a fixed-size record: a 4-byte version, the Pentomino record and a
 * 4-byte logic-grid clock. Decoding checks the exact length and version, then reads into a staged
 * copy and commits it to the caller only when every read succeeds. A missing or bad file leaves
 * the caller's progress as it was.
 */
#include "puzzles/shell/ProgressFile.h"

#include "engine/core/Bytes.h"
#include "engine/io/FileSystem.h"

namespace {

constexpr uint32_t VERSION = 1;
// The record has one fixed size, and decoding rejects any other length.
constexpr size_t BYTES = 4 + PentominoProgress::BYTES + 4;

} // namespace

std::vector<uint8_t> EncodeProgress(const ScreenProgress& progress) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.U32(VERSION);
    progress.pentomino.Write(out);
    out.U32(progress.logicGridElapsedMs);
    return bytes;
}

bool DecodeProgress(std::span<const uint8_t> bytes, ScreenProgress& out) {
    if (bytes.size() != BYTES)
        return false;
    ByteReader in(bytes);
    if (in.U32() != VERSION)
        return false;
    // Staging keeps a half-read record from changing out.
    ScreenProgress staged;
    if (!PentominoProgress::Read(in, staged.pentomino))
        return false;
    staged.logicGridElapsedMs = in.U32();
    if (!in.Ok())
        return false;
    out = staged;
    return true;
}

void ReadProgressFile(FileSystem& files, ScreenProgress& progress) {
    std::vector<uint8_t> bytes;
    // Allowing one byte more than a record lets an overlong file show up as the wrong size instead
    // of passing as a valid one.
    if (files.Root() != nullptr &&
        files.ReadAll(files.Root(), PROGRESS_FILE, static_cast<int32_t>(BYTES) + 1, bytes))
        static_cast<void>(DecodeProgress(bytes, progress));
}

bool WriteProgressFile(FileSystem& files, const ScreenProgress& progress) {
    const std::vector<uint8_t> bytes = EncodeProgress(progress);
    return files.Root() != nullptr && files.ReplaceFile(files.Root(), PROGRESS_FILE, bytes.data(),
                                                        static_cast<int32_t>(bytes.size()));
}
