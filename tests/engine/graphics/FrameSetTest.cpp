/*
 * Checks the frame-set codec: EncodeFrameSet writes a FrameSet of positioned Surface16 frames into
 * a byte vector, and DecodeFrameSet reads one back from a byte span or an IO stream, answering
 * null when it fails. MakeFrame builds a frame with any mix of colour and alpha blocks, and
 * SampleFile encodes four frames that cover each mix. The round-trip, truncation and sheet tests
 * all reuse that file. The byte layout is pinned by size sums: a 4-byte header whose last byte is
 * the frame count, then per frame 10 bytes of fields followed by the blocks it carries. The
 * remaining tests feed hostile sizes, refuse frames the layout cannot hold, and run the datapack
 * tool's sheet command as a separate process.
 */
#include "engine/graphics/FrameSet.h"
#include "engine/io/MemoryStream.h"
#include "tests/engine/graphics/ImageTestTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Graphics::DecodeFrameSet;
using Graphics::EncodeFrameSet;
using Graphics::Frame;
using Graphics::FrameSet;
using Graphics::Surface16;

// A frame with the blocks asked for, filled with values that differ from pixel to pixel.
Frame MakeFrame(int32_t width, int32_t height, int32_t x, int32_t y, bool colour, bool alpha) {
    Frame f;
    f.surface = std::make_unique<Surface16>();
    // Create takes alpha before colour, so the last two arguments are swapped relative to
    // MakeFrame's own order.
    EXPECT_EQ(f.surface->Create(width, height, alpha, colour), 0);
    // Adding x to each colour and y to each alpha ties a frame's data to its position, so a frame
    // decoded into the wrong slot shows up.
    for (int32_t i = 0; i < width * height; ++i) {
        if (colour)
            f.surface->Pixels()[i] = static_cast<uint16_t>(0x8001 + i * 0x0203 + x);
        if (alpha)
            f.surface->Plane()[i] = static_cast<uint8_t>(i * 29 + y);
    }
    f.width = width;
    f.height = height;
    f.x = x;
    f.y = y;
    return f;
}

std::vector<uint8_t> SampleFile() {
    FrameSet set;
    set.Append(MakeFrame(3, 2, 10, 20, true, true));
    set.Append(MakeFrame(2, 2, 65535, 0, false, true)); // a mask, as the cube's sticker frames
    set.Append(MakeFrame(1, 3, 0, 7, true, false));
    set.Append(MakeFrame(4, 4, 1, 1, false, false)); // neither block
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeFrameSet(set, bytes));
    return bytes;
}

TEST(FrameSet, RoundTripKeepsEveryFrameAndItsBlocks) {
    // The size sum works out as follows: the 3 x 2 frame has 6 pixels at 2 colour bytes and 1
    // alpha byte each, so 18. The 2 x 2 mask adds 4, the 1 x 3 opaque frame adds 6, and the 4 x 4
    // frame with neither block adds nothing.
    const std::vector<uint8_t> bytes = SampleFile();
    // 4 header bytes, then per frame 10 bytes of fields and its blocks.
    EXPECT_EQ(bytes.size(), 4u + (10 + 18) + (10 + 4) + (10 + 6) + 10);
    // The last header byte holds the frame count.
    EXPECT_EQ(bytes[3], 4);

    auto set = DecodeFrameSet(bytes);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Count(), 4);

    const Frame& full = (*set)[0];
    EXPECT_EQ(full.width, 3);
    EXPECT_EQ(full.height, 2);
    EXPECT_EQ(full.x, 10);
    EXPECT_EQ(full.y, 20);
    ASSERT_NE(full.surface->Pixels(), nullptr);
    ASSERT_TRUE(full.surface->HasAlpha());
    EXPECT_EQ(full.surface->Pixels()[5], static_cast<uint16_t>(0x8001 + 5 * 0x0203 + 10));
    EXPECT_EQ(full.surface->Plane()[5], static_cast<uint8_t>(5 * 29 + 20));

    const Frame& mask = (*set)[1];
    // 65535 survives the round trip because the x field is an unsigned 16-bit value; the encoder
    // refuses negative positions instead.
    EXPECT_EQ(mask.x, 65535);
    EXPECT_EQ(mask.surface->Pixels(), nullptr);
    ASSERT_TRUE(mask.surface->HasAlpha());
    EXPECT_EQ(mask.surface->Plane()[3], static_cast<uint8_t>(3 * 29));

    const Frame& opaque = (*set)[2];
    ASSERT_NE(opaque.surface->Pixels(), nullptr);
    EXPECT_FALSE(opaque.surface->HasAlpha());
    EXPECT_EQ(opaque.surface->Plane(), nullptr);

    const Frame& empty = (*set)[3];
    EXPECT_EQ(empty.width, 4);
    EXPECT_EQ(empty.surface->Pixels(), nullptr);
    EXPECT_EQ(empty.surface->Plane(), nullptr);

    // Written again, the set gives the same bytes.
    std::vector<uint8_t> again;
    ASSERT_TRUE(EncodeFrameSet(*set, again));
    // A decoded set re-encodes to exactly the same bytes, so decoding keeps everything the encoder
    // writes.
    EXPECT_EQ(again, bytes);
}

TEST(FrameSet, ZeroFramesIsAnEmptySet) {
    // A count of zero with nothing after it decodes to an empty set, not to null.
    const uint8_t file[] = {0x12, 0x34, 0x56, 0};
    auto set = DecodeFrameSet(file);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Count(), 0);
}

TEST(FrameSet, EveryTruncationFailsInBothForms) {
    const std::vector<uint8_t> full = SampleFile();
    for (size_t length = 0; length < full.size(); ++length) {
        // Each prefix gets a buffer of its own, so a read past its end is caught by the
        // sanitizers.
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_EQ(DecodeFrameSet(cut), nullptr) << length;
        IO::MemoryStream stream;
        ASSERT_EQ(stream.Attach(cut.data(), static_cast<int32_t>(cut.size())), 0);
        EXPECT_EQ(DecodeFrameSet(&stream), nullptr) << length;
    }
    IO::MemoryStream stream;
    ASSERT_EQ(stream.Attach(full.data(), static_cast<int32_t>(full.size())), 0);
    auto set = DecodeFrameSet(&stream);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Count(), 4);
    // The cast picks the stream overload; a null stream gives null.
    EXPECT_EQ(DecodeFrameSet(static_cast<IO::Stream*>(nullptr)), nullptr);
}

TEST(FrameSet, HostileSizesFailWithoutReadingPastTheInput) {
    // A 65535 x 65535 frame with both blocks announced, in a file of 14 bytes.
    const uint8_t huge[] = {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 3, 0};
    // The fields give a width and height of 65535, x and y of 0, and a block byte of 3 announcing
    // both blocks. Those blocks would need 3 bytes per pixel, but no data follows, so decoding
    // answers null.
    EXPECT_EQ(DecodeFrameSet(huge), nullptr);
    // 255 frames announced, one present.
    const uint8_t many[] = {0, 0, 0, 255, 1, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0x80};
    // The first frame is whole, 1 x 1 with its one data byte, but the count promises 254 more, so
    // the set is refused.
    EXPECT_EQ(DecodeFrameSet(many), nullptr);
    // A frame without blocks needs no data: nothing is allocated for it.
    const uint8_t bare[] = {0, 0, 0, 1, 0xA0, 0x0F, 0xA0, 0x0F, 5, 0, 6, 0, 0, 0};
    // 0xA0, 0x0F read little-endian is 4000. With a block byte of 0, the 4000 x 4000 frame needs
    // no data and decodes with no pixel buffer.
    auto set = DecodeFrameSet(bare);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ((*set)[0].width, 4000);
    EXPECT_EQ((*set)[0].surface->Pixels(), nullptr);
    EXPECT_EQ((*set)[0].x, 5);
    EXPECT_EQ((*set)[0].y, 6);
}

TEST(FrameSet, FramesThatCannotBeWrittenAreRefused) {
    std::vector<uint8_t> out;
    // Each of the three sets below holds one frame the layout cannot describe: a paletted surface,
    // a width field that disagrees with its surface, and a negative x.
    FrameSet paletted;
    Frame f;
    f.surface = std::make_unique<Surface16>();
    ASSERT_EQ(f.surface->CreatePaletted(1, 1, 2), 0);
    f.width = 1;
    f.height = 1;
    paletted.Append(std::move(f));
    EXPECT_FALSE(EncodeFrameSet(paletted, out));

    FrameSet mismatched;
    Frame g = MakeFrame(2, 2, 0, 0, true, false);
    g.width = 3;
    mismatched.Append(std::move(g));
    EXPECT_FALSE(EncodeFrameSet(mismatched, out));

    FrameSet negative;
    negative.Append(MakeFrame(1, 1, -1, 0, true, false));
    EXPECT_FALSE(EncodeFrameSet(negative, out));
    // Refused encodes leave the output untouched, so after three failures it is still empty.
    EXPECT_TRUE(out.empty());
}

// The sheet command lays the frames into equal cells one pixel apart: four frames of at most
// 4 x 4 in three columns make a sheet of 3 * 5 - 1 by 2 * 5 - 1 pixels.
TEST(FrameSet, SheetCommandLaysOutEveryFrame) {
    // The sheet command runs as a separate process on a copy of SampleFile in a temporary folder.
    TestSupport::TempFolder scratch;
    TestSupport::WriteBytes(scratch.Path() / "set.maf", SampleFile());
    const std::string out = (scratch.Path() / "sheet.png").string();
    const TestSupport::ProcessResult sheet =
        RunDatapack({"sheet", (scratch.Path() / "set.maf").string(), out, "--columns", "3"});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.errors;
    const std::vector<uint8_t> png = ReadBytes(out);
    // A PNG begins with an 8-byte signature, then the IHDR length, type and big-endian width and
    // height, so bytes 19 and 23 are the low bytes of 14 and 9.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png[19], 14); // IHDR width, low byte of a big-endian value
    EXPECT_EQ(png[23], 9);  // IHDR height

    // The header announces two frames but only two field bytes follow, so the sheet command must
    // fail.
    TestSupport::WriteBytes(scratch.Path() / "cut.maf", {0, 0, 0, 2, 1, 0});
    EXPECT_NE(RunDatapack({"sheet", (scratch.Path() / "cut.maf").string(), out}).exitCode, 0);
}

} // namespace
