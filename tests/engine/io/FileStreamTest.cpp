/*
 * Exercises Win32FileStream against real files in a temporary folder: a write-then-read round
 * trip, how each open mode treats existing and missing files, and the codes every call gives on a
 * stream that is not open. Read and Write take a buffer, an offset into it and a count, and answer
 * with the number of bytes moved or an IO_ code. PathOf turns std::filesystem paths into the
 * engine String through UTF-8.
 */
#include "engine/io/Win32FileStream.h"

#include "tests/common/TempFolder.h"
#include "tests/engine/io/StreamText.h"

#include <gtest/gtest.h>

using namespace IO;
using TestSupport::ReadText;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace {

String PathOf(const std::filesystem::path& p) {
    return String::FromUtf8(p.string());
}

TEST(FileStream, WriteThenReadBack) {
    TempFolder dir;
    Win32FileStream out;
    ASSERT_EQ(out.Open(PathOf(dir.Path() / "a.bin"), MODE_WRITE), IO_OK);
    EXPECT_FALSE(out.CanRead());
    EXPECT_TRUE(out.CanWrite());
    // Starts at buffer offset 1, so the file gets hello; the byte written next makes it 6 bytes
    // long.
    EXPECT_EQ(out.Write("xhello", 1, 5), 5);
    EXPECT_EQ(out.WriteByte('!'), IO_OK);
    EXPECT_EQ(out.Flush(), IO_OK);
    EXPECT_EQ(out.Close(), IO_OK);

    Win32FileStream in;
    ASSERT_EQ(in.Open(PathOf(dir.Path() / "a.bin"), MODE_READ), IO_OK);
    EXPECT_TRUE(in.CanRead());
    EXPECT_FALSE(in.CanWrite());
    EXPECT_EQ(in.GetSize(), 6);
    // Two back from the end of a 6-byte file is position 4, leaving 2 bytes.
    EXPECT_EQ(in.Seek(-2, SEEK_FROM_END), IO_OK);
    EXPECT_EQ(in.Tell(), 4);
    EXPECT_EQ(in.Remaining(), 2);
    EXPECT_EQ(in.Seek(0, SEEK_FROM_START), IO_OK);
    EXPECT_EQ(in.MoveTo(1), IO_OK);
    char buffer[8] = {};
    // From position 1 only 5 bytes remain, so asking for 8 into buffer offset 2 returns 5 and
    // fills buffer[2] to buffer[6].
    EXPECT_EQ(in.Read(buffer, 2, 8), 5); // a short read at the end of the file
    EXPECT_EQ(std::string(buffer + 2, 5), "ello!");
    EXPECT_TRUE(in.AtEnd());
    uint8_t byte = 0;
    // At the end a byte read fails, while a null target gets its own code.
    EXPECT_EQ(in.ReadByte(&byte), IO_READ_FAILED);
    EXPECT_EQ(in.ReadByte(nullptr), IO_NULL_OUTPUT);
    // A stream opened for reading refuses writes and resizing.
    EXPECT_EQ(in.Write("z", 0, 1), IO_WRITE_FAILED);
    EXPECT_EQ(in.WriteByte('z'), IO_WRITE_FAILED);
    EXPECT_EQ(in.SetSize(1), IO_NOT_SUPPORTED);
    EXPECT_EQ(in.Seek(-100, SEEK_FROM_START), IO_SYSTEM_FAILURE);
    // A position before the start and an unknown origin value both surface as IO_SYSTEM_FAILURE.
    EXPECT_EQ(in.Seek(0, 9), IO_SYSTEM_FAILURE);
}

TEST(FileStream, OpenModes) {
    TempFolder dir;
    const String path = PathOf(dir.Path() / "f.txt");
    Win32FileStream s;
    // The "new" modes insist on deleting an existing file first.
    EXPECT_EQ(s.Open(path, MODE_WRITE_NEW), IO_NOT_POSSIBLE);
    EXPECT_EQ(s.Open(path, MODE_READ_WRITE_NEW), IO_NOT_POSSIBLE);
    EXPECT_EQ(s.Open(path, MODE_READ), IO_NOT_POSSIBLE);
    EXPECT_FALSE(s.IsOpen());
    // Mode values outside the known set, here -1 and 4, are rejected.
    EXPECT_EQ(s.Open(path, -1), IO_BAD_MODE);
    EXPECT_EQ(s.Open(path, 4), IO_BAD_MODE);
    // Opening for write does not create a missing parent folder.
    EXPECT_EQ(s.Open(PathOf(dir.Path() / "missing" / "f.txt"), MODE_WRITE), IO_CANNOT_OPEN);

    WriteFile(dir.Path() / "f.txt", "old content");
    ASSERT_EQ(s.Open(path, MODE_WRITE), IO_OK);          // truncates
    EXPECT_EQ(s.Open(path, MODE_READ), IO_NOT_POSSIBLE); // already open
    EXPECT_EQ(s.Close(), IO_OK);
    EXPECT_EQ(ReadText(dir.Path() / "f.txt"), "");

    WriteFile(dir.Path() / "f.txt", "old");
    // Starts empty even though the file held old.
    ASSERT_EQ(s.Open(path, MODE_READ_WRITE_NEW), IO_OK);
    EXPECT_TRUE(s.CanRead());
    EXPECT_TRUE(s.CanWrite());
    EXPECT_EQ(s.GetSize(), 0);
    EXPECT_EQ(s.Write("abc", 0, 3), 3);
    EXPECT_EQ(s.Seek(0, SEEK_FROM_START), IO_OK);
    // Rewinds so ReadAll starts at the bytes just written.
    EXPECT_EQ(ReadAll(s), "abc");
    EXPECT_EQ(s.Close(), IO_OK);

    ASSERT_EQ(s.Open(path, MODE_WRITE_NEW), IO_OK);
    EXPECT_FALSE(s.CanRead());
    EXPECT_EQ(s.Close(), IO_OK);
    // Once closed, the stream reports the same capabilities as the never-opened one in the last
    // test.
    EXPECT_TRUE(s.CanRead());
    EXPECT_FALSE(s.CanWrite());
    EXPECT_EQ(ReadText(dir.Path() / "f.txt"), "");

    // Backslashes are folder separators.
    std::filesystem::create_directory(dir.Path() / "sub");
    WriteFile(dir.Path() / "sub" / "g.txt", "g");
    // The path mixes the separators from Path() with backslashes typed into the string.
    ASSERT_EQ(s.Open(String::FromUtf8(dir.Path().string() + "\\sub\\g.txt"), MODE_READ), IO_OK);
    EXPECT_EQ(ReadAll(s), "g");
}

TEST(FileStream, ClosedStreamAnswersNotOpen) {
    Win32FileStream s;
    char buffer[4];
    uint8_t byte = 0;
    EXPECT_TRUE(s.CanRead());
    EXPECT_FALSE(s.CanWrite());
    EXPECT_EQ(s.Read(buffer, 0, 4), 5);
    EXPECT_EQ(s.ReadByte(&byte), IO_NOT_OPEN);
    EXPECT_EQ(s.Write(buffer, 0, 4), IO_NOT_OPEN);
    EXPECT_EQ(s.WriteByte(1), IO_NOT_OPEN);
    EXPECT_EQ(s.Tell(), -1);
    EXPECT_EQ(s.GetSize(), IO_NOT_OPEN);
    EXPECT_EQ(s.Seek(0, SEEK_FROM_START), IO_NOT_OPEN);
    EXPECT_EQ(s.MoveTo(1), IO_NOT_OPEN);
    EXPECT_EQ(s.SetSize(1), IO_NOT_OPEN);
    EXPECT_EQ(s.Remaining(), IO_NOT_OPEN);
    EXPECT_EQ(s.Flush(), IO_NOT_OPEN);
    EXPECT_EQ(s.Close(), IO_NOT_OPEN);
    EXPECT_FALSE(s.AtEnd());
}

} // namespace
