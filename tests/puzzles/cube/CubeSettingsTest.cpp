/*
 * Checks the byte layout that WriteCubeSettings produces and ReadCubeSettings accepts: four
 * 64-byte sticker slots, three 32-bit values and two counted lists of 32-bit entries. Round trips
 * must reproduce the bytes. A short or inconsistent record must fail and leave the settings being
 * read as they were.
 */
#include "puzzles/cube/CubeSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A record with a distinct byte in every position of the four slots, including the unused tails.
CubeSettings Sample() {
    CubeSettings s;
    s.mode = 1;
    s.figureId = -3;
    s.elapsed = 3725;
    // Byte i of slot k holds k*64 + i, so any output byte tells which slot and position it came
    // from; for example 130 is saved[2].
    CubeSettings::Slot* slots[4] = {&s.current, &s.start, &s.saved, &s.target};
    for (size_t k = 0; k < 4; ++k) {
        for (size_t i = 0; i < 64; ++i)
            (*slots[k])[i] = static_cast<uint8_t>(k * 64 + i);
    }
    for (uint32_t code : {0x20101u, 0x1010103u, 0x1020702u})
        s.history.Append(code);
    for (int32_t id : {5, -1})
        s.solvedFigures.Append(id);
    return s;
}

std::vector<uint8_t> Write(const CubeSettings& settings) {
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    WriteCubeSettings(writer, settings);
    return bytes;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return ByteReader(b.data() + at, b.size() - at).U32();
}

TEST(CubeSettingsTest, ItemsFollowTheFileOrder) {
    std::vector<uint8_t> bytes = Write(Sample());
    // That is 296 bytes: 256 of slots, then figure id, mode and elapsed at 4 bytes each, then a
    // count and three history codes, then a count and two figure ids.
    ASSERT_EQ(bytes.size(), 4u * 64 + 12 + (4 + 12) + (4 + 8));
    // The slots are stored as start, saved, current, target.
    EXPECT_EQ(bytes[0], 64);
    EXPECT_EQ(bytes[64], 128);
    EXPECT_EQ(bytes[128], 0);
    EXPECT_EQ(bytes[192], 192);
    EXPECT_EQ(bytes[255], 255);
    // figureId comes before mode, and -3 reads back as 0xFFFFFFFD.
    EXPECT_EQ(U32At(bytes, 256), 0xFFFFFFFDu);
    EXPECT_EQ(U32At(bytes, 260), 1u);
    EXPECT_EQ(U32At(bytes, 264), 3725u);
    EXPECT_EQ(U32At(bytes, 268), 3u);
    EXPECT_EQ(U32At(bytes, 272), 0x20101u);
    EXPECT_EQ(U32At(bytes, 276), 0x1010103u);
    EXPECT_EQ(U32At(bytes, 284), 2u);
    EXPECT_EQ(U32At(bytes, 288), 5u);
    EXPECT_EQ(U32At(bytes, 292), 0xFFFFFFFFu);
}

TEST(CubeSettingsTest, RoundTripIsByteForByteAndStopsAtItsEnd) {
    std::vector<uint8_t> bytes = Write(Sample());
    const size_t itemsSize = bytes.size();
    // Whatever follows in the file is left for the next reader.
    bytes.push_back(0xAB);
    ByteReader reader(bytes.data(), bytes.size());
    CubeSettings read;
    ASSERT_TRUE(ReadCubeSettings(reader, read));
    // The reader must stop right after the record, before the trailing 0xAB.
    EXPECT_EQ(reader.Position(), itemsSize);
    EXPECT_EQ(read.mode, 1);
    EXPECT_EQ(read.figureId, -3);
    EXPECT_EQ(read.elapsed, 3725);
    EXPECT_EQ(read.history.Count(), 3);
    EXPECT_EQ(read.solvedFigures.Count(), 2);
    bytes.pop_back();
    EXPECT_EQ(Write(read), bytes);
}

TEST(CubeSettingsTest, EmptyListsRoundTrip) {
    CubeSettings empty;
    std::vector<uint8_t> bytes = Write(empty);
    ASSERT_EQ(bytes.size(), 4u * 64 + 12 + 4 + 4);
    ByteReader reader(bytes.data(), bytes.size());
    CubeSettings read = Sample();
    ASSERT_TRUE(ReadCubeSettings(reader, read));
    EXPECT_EQ(read.history.Count(), 0);
    EXPECT_EQ(read.solvedFigures.Count(), 0);
    // A default record carries mode -1.
    EXPECT_EQ(read.mode, -1);
    EXPECT_EQ(Write(read), bytes);
}

TEST(CubeSettingsTest, ATruncatedRecordChangesNothing) {
    std::vector<uint8_t> bytes = Write(Sample());
    const std::vector<uint8_t> before = Write(CubeSettings{});
    for (size_t size = 0; size < bytes.size(); ++size) {
        // Every prefix shorter than the whole record must fail. Write(read) matching a default
        // record shows that nothing was half-read.
        ByteReader reader(bytes.data(), size);
        CubeSettings read;
        EXPECT_FALSE(ReadCubeSettings(reader, read)) << size;
        EXPECT_EQ(Write(read), before) << size;
    }
}

TEST(CubeSettingsTest, HostileListCountsFailWithoutAllocating) {
    for (uint32_t count : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 4u}) {
        // Offset 268 is the history count and 284 the figure count. Even a count of 4 fails: at
        // 268 it reads four codes and then meets 5 as the figure count with only 4 bytes left, and
        // at 284 it asks for 16 bytes with only 8 left.
        for (size_t listAt : {268u, 268u + 4 + 12}) {
            std::vector<uint8_t> bytes = Write(Sample());
            std::vector<uint8_t> written;
            ByteWriter(written).U32(count);
            std::copy(written.begin(), written.end(),
                      bytes.begin() + static_cast<ptrdiff_t>(listAt));
            ByteReader reader(bytes.data(), bytes.size());
            CubeSettings read;
            EXPECT_FALSE(ReadCubeSettings(reader, read)) << count << " at " << listAt;
            EXPECT_EQ(read.history.Count(), 0);
            EXPECT_EQ(read.mode, -1);
        }
    }
}

} // namespace
