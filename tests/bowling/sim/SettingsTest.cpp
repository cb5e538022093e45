/*
 * Checks Settings' fixed-size binary record and its two high-score tables. Record writes reference
 * bytes in the layout the program uses, so a round trip can be compared byte for byte; other tests
 * cover wrong sizes, repair of bad values, table choice by pin size and insertion order.
 */
#include "bowling/sim/Settings.h"

#include "engine/core/Bytes.h"

#include <gtest/gtest.h>

namespace {

// A record as the program writes it, with every byte position distinguishable.
std::vector<uint8_t> Record(int32_t volume, int32_t pinSize, int32_t lane, uint8_t sound) {
    // Layout: 32 leading bytes, three int32 values, two tables of five entries of a score and ten
    // UTF-16 units, a sound byte and three more bytes: 32 + 12 + 2 × 5 × 24 + 4 = 288.
    std::vector<uint8_t> out;
    ByteWriter w(out);
    // Distinct bytes show that fields Settings never reads still come back unchanged.
    for (int i = 0; i < 32; ++i)
        w.U8(static_cast<uint8_t>(0xA0 + i));
    w.I32(volume);
    w.I32(pinSize);
    w.I32(lane);
    for (int table = 0; table < 2; ++table) {
        for (int i = 0; i < 5; ++i) {
            // Table 1 entry 4 gets 300 − 160 − 1 = 139, the value checked below.
            w.I32(300 - 40 * i - table);
            const char16_t name[10] = {
                u'P', static_cast<char16_t>(u'0' + i), u'\u00e9', 0, u'x', u'y', 0, 0, 0,
                0}; // bytes after the NUL kept
            for (char16_t c : name)
                w.U16(c);
        }
    }
    // At offset 32 + 12 + 240 = 284; a 5 reads as sound on and is written back as 5.
    w.U8(sound);
    w.U8(1);
    w.U8(2);
    w.U8(3);
    return out;
}

TEST(Settings, RecordRoundTripsByteForByte) {
    const std::vector<uint8_t> bytes = Record(128, 7, 3, 5);
    ASSERT_EQ(bytes.size(), Settings::RecordSize);
    Settings s;
    ASSERT_TRUE(s.FromBytes(bytes));
    EXPECT_EQ(s.volume, 128);
    EXPECT_EQ(s.pinSize, 7);
    EXPECT_EQ(s.lane, 3);
    EXPECT_TRUE(s.soundOn);
    EXPECT_EQ(s.Entry(0, 0).score, 300);
    EXPECT_EQ(s.Entry(1, 4).score, 139);
    // Name stops at the first NUL, while ToBytes still returns the 'x', 'y' stored after it.
    EXPECT_EQ(s.Entry(0, 2).Name(), u"P2\u00e9");
    EXPECT_EQ(s.ToBytes(), bytes);

    s.soundOn = false;
    std::vector<uint8_t> off = bytes;
    // Switching sound off writes 0 at offset 284.
    off[284] = 0;
    EXPECT_EQ(s.ToBytes(), off);
}

TEST(Settings, RefusesARecordOfAnyOtherSizeAndChangesNothing) {
    Settings s;
    std::vector<uint8_t> bytes = Record(10, 7, 2, 1);
    for (size_t size : {size_t{0}, size_t{287}, size_t{289}}) {
        std::vector<uint8_t> wrong = bytes;
        wrong.resize(size, 0);
        EXPECT_FALSE(s.FromBytes(wrong)) << size;
        // A refused record leaves the defaults: volume 255, pin size 8, empty tables.
        EXPECT_EQ(s.volume, 255);
        EXPECT_EQ(s.pinSize, 8);
        EXPECT_EQ(s.Entry(0, 0).score, 0);
    }
}

TEST(Settings, RepairsValuesThatWouldMisleadTheProgram) {
    // Out-of-range volume, pin size and lane come back as 255, 8 and 0.
    std::vector<uint8_t> bytes = Record(999, 9, 17, 0);
    // A name that fills its whole field without a terminator.
    for (size_t i = 0; i < 10; ++i) {
        // Offset 44 is the first table; the extra 4 skips the score of entry 0.
        bytes[44 + 4 + 2 * i] = 'A';
        bytes[44 + 4 + 2 * i + 1] = 0;
    }
    Settings s;
    ASSERT_TRUE(s.FromBytes(bytes));
    EXPECT_EQ(s.volume, 255);
    EXPECT_EQ(s.pinSize, 8);
    EXPECT_EQ(s.lane, 0);
    EXPECT_FALSE(s.soundOn);
    // Ten units with no NUL are read as nine, and the tenth unit is written back as a NUL.
    EXPECT_EQ(s.Entry(0, 0).Name(), u"AAAAAAAAA");
    const std::vector<uint8_t> back = s.ToBytes();
    EXPECT_EQ(back[44 + 4 + 18], 0);
    EXPECT_EQ(back[44 + 4 + 19], 0);
}

TEST(Settings, TablesByPinSize) {
    // Only pin sizes 8 and 7 have a table; any other size neither qualifies nor inserts.
    EXPECT_EQ(Settings::TableFor(8), 0);
    EXPECT_EQ(Settings::TableFor(7), 1);
    EXPECT_EQ(Settings::TableFor(6), -1);
    Settings s;
    EXPECT_FALSE(s.Qualifies(100, 6));
    EXPECT_FALSE(s.InsertHighScore(100, 6, u"X"));
}

TEST(Settings, EqualScoreEntersAboveTheOlderOne) {
    Settings s;
    for (int32_t score : {200, 150, 120, 90, 60})
        ASSERT_TRUE(s.InsertHighScore(score, 8, u"old"));
    EXPECT_FALSE(s.Qualifies(59, 8));
    EXPECT_FALSE(s.InsertHighScore(59, 8, u"low"));
    EXPECT_TRUE(s.Qualifies(60, 8));
    // Equal to the lowest entry: placed above it, pushing it out.
    ASSERT_TRUE(s.InsertHighScore(60, 8, u"new"));
    EXPECT_EQ(s.Entry(0, 4).score, 60);
    EXPECT_EQ(s.Entry(0, 4).Name(), u"new");
    // Equal to a middle entry: above it, the rest shifted down.
    ASSERT_TRUE(s.InsertHighScore(150, 8, u"mid"));
    const int32_t expected[5] = {200, 150, 150, 120, 90};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(s.Entry(0, i).score, expected[i]) << i;
    EXPECT_EQ(s.Entry(0, 1).Name(), u"mid");
    EXPECT_EQ(s.Entry(0, 2).Name(), u"old");
    // The other table is untouched.
    EXPECT_EQ(s.Entry(1, 0).score, 0);
}

TEST(Settings, AGameOfNothingNeverEntersEvenAnEmptyTable) {
    Settings s;
    for (int32_t pinSize : {7, 8}) {
        // Empty slots hold 0, so a score must beat 0 to enter, not merely equal it.
        EXPECT_FALSE(s.Qualifies(0, pinSize));
        EXPECT_FALSE(s.InsertHighScore(0, pinSize, u"gutter"));
        EXPECT_TRUE(s.Qualifies(1, pinSize));
    }
    EXPECT_EQ(s.Entry(0, 0).score, 0);
    EXPECT_EQ(s.Entry(1, 0).score, 0);
}

TEST(Settings, LongNamesAreTruncatedToTheField) {
    Settings s;
    // Sixteen units are cut to nine, leaving room for the terminator.
    ASSERT_TRUE(s.InsertHighScore(50, 7, u"ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(s.Entry(1, 0).Name(), u"ABCDEFGHI");
    ASSERT_TRUE(s.InsertHighScore(40, 7, u""));
    EXPECT_EQ(s.Entry(1, 1).Name(), u"");
}

} // namespace
