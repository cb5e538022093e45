/*
 * Checks LocFile's byte layout by hand, along with its error messages. Encode writes a UTF-16
 * "LOC." tag, a zero-terminated UTF-16 label and a 32-bit block count at byte 48. From byte 52,
 * each block is four little-endian 32-bit integers followed by zero-terminated UTF-16 text. Decode
 * reads this back; on a damaged file it returns false with a reason in error and leaves the
 * caller's Contents as they were.
 */
#include "bowling/view/LocFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The bytes the program reads, laid out by hand: what Encode must write and Decode must take.
TEST(LocFile, EncodesTheLayoutTheProgramReadsAndDecodesItBack) {
    const std::vector<LocFile::Block> blocks{{1, -2, 300, 4, u"Hi"}, {5, 6, 7, 8, u""}};
    const std::vector<uint8_t> bytes = LocFile::Encode(blocks, u"Texts");
    // Each block is 16 bytes of integers plus its text and a two-byte terminator, so even the
    // empty text costs 2 bytes.
    ASSERT_EQ(bytes.size(), LocFile::HeaderSize + 16 + 3 * 2 + 16 + 2);
    EXPECT_EQ(std::memcmp(bytes.data(), "L\0O\0C\0.\0", 8), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "T\0e\0x\0t\0s\0\0\0", 12), 0);
    EXPECT_EQ(bytes[48], 2);
    // -2 is stored as FE FF FF FF and 300 as 2C 01 00 00.
    EXPECT_EQ(std::memcmp(bytes.data() + 52, "\x01\0\0\0\xFE\xFF\xFF\xFF\x2C\x01\0\0", 12), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 68, "H\0i\0\0\0", 6), 0);

    LocFile::Contents contents;
    std::string error;
    ASSERT_TRUE(LocFile::Decode(bytes, contents, error)) << error;
    ASSERT_EQ(contents.blocks.size(), 2u);
    EXPECT_EQ(contents.blocks[0].b, -2);
    EXPECT_EQ(contents.blocks[0].text, u"Hi");
    EXPECT_EQ(contents.blocks[1].d, 8);
    EXPECT_EQ(contents.blocks[1].text, u"");
    EXPECT_EQ(contents.label[0], 'T');
    // Past "Texts" and its terminator the label reads zero.
    EXPECT_EQ(contents.label[10], 0);
}

TEST(LocFile, NamesWhyADamagedFileIsRefused) {
    // Encode with no label given.
    const std::vector<uint8_t> good = LocFile::Encode({{0, 0, 0, 0, u"abc"}, {0, 0, 0, 0, u"d"}});
    // A long first text, so that a file cut inside the second block's integers still has room
    // for two blocks by its size.
    const std::vector<uint8_t> long1 =
        LocFile::Encode({{0, 0, 0, 0, u"abcdefghijkl"}, {0, 0, 0, 0, u"d"}});
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Block numbers in the reasons count from 0. The cut at 104 bytes lands inside the second
    // block's integers, bytes 94 to 110 of long1. Yet 104 bytes would still hold the header and
    // two blocks with empty text, which need 88.
    std::vector<Case> cases{
        {{good.begin(), good.begin() + 40}, "no \"LOC.\" header"},
        {good, "no \"LOC.\" header"},
        {{good.begin(), good.end() - 2}, "the text of block 1 is not ended"},
        {{long1.begin(), long1.begin() + 104}, "block 1 is cut short"},
        {good, "block count -1 does not fit the file"},
    };
    // Byte 6 is the "." of the tag.
    cases[1].bytes[6] = '!';
    // All four count bytes set to 0xFF read as -1.
    std::memset(cases[4].bytes.data() + 48, 0xFF, 4);
    for (const Case& c : cases) {
        LocFile::Contents contents;
        // A block left from before, to show that a refused Decode does not touch contents.
        contents.blocks.push_back({9, 9, 9, 9, u"kept"});
        std::string error;
        EXPECT_FALSE(LocFile::Decode(c.bytes, contents, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(contents.blocks.size(), 1u) << c.reason;
    }
}

} // namespace
