#pragma once

#include "engine/core/String.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

struct libdeflate_decompressor;

namespace IO {

// The MDF2 resource archive, shared by the mount code, the writer and the tools:
//
//   "MDF2", labelLength u16, label (UTF-16), archiveFlags u16, rootEntryCount u32, reserved u32,
//   then the directory depth-first (each folder followed by its children), then the data area.
//
// A directory entry is nameLength u16, name (UTF-16), entryFlags u16 (bit 0 file, bit 8 zlib
// data), a u32 (file: data offset; folder: child count), b u32 (file: inflated size). A file's
// stored length is the next file's offset minus its own; the last file runs to the end of the
// archive.
namespace Mdf2 {

constexpr uint8_t MAGIC[4] = {'M', 'D', 'F', '2'};
constexpr uint16_t ARCHIVE_REFUSED = 0x0001;
constexpr uint16_t ENTRY_FILE = 0x0001;
constexpr uint16_t ENTRY_COMPRESSED = 0x0100;
// Deeper folder nesting than any data pack uses; a deeper archive is taken as damaged so that
// a hostile one cannot build a tree whose teardown exhausts the stack.
constexpr int MAX_DEPTH = 64;
// Deflate cannot expand data by more than about 1032:1; an entry that claims more is damaged, and
// refusing it keeps a tiny hostile entry from asking for gigabytes.
constexpr int64_t MAX_INFLATE_RATIO = 1032;

} // namespace Mdf2

// One directory entry, flattened in directory order.
struct Mdf2Entry {
    String name;
    // Index of the enclosing folder entry in the list, -1 at the archive's top level.
    int32_t parent = -1;
    bool isFile = false;
    bool compressed = false;
    // Files: offset from the data area, inflated size and stored length.
    int32_t offset = 0;
    int32_t size = 0;
    int32_t storedLength = 0;
};

struct Mdf2Directory {
    uint16_t archiveFlags = 0;
    int64_t dataStart = 0;
    int64_t archiveSize = 0;
    std::vector<Mdf2Entry> entries;
};

enum class Mdf2Status {
    Ok,
    NotArchive, // no MDF2 magic
    Refused,    // archiveFlags bit 0 set
    Damaged,    // truncated, inconsistent, or holding an unsafe name
};

// Reads the header and directory of an archive from stream (positioned anywhere; archiveSize is
// the archive's length). Everything read is bounded by archiveSize; on any failure out is left
// in an unspecified state and must not be used.
[[nodiscard]] Mdf2Status ReadMdf2Directory(Stream& stream, int64_t archiveSize, Mdf2Directory& out);

// The same from a block of memory (for tests and the fuzzer).
[[nodiscard]] Mdf2Status ReadMdf2Directory(const uint8_t* data, size_t size, Mdf2Directory& out);

// True for a name that is safe as one component of a path below a base folder: not empty, not
// "." or "..", and without '\\', '/' or NUL.
[[nodiscard]] bool IsSafeEntryName(const String& name);

// Turns the stored bytes of an entry into its content of exactly size bytes: a copy of the first
// size bytes when stored, a zlib inflate when compressed. False when the data does not fit.
[[nodiscard]] bool DecodeMdf2Entry(libdeflate_decompressor* decompressor, bool compressed,
                                   const uint8_t* stored, size_t storedLength, uint8_t* out,
                                   size_t size);

// Reads the content of a file entry through the archive's stream into a fresh memory stream
// positioned at 0: one seek, one read and, when compressed, one inflate into the known size. Null
// when the entry is damaged or cannot be read.
[[nodiscard]] std::unique_ptr<MemoryStream> ReadMdf2Entry(Stream& archive, int64_t dataStart,
                                                          bool compressed, int32_t offset,
                                                          int32_t storedLength, int32_t size,
                                                          libdeflate_decompressor* decompressor);

} // namespace IO
