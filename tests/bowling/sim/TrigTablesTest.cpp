/*
 * Checks the lookup tables against the standard math library. A generated byte image holds four
 * tables back to back, the last being arc cosine, and it can be loaded from memory, from a stream
 * or from a file tree. Sine, cosine, arc cosine and two-argument arc tangent are then answered
 * from it in 16-bit angles. Load accepts only an image of exactly the generated size and keeps the
 * previous tables when it refuses one; an object that was never loaded reads zero.
 */
#include "bowling/sim/TrigTables.h"

#include "engine/io/FileSystem.h"
#include "engine/io/MemoryStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

namespace {

// Radians per angle unit: 65536 units make a full turn, so 0x4000 is a right angle and 0x8000 a
// half turn.
constexpr double Unit = std::numbers::pi / 32768.0;

class TrigTablesTest : public ::testing::Test {
protected:
    // Every fixture test starts from tables built in memory, so no file on disk is needed.
    void SetUp() override { ASSERT_TRUE(trig.Load(TrigTables::Generate())); }
    TrigTables trig;
};

// Shortest distance between two angles across the wrap, from 0 to 0x8000. For a = 1 and b = 65535
// the masked difference is 2; for a = 65535 and b = 1 it is 65534, which folds to 65536 - 65534 =
// 2.
int AngleDistance(uint16_t a, uint16_t b) {
    const int d = (a - b) & 0xFFFF;
    return d > 0x8000 ? 0x10000 - d : d;
}

TEST_F(TrigTablesTest, FileHasTheFourTablesBackToBack) {
    const std::vector<uint8_t> bytes = TrigTables::Generate();
    // The 8193 arc cosine entries (a step of 1/4096 over -1..1, both ends included) take the last
    // 16386 bytes.
    ASSERT_EQ(bytes.size(), 102794u);
    EXPECT_EQ(bytes, TrigTables::Generate()); // deterministic
    // Arc cosine block starts after 2 * 32772 + 20864 bytes; its last entry is 180 degrees.
    const size_t last = bytes.size() - 2;
    // Entries are little-endian 16-bit angles.
    EXPECT_EQ(bytes[last] | (bytes[last + 1] << 8), 0x8000);
}

TEST_F(TrigTablesTest, SineAndCosineMatchMathOverEveryAngle) {
    for (int a = 0; a < 65536; ++a) {
        const auto angle = static_cast<uint16_t>(a);
        // All 65536 angles are checked, so a single wrong entry fails here.
        ASSERT_NEAR(static_cast<double>(trig.Sin(angle)), std::sin(a * Unit), 1e-7) << a;
        ASSERT_NEAR(static_cast<double>(trig.Cos(angle)), std::cos(a * Unit), 1e-7) << a;
    }
}

TEST_F(TrigTablesTest, AcosInvertsCosineToTheTableResolution) {
    for (int i = -1000; i <= 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        const uint16_t angle = trig.Acos(p);
        // Arc cosine never goes past a half turn.
        ASSERT_LE(angle, 0x8000);
        // One table step in p is 1/4096, plus half an angle step of rounding.
        ASSERT_NEAR(std::cos(angle * Unit), static_cast<double>(p), 0.5 / 4096 + Unit) << p;
    }
    EXPECT_EQ(trig.Acos(0.0f), 0x4000);
    EXPECT_EQ(trig.Acos(1.0f), 0);
    EXPECT_EQ(trig.Acos(-1.0f), 0x8000);
    // Inputs outside -1..1 and NaN give 0, the same answer as for 1.
    EXPECT_EQ(trig.Acos(1.0001f), 0);
    EXPECT_EQ(trig.Acos(-1.0001f), 0);
    EXPECT_EQ(trig.Acos(std::nanf("")), 0);
}

TEST_F(TrigTablesTest, Atan2IsMeasuredFromTheLaneAxisInEveryOctant) {
    // Every 37th angle, 1772 samples in all, reaches all eight octants.
    for (int a = 0; a < 65536; a += 37) {
        const auto angle = static_cast<uint16_t>(a);
        const float length = 250.0f;
        const float dx = static_cast<float>(std::sin(a * Unit)) * length;
        const float dy = static_cast<float>(std::cos(a * Unit)) * length;
        ASSERT_LE(AngleDistance(trig.Atan2(dx, dy), angle), 2) << a;
    }
    // Since the samples use dx = sin and dy = cos, the angle is measured from +dy turning toward
    // +dx; a zero vector gives 0.
    EXPECT_EQ(trig.Atan2(0.0f, 5.0f), 0);
    EXPECT_EQ(trig.Atan2(5.0f, 0.0f), 0x4000);
    EXPECT_EQ(trig.Atan2(0.0f, -5.0f), 0x8000);
    EXPECT_EQ(trig.Atan2(-5.0f, 0.0f), 0xC000);
    EXPECT_EQ(trig.Atan2(0.0f, 0.0f), 0);
}

TEST(TrigTablesLoad, RefusesAnyOtherSizeAndKeepsTheOldTables) {
    std::vector<uint8_t> bytes = TrigTables::Generate();
    TrigTables trig;
    // Before Load the tables read zero, so even the sine of a right angle is 0.
    EXPECT_EQ(trig.Sin(0x4000), 0.0f); // empty before loading
    ASSERT_TRUE(trig.Load(bytes));
    bytes.push_back(0);
    EXPECT_FALSE(trig.Load(bytes));
    // Now one byte short of the generated size.
    bytes.resize(bytes.size() - 2);
    EXPECT_FALSE(trig.Load(bytes));
    EXPECT_FALSE(trig.Load(std::span<const uint8_t>()));
    // The refused loads left the first good tables in place.
    EXPECT_EQ(trig.Sin(0x4000), 1.0f);
}

TEST(TrigTablesLoad, ReadsAStreamOnlyWhenItHoldsExactlyTheFile) {
    std::vector<uint8_t> bytes = TrigTables::Generate();
    for (int delta : {-1, 0, 1}) {
        std::vector<uint8_t> data = bytes;
        // A delta of -1 cuts the last byte; +1 appends a zero byte.
        data.resize(static_cast<size_t>(static_cast<int>(data.size()) + delta), 0);
        IO::MemoryStream stream;
        ASSERT_EQ(stream.Attach(data.data(), static_cast<int32_t>(data.size())), IO::IO_OK);
        TrigTables trig;
        EXPECT_EQ(trig.Load(stream), delta == 0) << delta;
        // Cos(0) is 1 only when the load went through; a refused stream leaves the new object's
        // zero tables.
        EXPECT_EQ(trig.Cos(0), delta == 0 ? 1.0f : 0.0f);
    }
}

TEST(TrigTablesLoad, FindsTheFileInTheFileTree) {
    // The clock makes the folder name unique, so runs at the same time do not share it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vantorel-trigo-test-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    TrigTables trig;
    {
        FileSystem empty(String::FromUtf8(dir.string()));
        ASSERT_EQ(empty.Init(), IO::IO_OK);
        // With no trigo.dat at the root of the tree, Load fails.
        EXPECT_FALSE(trig.Load(empty));
    }
    const std::vector<uint8_t> bytes = TrigTables::Generate();
    // Load(FileSystem) finds the tables under this name at the root of the tree.
    std::FILE* f = std::fopen((dir / "trigo.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    FileSystem files(String::FromUtf8(dir.string()));
    ASSERT_EQ(files.Init(), IO::IO_OK);
    EXPECT_TRUE(trig.Load(files));
    EXPECT_EQ(trig.Sin(0x4000), 1.0f);
    std::filesystem::remove_all(dir);
}

} // namespace
