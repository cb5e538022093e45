/*
 * Tests ByteWriter and ByteReader, which store integers and floats little-endian and read them
 * back. Any read past the end puts the reader into a lasting failed state.
 */
#include "engine/core/Bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(BytesTest, WritesLittleEndianAndReadsBack) {
    std::vector<uint8_t> buf;
    ByteWriter w(buf);
    w.U8(0x01);
    w.U16(0x0302);
    w.I32(-2);
    w.F32(1.5f);
    w.U64(0x0807060504030201ull);
    // 1 + 2 + 4 + 4 + 8 = 19 bytes. The I32 -2 begins at index 3 with 0xFE, and its top byte at
    // index 6 is 0xFF.
    ASSERT_EQ(buf.size(), 19u);
    EXPECT_EQ(buf[1], 0x02);
    EXPECT_EQ(buf[2], 0x03);
    EXPECT_EQ(buf[3], 0xFE);
    EXPECT_EQ(buf[6], 0xFF);
    ByteReader r(buf);
    EXPECT_EQ(r.U8(), 0x01);
    EXPECT_EQ(r.U16(), 0x0302);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.F32(), 1.5f);
    EXPECT_EQ(r.U64(), 0x0807060504030201ull);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(BytesTest, ReadingPastTheEndFailsAndStaysFailed) {
    const uint8_t three[] = {1, 2, 3};
    ByteReader r(three, sizeof three);
    EXPECT_EQ(r.U16(), 0x0201);
    // Only one byte is left for a four-byte read, so it returns 0 and fails, and later reads also
    // yield zero.
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0); // the remaining byte is not handed out after a failure
    uint8_t out[2] = {9, 9};
    EXPECT_FALSE(r.Bytes(out, 1));
    EXPECT_EQ(out[0], 9);
}

} // namespace
