/*
 * Tests MemoryStream in its two modes. An owned block from Allocate is writable and grows by
 * doubling. A borrowed block from Attach is read-only and fixed in size. The tests cover
 * positioning, resizing, and the exact status code each refused call returns. Each test reads
 * results back through GetData and Tell.
 */
#include "engine/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

using namespace IO;

namespace {

// The first count bytes of an owned block ("" when there is none).
std::string Head(MemoryStream& s, size_t count) {
    // GetData gives null for a borrowed block, so Head then returns an empty string; count must
    // not exceed the block's size.
    const uint8_t* data = s.GetData();
    if (!data)
        return {};
    return {reinterpret_cast<const char*>(data), count};
}

TEST(MemoryStream, OwnedBlockDoublesUntilAWriteFits) {
    MemoryStream s;
    ASSERT_EQ(s.Allocate(4), IO_OK);
    const char text[] = "0123456789";
    EXPECT_EQ(s.Write(text, 0, 10), 10);
    // Capacity doubles from 4 to 8 to 16 until the 10 bytes fit, and GetSize reports the block
    // size, 16, not the 10 bytes written.
    EXPECT_EQ(s.GetSize(), 16);
    EXPECT_EQ(s.Tell(), 10);
    EXPECT_EQ(Head(s, 10), std::string(text, 10));
    // A growable stream never reports what remains.
    EXPECT_EQ(s.Remaining(), -1);
    // Writing a byte at the very end doubles again.
    ASSERT_EQ(s.Seek(0, SEEK_FROM_END), IO_OK);
    EXPECT_EQ(s.WriteByte(0x7F), IO_OK);
    EXPECT_EQ(s.GetSize(), 32);
    EXPECT_EQ(Head(s, 17)[16], 0x7F);
}

TEST(MemoryStream, EmptyOwnedBlockGrowsInsteadOfLoopingForever) {
    MemoryStream s;
    // Doubling a zero-byte block would stay at zero, so growth must still reach at least the 3
    // bytes written.
    ASSERT_EQ(s.Allocate(0), IO_OK);
    EXPECT_EQ(s.Write("abc", 0, 3), 3);
    EXPECT_GE(s.GetSize(), 3);
    EXPECT_EQ(Head(s, 3), std::string("abc", 3));
}

TEST(MemoryStream, BorrowedBlockIsReadOnlyAndFixed) {
    const uint8_t block[4] = {1, 2, 3, 4};
    MemoryStream s;
    ASSERT_EQ(s.Attach(block, 4), IO_OK);
    EXPECT_FALSE(s.CanWrite());
    EXPECT_TRUE(s.CanRead());
    // A refused Write gives IO_NOT_POSSIBLE while WriteByte gives IO_NOT_WRITABLE, so callers must
    // compare against the right code.
    EXPECT_EQ(s.Write("0123456789", 0, 10), IO_NOT_POSSIBLE);
    EXPECT_EQ(s.WriteByte(9), IO_NOT_WRITABLE);
    EXPECT_EQ(s.SetSize(8), IO_NOT_RESIZABLE);
    EXPECT_EQ(s.GetData(), nullptr);
    EXPECT_EQ(s.Remaining(), 4);
    uint8_t out[8] = {};
    // Reads into out from index 2, but only the 4 available bytes, and returns that count.
    EXPECT_EQ(s.Read(out, 2, 8), 4);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[5], 4);
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.Read(out, 0, 1), 0);
    EXPECT_EQ(block[0], 1);
}

TEST(MemoryStream, SecondBlockIsRefused) {
    const uint8_t block[2] = {};
    MemoryStream borrowed;
    ASSERT_EQ(borrowed.Attach(block, 2), IO_OK);
    // A stream takes one block; whichever kind it holds, both Attach and Allocate are refused
    // until Close empties it.
    EXPECT_EQ(borrowed.Attach(block, 2), IO_BLOCK_PRESENT);
    EXPECT_EQ(borrowed.Allocate(2), IO_BLOCK_PRESENT);
    MemoryStream owned;
    ASSERT_EQ(owned.Allocate(2), IO_OK);
    EXPECT_EQ(owned.Allocate(2), IO_BLOCK_PRESENT);
    EXPECT_EQ(owned.Attach(block, 2), IO_BLOCK_PRESENT);
    // After Close the stream is empty again and takes a new block.
    EXPECT_EQ(owned.Close(), IO_OK);
    EXPECT_EQ(owned.GetSize(), 0);
    EXPECT_EQ(owned.Attach(block, 2), IO_OK);
    MemoryStream bad;
    // A negative size is reported as IO_OUT_OF_MEMORY.
    EXPECT_EQ(bad.Allocate(-1), IO_OUT_OF_MEMORY);
}

struct SeekCase {
    int32_t start;
    int32_t offset;
    int whence;
    int32_t result;
    int32_t position;
};

TEST(MemoryStream, SeekStaysInsideTheBlock) {
    // With 4 bytes, valid positions run 0 to 4 inclusive; from position 2, SEEK_FROM_END -4 gives
    // 0 but -5 gives -1 and is refused. Every refused seek, including the unknown whence 7, leaves
    // the position at 2.
    const SeekCase cases[] = {
        {2, -5, SEEK_FROM_END, IO_SEEK_OUT_OF_RANGE, 2},
        {2, -4, SEEK_FROM_END, IO_OK, 0},
        {2, 0, SEEK_FROM_END, IO_OK, 4},
        {2, 1, SEEK_FROM_END, IO_SEEK_OUT_OF_RANGE, 2},
        {2, 4, SEEK_FROM_START, IO_OK, 4},
        {2, 5, SEEK_FROM_START, IO_SEEK_OUT_OF_RANGE, 2},
        {2, -1, SEEK_FROM_START, IO_SEEK_OUT_OF_RANGE, 2},
        {2, 2, SEEK_FROM_CURRENT, IO_OK, 4},
        {2, 3, SEEK_FROM_CURRENT, IO_SEEK_OUT_OF_RANGE, 2},
        {2, -2, SEEK_FROM_CURRENT, IO_OK, 0},
        {2, -3, SEEK_FROM_CURRENT, IO_SEEK_OUT_OF_RANGE, 2},
        {2, 0, 7, IO_SEEK_OUT_OF_RANGE, 2},
    };
    const uint8_t block[4] = {};
    for (const SeekCase& c : cases) {
        MemoryStream s;
        ASSERT_EQ(s.Attach(block, 4), IO_OK);
        ASSERT_EQ(s.MoveTo(c.start), IO_OK);
        EXPECT_EQ(s.Seek(c.offset, c.whence), c.result) << c.offset << " whence " << c.whence;
        EXPECT_EQ(s.Tell(), c.position) << c.offset << " whence " << c.whence;
    }
}

TEST(MemoryStream, ReadByteCodes) {
    MemoryStream empty;
    uint8_t value = 0;
    // With no block at all, ReadByte gives IO_SYSTEM_FAILURE rather than end of stream.
    EXPECT_EQ(empty.ReadByte(&value), IO_SYSTEM_FAILURE);
    const uint8_t block[1] = {42};
    MemoryStream s;
    ASSERT_EQ(s.Attach(block, 1), IO_OK);
    // The null check comes first and does not advance, so the next call still reads 42.
    EXPECT_EQ(s.ReadByte(nullptr), IO_NULL_OUTPUT);
    EXPECT_EQ(s.ReadByte(&value), IO_OK);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(s.ReadByte(&value), IO_END_OF_STREAM);
    EXPECT_EQ(s.Read(nullptr, 0, 1), IO_NOT_POSSIBLE);
}

TEST(MemoryStream, SetSizeKeepsContentAndPosition) {
    MemoryStream s;
    ASSERT_EQ(s.Allocate(8), IO_OK);
    ASSERT_EQ(s.Write("abcdefgh", 0, 8), 8);
    ASSERT_EQ(s.MoveTo(3), IO_OK);
    // Shrinking below the current position 3 is refused; shrinking to 5 keeps the first bytes and
    // the position, and growing to 12 keeps them again.
    EXPECT_EQ(s.SetSize(2), IO_SIZE_BELOW_POSITION);
    EXPECT_EQ(s.SetSize(8), IO_OK);
    EXPECT_EQ(s.SetSize(5), IO_OK);
    EXPECT_EQ(s.GetSize(), 5);
    EXPECT_EQ(s.Tell(), 3);
    EXPECT_EQ(Head(s, 5), std::string("abcde", 5));
    EXPECT_EQ(s.SetSize(12), IO_OK);
    EXPECT_EQ(Head(s, 5), std::string("abcde", 5));
    EXPECT_EQ(s.GetSize(), 12);
    EXPECT_EQ(s.Flush(), IO_OK);
    // Flush succeeds and rewinds the position to 0.
    EXPECT_EQ(s.Tell(), 0);
}

TEST(MemoryStream, WriteRejectsMissingBuffer) {
    MemoryStream s;
    ASSERT_EQ(s.Allocate(4), IO_OK);
    EXPECT_EQ(s.Write(nullptr, 0, 2), IO_NOT_POSSIBLE);
    // The offset applies to the source buffer, so offset 1 and count 2 of "xyz" write "yz" at the
    // stream's start.
    EXPECT_EQ(s.Write("xyz", 1, 2), 2);
    EXPECT_EQ(Head(s, 2), std::string("yz", 2));
}

} // namespace
