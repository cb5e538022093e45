#include "engine/io/Mdf2.h"
#include "engine/io/Mdf2Writer.h"

#include "engine/core/Bytes.h"

#include <gtest/gtest.h>

#include <libdeflate.h>
#include <memory>
#include <string>

using namespace IO;

namespace {

// Writes archives byte by byte, for shapes the writer would never produce.
class RawArchive {
public:
    explicit RawArchive(uint32_t rootCount, uint16_t flags = 0) : w(bytes) {
        w.Bytes("MDF2", 4);
        w.U16(1);
        w.U16(u'L');
        w.U16(flags);
        w.U32(rootCount);
        w.U32(0);
    }
    RawArchive& Entry(std::u16string_view name, uint16_t flags, uint32_t a, uint32_t b) {
        w.U16(static_cast<uint16_t>(name.size()));
        for (char16_t c : name)
            w.U16(c);
        w.U16(flags);
        w.U32(a);
        w.U32(b);
        return *this;
    }
    RawArchive& File(std::u16string_view name, uint32_t offset, uint32_t size) {
        return Entry(name, Mdf2::ENTRY_FILE, offset, size);
    }
    RawArchive& Folder(std::u16string_view name, uint32_t children) {
        return Entry(name, 0, children, 0);
    }
    RawArchive& Data(std::string_view text) {
        w.Bytes(text.data(), text.size());
        return *this;
    }

    std::vector<uint8_t> bytes;

private:
    ByteWriter w;
};

Mdf2Status Parse(const std::vector<uint8_t>& bytes, Mdf2Directory& out) {
    return ReadMdf2Directory(bytes.data(), bytes.size(), out);
}

String Units(std::u16string_view units) {
    String s;
    s.Assign(units.data(), static_cast<int32_t>(units.size()));
    return s;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Reads an entry through a borrowed memory stream over the archive bytes.
std::unique_ptr<MemoryStream> ReadEntry(const std::vector<uint8_t>& archive,
                                        const Mdf2Directory& dir, const Mdf2Entry& entry) {
    MemoryStream source;
    if (source.Attach(archive.data(), static_cast<int32_t>(archive.size())) != IO_OK)
        return nullptr;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    return ReadMdf2Entry(source, dir.dataStart, entry.compressed, entry.offset, entry.storedLength,
                         entry.size, d.get());
}

std::string Content(MemoryStream& s) {
    return {reinterpret_cast<const char*>(s.GetData()), static_cast<size_t>(s.GetSize())};
}

std::vector<uint8_t> SampleArchive() {
    Mdf2Writer writer;
    EXPECT_TRUE(writer.AddFile(u"Images\\pic.mgf", Bytes(Repeat("pixels", 200)), true));
    EXPECT_TRUE(writer.AddFile(u"Images\\raw.bin", Bytes("raw"), false));
    EXPECT_TRUE(writer.AddFolder(u"Empty"));
    EXPECT_TRUE(writer.AddFile(u"top.txt", Bytes("top level"), true));
    EXPECT_TRUE(writer.AddFile(u"zero.dat", {}, false));
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(writer.Write(out, error)) << error;
    return out;
}

TEST(Mdf2, WriterOutputReadsBack) {
    std::vector<uint8_t> archive = SampleArchive();
    Mdf2Directory dir;
    ASSERT_EQ(Parse(archive, dir), Mdf2Status::Ok);
    ASSERT_EQ(dir.entries.size(), 6u);
    // Depth-first order, folders first where they were first named.
    EXPECT_EQ(dir.entries[0].name, String(u"Images"));
    EXPECT_FALSE(dir.entries[0].isFile);
    EXPECT_EQ(dir.entries[1].name, String(u"pic.mgf"));
    EXPECT_EQ(dir.entries[1].parent, 0);
    EXPECT_TRUE(dir.entries[1].compressed);
    EXPECT_EQ(dir.entries[1].size, 1200);
    EXPECT_LT(dir.entries[1].storedLength, 100);
    EXPECT_FALSE(dir.entries[2].compressed);
    EXPECT_EQ(dir.entries[3].name, String(u"Empty"));
    EXPECT_EQ(dir.entries[4].parent, -1);
    // Too short to shrink: kept as stored even though compression was asked for.
    EXPECT_FALSE(dir.entries[4].compressed);
    EXPECT_EQ(dir.entries[5].storedLength, 0);

    const std::pair<int, std::string> expected[] = {
        {1, Repeat("pixels", 200)}, {2, "raw"}, {4, "top level"}, {5, ""}};
    for (const auto& [index, text] : expected) {
        auto stream = ReadEntry(archive, dir, dir.entries[static_cast<size_t>(index)]);
        ASSERT_TRUE(stream) << index;
        EXPECT_EQ(stream->Tell(), 0);
        EXPECT_EQ(Content(*stream), text);
    }
}

TEST(Mdf2, HandWrittenLayoutIsRead) {
    // Two files in a folder; stored lengths come from the offsets and the archive's end.
    RawArchive raw(1);
    raw.Folder(u"F", 2).File(u"a", 0, 3).File(u"b", 3, 2).Data("abcde");
    Mdf2Directory dir;
    ASSERT_EQ(Parse(raw.bytes, dir), Mdf2Status::Ok);
    EXPECT_EQ(dir.dataStart, static_cast<int64_t>(raw.bytes.size()) - 5);
    EXPECT_EQ(dir.entries[1].storedLength, 3);
    EXPECT_EQ(dir.entries[2].storedLength, 2);
    auto b = ReadEntry(raw.bytes, dir, dir.entries[2]);
    ASSERT_TRUE(b);
    EXPECT_EQ(Content(*b), "de");
}

TEST(Mdf2, NotAnArchiveAndRefusedFlag) {
    Mdf2Directory dir;
    EXPECT_EQ(Parse(Bytes("MDF1...................."), dir), Mdf2Status::NotArchive);
    EXPECT_EQ(Parse(Bytes("MD"), dir), Mdf2Status::NotArchive);
    RawArchive refused(0, Mdf2::ARCHIVE_REFUSED);
    EXPECT_EQ(Parse(refused.bytes, dir), Mdf2Status::Refused);
    RawArchive otherFlags(0, 0x0002);
    EXPECT_EQ(Parse(otherFlags.bytes, dir), Mdf2Status::Ok);
}

TEST(Mdf2, UnsafeNamesAreRefused) {
    const std::u16string names[] = {
        u"..", u".", u"", u"a/b", u"a\\b", u"..\\x", std::u16string(u"a\0b", 3)};
    for (const auto& name : names) {
        for (bool asFolder : {false, true}) {
            RawArchive raw(1);
            if (asFolder)
                raw.Folder(name, 0);
            else
                raw.File(name, 0, 1).Data("x");
            Mdf2Directory dir;
            EXPECT_EQ(Parse(raw.bytes, dir), Mdf2Status::Damaged)
                << Units(name).ToUtf8() << (asFolder ? " folder" : " file");
        }
        // For the writer a backslash separates folders, so only the other names are unsafe there.
        if (name.find(u'\\') != std::u16string::npos)
            continue;
        Mdf2Writer writer;
        EXPECT_FALSE(writer.AddFile(String(u"ok\\") + Units(name), Bytes("x"), false));
    }
    // Names that merely contain dots are fine.
    RawArchive fine(2);
    fine.File(u"...", 0, 0).File(u"..a", 0, 0);
    Mdf2Directory dir;
    EXPECT_EQ(Parse(fine.bytes, dir), Mdf2Status::Ok);
}

TEST(Mdf2, InconsistentDirectoriesAreDamaged) {
    Mdf2Directory dir;
    // A count far beyond the data ends with the input, not in a long loop.
    RawArchive hugeCount(0xFFFFFFFFu);
    hugeCount.File(u"a", 0, 0);
    EXPECT_EQ(Parse(hugeCount.bytes, dir), Mdf2Status::Damaged);
    // Offsets going backwards, or past the data area.
    RawArchive backwards(2);
    backwards.File(u"a", 2, 1).File(u"b", 0, 1).Data("xyz");
    EXPECT_EQ(Parse(backwards.bytes, dir), Mdf2Status::Damaged);
    RawArchive pastEnd(1);
    pastEnd.File(u"a", 10, 1).Data("xyz");
    EXPECT_EQ(Parse(pastEnd.bytes, dir), Mdf2Status::Damaged);
    // Sizes beyond int32.
    RawArchive bigSize(1);
    bigSize.File(u"a", 0, 0x80000000u);
    EXPECT_EQ(Parse(bigSize.bytes, dir), Mdf2Status::Damaged);
    // Nesting deeper than any pack needs.
    RawArchive deep(1);
    for (int i = 0; i < Mdf2::MAX_DEPTH + 1; ++i)
        deep.Folder(u"d", 1);
    deep.File(u"a", 0, 0);
    EXPECT_EQ(Parse(deep.bytes, dir), Mdf2Status::Damaged);
    RawArchive allowed(1);
    for (int i = 0; i < Mdf2::MAX_DEPTH - 1; ++i)
        allowed.Folder(u"d", 1);
    allowed.File(u"a", 0, 0);
    EXPECT_EQ(Parse(allowed.bytes, dir), Mdf2Status::Ok);
}

TEST(Mdf2, DamagedEntryDataGivesNoStream) {
    Mdf2Directory dir;
    // A stored entry shorter than its size.
    RawArchive shortStored(1);
    shortStored.File(u"a", 0, 10).Data("abc");
    ASSERT_EQ(Parse(shortStored.bytes, dir), Mdf2Status::Ok);
    EXPECT_FALSE(ReadEntry(shortStored.bytes, dir, dir.entries[0]));
    // A "compressed" entry that is no zlib stream.
    RawArchive garbage(1);
    garbage.Entry(u"a", Mdf2::ENTRY_FILE | Mdf2::ENTRY_COMPRESSED, 0, 5).Data("not zlib");
    ASSERT_EQ(Parse(garbage.bytes, dir), Mdf2Status::Ok);
    EXPECT_FALSE(ReadEntry(garbage.bytes, dir, dir.entries[0]));
    // A tiny compressed entry claiming two gigabytes is refused before any allocation.
    RawArchive bomb(1);
    bomb.Entry(u"a", Mdf2::ENTRY_FILE | Mdf2::ENTRY_COMPRESSED, 0, 0x7FFFFFFF).Data("xx");
    ASSERT_EQ(Parse(bomb.bytes, dir), Mdf2Status::Ok);
    EXPECT_FALSE(ReadEntry(bomb.bytes, dir, dir.entries[0]));
    // A valid zlib stream whose content is longer or shorter than the recorded size.
    std::vector<uint8_t> archive = SampleArchive();
    ASSERT_EQ(Parse(archive, dir), Mdf2Status::Ok);
    Mdf2Entry wrongSize = dir.entries[1];
    for (int32_t size : {wrongSize.size - 1, wrongSize.size + 1}) {
        wrongSize.size = size;
        EXPECT_FALSE(ReadEntry(archive, dir, wrongSize)) << size;
    }
}

TEST(Mdf2, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> full = SampleArchive();
    Mdf2Directory whole;
    ASSERT_EQ(Parse(full, whole), Mdf2Status::Ok);
    for (size_t length = 0; length < full.size(); ++length) {
        // A copy of exactly that length, so the sanitizer sees any read past it.
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        Mdf2Directory dir;
        Mdf2Status status = Parse(cut, dir);
        if (length < static_cast<size_t>(whole.dataStart)) {
            EXPECT_NE(status, Mdf2Status::Ok) << length;
            continue;
        }
        // With the directory whole, an entry reads back either exactly or not at all.
        if (status != Mdf2Status::Ok)
            continue;
        for (size_t i = 0; i < dir.entries.size(); ++i) {
            if (!dir.entries[i].isFile)
                continue;
            auto got = ReadEntry(cut, dir, dir.entries[i]);
            auto want = ReadEntry(full, whole, whole.entries[i]);
            ASSERT_TRUE(want);
            if (got) {
                EXPECT_EQ(Content(*got), Content(*want)) << length << " entry " << i;
            }
        }
    }
}

} // namespace
