/*
 * Parses the directory of an MDF2 archive, from a stream or from memory, into a flat list of
 * entries, and reads or inflates single entries into memory streams. ReadDirectory pulls every
 * field through ChunkReader, which bounds all reads by the archive size, walks the nested folder
 * records depth-first, then derives each file's stored length from the next file's offset.
 * FileSystem::Mount reads the directory once; each later open calls ReadMdf2Entry with the entry's
 * offset, stored length, size and shared decompressor, which are checked again before any read.
 */
#include "engine/io/Mdf2.h"

#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <limits>
#include <new>

namespace IO {

namespace {

// Pulls bytes from a stream on demand in large chunks, never past the archive's end, so that the
// directory of thousands of entries costs a handful of reads.
class ChunkReader {
public:
    // The stream reader buffers; the memory reader serves the given bytes in place and never
    // refills.
    ChunkReader(Stream* stream, int64_t limit) : stream(stream), limit(limit) {}
    ChunkReader(const uint8_t* data, size_t size)
        : memory(data), limit(static_cast<int64_t>(size)) {}

    // True when count more bytes are available from the current position.
    bool Ensure(int64_t count) {
        // Checked against the archive size first, so no request can read past its end.
        if (count > limit - consumed)
            return false;
        if (memory)
            return true;
        int64_t have = static_cast<int64_t>(buffer.size()) - pos;
        if (have >= count)
            return true;
        // Drop what has been read, then top up with a chunk of at least 64 KiB.
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(pos));
        pos = 0;
        // Asks for at least 64 KiB but never more than the bytes not yet buffered: with 1000 bytes
        // left and 10 buffered, a 20-byte request reads 990.
        int64_t want =
            std::min<int64_t>(std::max<int64_t>(count - have, 65536), limit - consumed - have);
        size_t old = buffer.size();
        buffer.resize(old + static_cast<size_t>(want));
        int32_t got =
            stream->Read(buffer.data(), static_cast<int32_t>(old), static_cast<int32_t>(want));
        // A count outside 0 to want is a failed read; a short read fails the size check below
        // instead.
        if (got < 0 || got > want) {
            buffer.resize(old);
            return false;
        }
        buffer.resize(old + static_cast<size_t>(got));
        return static_cast<int64_t>(buffer.size()) >= count;
    }

    // Callers call Ensure first; the pointer stays good only until the next Ensure, which may
    // compact or reallocate the buffer.
    const uint8_t* Take(int64_t count) {
        const uint8_t* p = memory ? memory + consumed : buffer.data() + pos;
        pos += count;
        consumed += count;
        return p;
    }

    // Fields are little-endian.
    bool U16(uint16_t& v) {
        if (!Ensure(2))
            return false;
        const uint8_t* p = Take(2);
        v = static_cast<uint16_t>(p[0] | (p[1] << 8));
        return true;
    }

    bool U32(uint32_t& v) {
        if (!Ensure(4))
            return false;
        const uint8_t* p = Take(4);
        v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
            (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        return true;
    }

    // length counts UTF-16 units, two little-endian bytes each.
    bool Utf16(uint16_t length, String& out) {
        int64_t bytes = int64_t{length} * 2;
        if (!Ensure(bytes))
            return false;
        const uint8_t* p = Take(bytes);
        std::u16string units(length, u'\0');
        for (uint16_t i = 0; i < length; ++i)
            units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        out.Assign(units.data(), length);
        return true;
    }

    [[nodiscard]] int64_t Consumed() const { return consumed; }

private:
    Stream* stream = nullptr;
    const uint8_t* memory = nullptr;
    int64_t limit = 0;
    std::vector<uint8_t> buffer;
    int64_t pos = 0;
    int64_t consumed = 0;
};

Mdf2Status ReadDirectory(ChunkReader& in, int64_t archiveSize, Mdf2Directory& out) {
    // out starts from an empty directory, so nothing from an earlier call survives.
    out = Mdf2Directory{};
    out.archiveSize = archiveSize;
    if (!in.Ensure(4) || std::memcmp(in.Take(4), Mdf2::MAGIC, 4) != 0)
        return Mdf2Status::NotArchive;
    uint16_t labelLength = 0;
    String label;
    // The label is read only to skip past it.
    if (!in.U16(labelLength) || !in.Utf16(labelLength, label))
        return Mdf2Status::Damaged;
    uint32_t rootCount = 0;
    uint32_t reserved = 0;
    if (!in.U16(out.archiveFlags) || !in.U32(rootCount) || !in.U32(reserved))
        return Mdf2Status::Damaged;
    // Refused is reported only after the header has parsed.
    if (out.archiveFlags & Mdf2::ARCHIVE_REFUSED)
        return Mdf2Status::Refused;

    // Depth-first walk with an explicit stack: each level remembers its folder entry and how many
    // children it still expects. Every entry consumes at least 10 bytes, so a hostile count can
    // only run the loop until the input ends.
    struct Level {
        int32_t folder;
        uint32_t remaining;
    };
    // The bottom level stands for the archive's top, with parent -1 and rootCount records to read.
    std::vector<Level> stack{{-1, rootCount}};
    while (!stack.empty()) {
        if (stack.back().remaining == 0) {
            stack.pop_back();
            continue;
        }
        --stack.back().remaining;
        Mdf2Entry entry;
        uint16_t nameLength = 0;
        uint16_t flags = 0;
        uint32_t a = 0;
        uint32_t b = 0;
        // Each record holds a name length, the UTF-16 name, flags and two 32-bit fields; a file
        // reads them as offset and size, a folder reads the first as its child count.
        if (!in.U16(nameLength) || !in.Utf16(nameLength, entry.name) || !in.U16(flags) ||
            !in.U32(a) || !in.U32(b))
            return Mdf2Status::Damaged;
        if (!IsSafeEntryName(entry.name))
            return Mdf2Status::Damaged;
        entry.parent = stack.back().folder;
        entry.isFile = (flags & Mdf2::ENTRY_FILE) != 0;
        if (entry.isFile) {
            constexpr uint32_t maxInt = std::numeric_limits<int32_t>::max();
            // Values above the int32 maximum would turn negative in the entry fields, so they are
            // refused.
            if (a > maxInt || b > maxInt)
                return Mdf2Status::Damaged;
            entry.compressed = (flags & Mdf2::ENTRY_COMPRESSED) != 0;
            entry.offset = static_cast<int32_t>(a);
            entry.size = static_cast<int32_t>(b);
            out.entries.push_back(std::move(entry));
        } else {
            out.entries.push_back(std::move(entry));
            // A folder with children pushes a level, so the following records become its children;
            // one with none stays a leaf.
            if (a > 0) {
                // The top level counts toward MAX_DEPTH.
                if (static_cast<int>(stack.size()) >= Mdf2::MAX_DEPTH)
                    return Mdf2Status::Damaged;
                stack.push_back({static_cast<int32_t>(out.entries.size() - 1), a});
            }
        }
    }
    // The data area starts right after the last directory byte.
    out.dataStart = in.Consumed();

    // Stored lengths run from each file's offset to the next file's; an offset past the data area
    // or one that goes backwards means the directory does not describe this file.
    const int64_t dataSize = archiveSize - out.dataStart;
    Mdf2Entry* previous = nullptr;
    for (Mdf2Entry& entry : out.entries) {
        if (!entry.isFile)
            continue;
        // dataSize is never negative because ChunkReader never consumes past archiveSize.
        if (entry.offset > dataSize)
            return Mdf2Status::Damaged;
        if (previous) {
            if (entry.offset < previous->offset)
                return Mdf2Status::Damaged;
            // With offsets 0, 300 and 700 in a 1000-byte data area the stored lengths become 300,
            // 400 and 300; equal offsets give 0.
            previous->storedLength = entry.offset - previous->offset;
        }
        previous = &entry;
    }
    if (previous) {
        int64_t last = dataSize - previous->offset;
        if (last > std::numeric_limits<int32_t>::max())
            return Mdf2Status::Damaged;
        previous->storedLength = static_cast<int32_t>(last);
    }
    return Mdf2Status::Ok;
}

} // namespace

// Accepts any non-empty name except "." and ".." that has no slash, backslash or NUL; "..."
// passes.
bool IsSafeEntryName(const String& name) {
    const int32_t n = name.Length();
    if (n == 0)
        return false;
    if (name[0] == u'.' && (n == 1 || (n == 2 && name[1] == u'.')))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        char16_t c = name[i];
        if (c == u'\\' || c == u'/' || c == 0)
            return false;
    }
    return true;
}

Mdf2Status ReadMdf2Directory(Stream& stream, int64_t archiveSize, Mdf2Directory& out) {
    // The archive size bounds every directory read.
    ChunkReader in(&stream, archiveSize);
    return ReadDirectory(in, archiveSize, out);
}

Mdf2Status ReadMdf2Directory(const uint8_t* data, size_t size, Mdf2Directory& out) {
    ChunkReader in(data, size);
    return ReadDirectory(in, static_cast<int64_t>(size), out);
}

bool DecodeMdf2Entry(libdeflate_decompressor* decompressor, bool compressed, const uint8_t* stored,
                     size_t storedLength, uint8_t* out, size_t size) {
    if (!compressed) {
        // Stored data may be longer than size; only size bytes are copied.
        if (storedLength < size)
            return false;
        if (size > 0)
            std::memcpy(out, stored, size);
        return true;
    }
    // The inflated size may be at most MAX_INFLATE_RATIO times the stored length plus 64, so 100
    // stored bytes allow up to 100 * MAX_INFLATE_RATIO + 64.
    if (!decompressor || size > storedLength * static_cast<size_t>(Mdf2::MAX_INFLATE_RATIO) + 64)
        return false;
    // Without an actual-size output the decoder insists on filling exactly size bytes, which is
    // the check we want: a shorter or longer stream is a damaged entry.
    return libdeflate_zlib_decompress(decompressor, stored, storedLength, out, size, nullptr) ==
           LIBDEFLATE_SUCCESS;
}

std::unique_ptr<MemoryStream> ReadMdf2Entry(Stream& archive, int64_t dataStart, bool compressed,
                                            int32_t offset, int32_t storedLength, int32_t size,
                                            libdeflate_decompressor* decompressor) {
    // The same bounds as DecodeMdf2Entry are checked here, before seeking or allocating.
    if (offset < 0 || storedLength < 0 || size < 0)
        return nullptr;
    if (!compressed && storedLength < size)
        return nullptr;
    if (compressed && int64_t{size} > int64_t{storedLength} * Mdf2::MAX_INFLATE_RATIO + 64)
        return nullptr;
    int64_t start = dataStart + offset;
    // Seek takes an int32, so an absolute start beyond its range is refused.
    if (start > std::numeric_limits<int32_t>::max() ||
        archive.Seek(static_cast<int32_t>(start), SEEK_FROM_START) != IO_OK)
        return nullptr;
    auto stream = std::make_unique<MemoryStream>();
    if (stream->Allocate(size) != IO_OK)
        return nullptr;
    uint8_t* content = stream->GetData();
    if (!compressed) {
        // A stored entry is read straight into its block.
        if (size > 0 && archive.Read(content, 0, size) != size)
            return nullptr;
        return stream;
    }
    // The packed buffer is at least one byte long; a failed allocation returns null instead of
    // throwing.
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow)
                                          uint8_t[static_cast<size_t>(std::max(storedLength, 1))]);
    if (!packed || archive.Read(packed.get(), 0, storedLength) != storedLength)
        return nullptr;
    // Inflating straight into the stream's block avoids a second copy.
    if (!DecodeMdf2Entry(decompressor, true, packed.get(), static_cast<size_t>(storedLength),
                         content, static_cast<size_t>(size)))
        return nullptr;
    return stream;
}

} // namespace IO
