/*
 * Checks the single-picture codec and the loaders built on it. EncodeImage writes a Surface16 as
 * an 8-byte header (two magic bytes, a kind byte, a last-palette-index byte, then 16-bit width and
 * height) followed by the kind's data. DecodeImage returns a new surface or null, while
 * DecodeImageInto fills a caller's surface and answers an ImageResult code, leaving the surface
 * empty on failure. A file whose header is whole but whose data is short still loads, with the
 * missing bytes read as zero. The second group builds a folder tree and an archive so LoadImage,
 * LoadImageInto and LoadFrameSet can be exercised through a FileSystem. The PNG tests drive the
 * datapack tool's conversions in both directions.
 */
#include "engine/graphics/Image.h"
#include "engine/core/Bytes.h"
#include "engine/graphics/ImageLoad.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Mdf2Writer.h"
#include "engine/io/MemoryStream.h"
#include "tests/engine/graphics/ImageTestTools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace {

using Graphics::DecodeImage;
using Graphics::DecodeImageInto;
using Graphics::EncodeImage;
using Graphics::ImageKind;
using Graphics::Surface16;
namespace ImageResult = Graphics::ImageResult;

// A surface of the given kind whose every pixel, alpha, palette entry and index differs from its
// neighbours, so a shifted or swapped byte shows up.
Surface16 MakePicture(ImageKind kind, int32_t width, int32_t height, int32_t colours = 0) {
    Surface16 s;
    if (kind == ImageKind::Palette) {
        EXPECT_EQ(s.CreatePaletted(width, height, colours), 0);
        // Palette entries step by 0x0101, so neighbouring entries differ in both bytes.
        for (int32_t i = 0; i < colours; ++i)
            s.Palette()[i] = static_cast<uint16_t>(0x1234 + i * 0x0101);
        // The index pattern wraps modulo the colour count, so each index stays inside the palette
        // even with one colour.
        for (int32_t i = 0; i < width * height; ++i)
            s.Plane()[i] = static_cast<uint8_t>((i * 7 + 3) % colours);
        return s;
    }
    // Create's third argument asks for alpha and the fourth for colour, so ColourAlpha gets both
    // planes and Colour gets pixels only.
    EXPECT_EQ(s.Create(width, height, kind == ImageKind::ColourAlpha, true), 0);
    for (int32_t i = 0; i < width * height; ++i) {
        s.Pixels()[i] = static_cast<uint16_t>(0xA5C3 ^ (i * 0x0F1D));
        if (s.HasAlpha())
            s.Plane()[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    return s;
}

std::vector<uint8_t> Encode(const Surface16& s) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeImage(s, bytes));
    return bytes;
}

// Compares everything a decoded picture carries.
void ExpectSamePicture(const Surface16& a, const Surface16& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    ASSERT_EQ(a.HasAlpha(), b.HasAlpha());
    ASSERT_EQ(a.IsPaletted(), b.IsPaletted());
    ASSERT_EQ(a.PaletteSize(), b.PaletteSize());
    const size_t count = static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Height());
    // For a paletted surface, Pixels points at the palette, so only PaletteSize entries are
    // compared; the plane then holds one index per pixel and is compared in full. An opaque
    // picture must come back with no plane at all.
    const size_t pixelCount = a.IsPaletted() ? a.PaletteSize() : count;
    EXPECT_EQ(0, std::memcmp(a.Pixels(), b.Pixels(), pixelCount * 2));
    if (a.HasAlpha() || a.IsPaletted())
        EXPECT_EQ(0, std::memcmp(a.Plane(), b.Plane(), count));
    else
        EXPECT_EQ(b.Plane(), nullptr);
}

struct KindCase {
    ImageKind kind;
    int32_t width;
    int32_t height;
    int32_t colours;
    // fileSize is the exact encoded length: 8 header bytes plus the data of the kind.
    size_t fileSize;
};

class ImageRoundTrip : public ::testing::TestWithParam<KindCase> {};

TEST_P(ImageRoundTrip, EncodeThenDecodeGivesTheSamePicture) {
    const KindCase& c = GetParam();
    Surface16 original = MakePicture(c.kind, c.width, c.height, c.colours);
    std::vector<uint8_t> bytes = Encode(original);
    ASSERT_EQ(bytes.size(), c.fileSize);
    EXPECT_EQ(bytes[0], 0xB7);
    EXPECT_EQ(bytes[1], 0xFE);
    // The kind byte equals the enum value; the hand-built headers below rely on 1 meaning opaque
    // colour and 2 meaning a palette.
    EXPECT_EQ(bytes[2], static_cast<uint8_t>(c.kind));

    auto decoded = DecodeImage(bytes);
    ASSERT_NE(decoded, nullptr);
    ExpectSamePicture(original, *decoded);

    // The stream form reads the same bytes to the same picture.
    IO::MemoryStream stream;
    ASSERT_EQ(stream.Attach(bytes.data(), static_cast<int32_t>(bytes.size())), 0);
    Surface16 filled;
    // The stream form fills a caller's surface and reports a result code instead of returning a
    // pointer.
    ASSERT_EQ(DecodeImageInto(&stream, &filled), ImageResult::Ok);
    ExpectSamePicture(original, filled);
}

// Sizes for a 5 x 3 picture: 15 pixels at 3 bytes with alpha (45) or at 2 bytes opaque (30). A
// palette costs 2 bytes per entry plus 1 index byte per pixel, so 256 colours over 7 x 4 add 512 +
// 28. An empty picture is the bare header.
INSTANTIATE_TEST_SUITE_P(EveryKind, ImageRoundTrip,
                         ::testing::Values(KindCase{ImageKind::ColourAlpha, 5, 3, 0, 8 + 15 * 3},
                                           KindCase{ImageKind::Colour, 5, 3, 0, 8 + 15 * 2},
                                           KindCase{ImageKind::Palette, 5, 3, 1, 8 + 2 + 15},
                                           KindCase{ImageKind::Palette, 7, 4, 256, 8 + 512 + 28},
                                           KindCase{ImageKind::Colour, 0, 0, 0, 8}));

TEST(Image, TwoPixelOpaqueFileHasNoAlphaPlane) {
    // The header is kind 1, palette byte 0, then width 2 and height 1 as little-endian pairs. Two
    // 16-bit pixels follow low byte first: 0x001F and 0xF800.
    const uint8_t file[] = {0xB7, 0xFE, 1, 0, 2, 0, 1, 0, 0x1F, 0x00, 0x00, 0xF8};
    auto s = DecodeImage(file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Width(), 2);
    EXPECT_EQ(s->Height(), 1);
    EXPECT_FALSE(s->HasAlpha());
    EXPECT_EQ(s->Plane(), nullptr);
    EXPECT_EQ(s->Pixels()[0], 0x001F);
    EXPECT_EQ(s->Pixels()[1], 0xF800);
}

TEST(Image, PaletteSizeComesFromPaletteLast) {
    for (int last : {0, 255}) {
        // Byte 3 is the index of the last palette entry, so 0 means one colour and 255 means 256.
        std::vector<uint8_t> file = {0xB7, 0xFE, 2, static_cast<uint8_t>(last), 1, 0, 1, 0};
        // This appends last + 1 two-byte entries and the single index byte of the 1 x 1 picture,
        // all 0x11, so every entry reads 0x1111.
        file.resize(file.size() + static_cast<size_t>(last + 1) * 2 + 1, 0x11);
        auto s = DecodeImage(file);
        ASSERT_NE(s, nullptr) << last;
        EXPECT_TRUE(s->IsPaletted());
        EXPECT_EQ(s->PaletteSize(), last + 1);
        EXPECT_EQ(s->Palette()[last], 0x1111);
    }
}

TEST(Image, BadHeadersAreRefusedAndLeaveTheSurfaceEmpty) {
    const std::vector<std::vector<uint8_t>> files = {
        {0xFE, 0xB7, 1, 0, 1, 0, 1, 0, 0, 0}, // magic bytes reversed
        {0xB7, 0xFE, 3, 0, 1, 0, 1, 0, 0, 0}, // unknown kind
        {0xB7, 0xFE, 255, 0, 1, 0, 1, 0},     // unknown kind
        {0xB7, 0xFE, 1, 0, 1, 0, 1},          // header one byte short
        {0xB7},                               // half a magic
        {},
    };
    for (const auto& file : files) {
        Surface16 s;
        // The surface starts filled, so the test shows that a refused file empties it rather than
        // leaving the old content.
        ASSERT_EQ(s.Create(3, 3, true, true), 0);
        EXPECT_EQ(DecodeImageInto(file, &s), ImageResult::BadFormat);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.Pixels(), nullptr);
        EXPECT_EQ(DecodeImage(file), nullptr);
    }
}

TEST(Image, MissingSurfaceOrStreamIsReported) {
    const uint8_t file[] = {0xB7, 0xFE, 1, 0, 1, 0, 1, 0, 0, 0};
    // Without a surface to fill, the answer is NoSurface even for a well-formed file.
    EXPECT_EQ(DecodeImageInto(std::span<const uint8_t>(file), nullptr), ImageResult::NoSurface);
    Surface16 s;
    ASSERT_EQ(s.Create(2, 2, false, true), 0);
    // A null stream also answers NoSurface, and it still empties the surface it was given.
    EXPECT_EQ(DecodeImageInto(static_cast<IO::Stream*>(nullptr), &s), ImageResult::NoSurface);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(DecodeImage(static_cast<IO::Stream*>(nullptr)), nullptr);
}

// A short file is accepted as long as its header is whole: what is there is loaded, the rest of
// the planes stays zero. Checked at every cut, in both the buffer and the stream form.
TEST(Image, EveryTruncationEitherFailsOnTheHeaderOrZeroFillsTheRest) {
    for (ImageKind kind : {ImageKind::ColourAlpha, ImageKind::Colour, ImageKind::Palette}) {
        // Four colours serve the palette kind; the other kinds ignore the count.
        Surface16 original = MakePicture(kind, 3, 2, 4);
        const std::vector<uint8_t> full = Encode(original);
        for (size_t length = 0; length < full.size(); ++length) {
            // The cut file in a buffer of its own, so a read past it is caught by the sanitizers.
            std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<ptrdiff_t>(length));
            std::vector<uint8_t> expected = full;
            // The expected file keeps the first length bytes and zeroes the rest, which is what a
            // zero-filled load re-encodes to.
            std::fill(expected.begin() + static_cast<ptrdiff_t>(length), expected.end(), 0);

            Surface16 fromBuffer;
            Surface16 fromStream;
            IO::MemoryStream stream;
            ASSERT_EQ(stream.Attach(cut.data(), static_cast<int32_t>(cut.size())), 0);
            const int r1 = DecodeImageInto(cut, &fromBuffer);
            const int r2 = DecodeImageInto(&stream, &fromStream);
            // Below the header size both forms refuse; from the whole header on, both accept and
            // zero-fill.
            if (length < Graphics::MGF_HEADER_SIZE) {
                EXPECT_EQ(r1, ImageResult::BadFormat) << length;
                EXPECT_EQ(r2, ImageResult::BadFormat) << length;
                EXPECT_TRUE(fromBuffer.IsEmpty());
                continue;
            }
            ASSERT_EQ(r1, ImageResult::Ok) << length;
            ASSERT_EQ(r2, ImageResult::Ok) << length;
            // Re-encoding shows exactly the bytes that were loaded, zeros after them.
            std::vector<uint8_t> again;
            ASSERT_TRUE(EncodeImage(fromBuffer, again));
            // Any difference means the buffer form loaded a byte that was not in the cut, or lost
            // one that was.
            EXPECT_EQ(again, expected) << "kind " << static_cast<int>(kind) << " cut " << length;
            std::vector<uint8_t> againStream;
            ASSERT_TRUE(EncodeImage(fromStream, againStream));
            EXPECT_EQ(againStream, again);
        }
    }
}

// The cases bracket the accepted size: 4096 x 4096 loads, one more column is OutOfMemory, and a
// zero-width picture of height 65535 is accepted as empty. Each file is only its header, so an
// accepted picture is all zeros.
TEST(Image, AbsurdSizesFailCleanlyInsteadOfAllocating) {
    struct Case {
        uint8_t kind;
        uint16_t width;
        uint16_t height;
        int result;
    };
    const Case cases[] = {
        {0, 65535, 65535, ImageResult::OutOfMemory},
        {1, 4097, 4096, ImageResult::OutOfMemory},
        {2, 65535, 300, ImageResult::OutOfMemory},
        {1, 4096, 4096, ImageResult::Ok}, // the largest accepted picture, zero-filled
        {0, 0, 65535, ImageResult::Ok},   // empty but well-formed
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file;
        ByteWriter header(file);
        // Writing 0xFEB7 as a 16-bit value puts 0xB7, 0xFE into the file, the magic in file order,
        // so the writer stores the low byte first.
        header.U16(0xFEB7);
        header.U8(c.kind);
        header.U8(0);
        header.U16(c.width);
        header.U16(c.height);
        Surface16 s;
        EXPECT_EQ(DecodeImageInto(file, &s), c.result) << c.width << "x" << c.height;
        if (c.result != ImageResult::Ok) {
            EXPECT_TRUE(s.IsEmpty());
        } else {
            EXPECT_EQ(s.Width(), c.width);
            EXPECT_EQ(s.Height(), c.height);
            // Only every 4099th pixel is checked, which keeps the 16-million-pixel case quick.
            const size_t count = static_cast<size_t>(c.width) * c.height;
            for (size_t i = 0; i < count; i += 4099)
                ASSERT_EQ(s.Pixels()[i], 0);
        }
    }
}

TEST(Image, SurfacesThatCannotBeWrittenAreRefused) {
    // The output starts with one byte, so the test shows that refused encodes neither clear nor
    // append to it.
    std::vector<uint8_t> out = {42};
    Surface16 wide;
    // A width of 65536 does not fit the 16-bit width field.
    ASSERT_EQ(wide.Create(65536, 1, false, true), 0);
    EXPECT_FALSE(EncodeImage(wide, out));
    Surface16 maskOnly;
    // A mask-only surface, with a plane but no pixels, is refused as well.
    ASSERT_EQ(maskOnly.Create(2, 2, true, false), 0);
    EXPECT_FALSE(EncodeImage(maskOnly, out));
    EXPECT_EQ(out, std::vector<uint8_t>{42});
}

} // namespace

namespace {

using Graphics::FrameSet;

// A picture, a frame set and a broken file in a folder tree, loose and inside an archive.
class ImageFileTreeTest : public ::testing::Test {
protected:
    // SetUp writes a valid picture, a file with reversed magic and a one-frame set into separate
    // folders, and packs a second copy of the picture into data.mdf. Only after all that does it
    // build the FileSystem over the folder, so every file exists before Init runs.
    void SetUp() override {
        picture = MakePicture(ImageKind::ColourAlpha, 4, 3);
        pictureBytes = Encode(picture);
        TestSupport::WriteBytes(dir.Path() / "Images" / "pic.mgf", pictureBytes);
        TestSupport::WriteBytes(dir.Path() / "Images" / "bad.mgf",
                                {0xFE, 0xB7, 1, 0, 1, 0, 1, 0, 0, 0});
        Graphics::FrameSet set;
        Graphics::Frame frame;
        frame.surface = std::make_unique<Surface16>(MakePicture(ImageKind::ColourAlpha, 2, 2));
        frame.width = 2;
        frame.height = 2;
        frame.x = 9;
        set.Append(std::move(frame));
        std::vector<uint8_t> setBytes;
        ASSERT_TRUE(Graphics::EncodeFrameSet(set, setBytes));
        TestSupport::WriteBytes(dir.Path() / "animations" / "turn.maf", setBytes);

        IO::Mdf2Writer writer;
        // Archive names use backslashes, as the lookups below do.
        ASSERT_TRUE(writer.AddFile(u"Packed\\pic.mgf", pictureBytes, true));
        std::string error;
        ASSERT_TRUE(writer.WriteFile((dir.Path() / "data.mdf").string(), error)) << error;

        fs = std::make_unique<FileSystem>(String::FromUtf8(dir.Base()));
        // Every test depends on Init succeeding before any lookup.
        ASSERT_EQ(fs->Init(), IO::IO_OK);
    }

    TestSupport::TempFolder dir;
    Surface16 picture;
    std::vector<uint8_t> pictureBytes;
    // fs is declared after dir, so it is destroyed first, before the temporary folder it reads
    // from is removed.
    std::unique_ptr<FileSystem> fs;
};

TEST_F(ImageFileTreeTest, LoadImageFindsLooseAndArchivedPictures) {
    // LoadImage resolves the name inside the folder it is given, here the Images folder that
    // FindFolder returns.
    auto loose = Graphics::LoadImage(*fs, fs->FindFolder(fs->Root(), u"Images"), u"pic.mgf");
    ASSERT_NE(loose, nullptr);
    ExpectSamePicture(picture, *loose);
    // The archived copy is found from the root by its backslash path and decodes to the same
    // picture as the loose file.
    auto packed = Graphics::LoadImage(*fs, fs->Root(), u"Packed\\pic.mgf");
    ASSERT_NE(packed, nullptr);
    ExpectSamePicture(picture, *packed);
    // A missing file and a malformed one both give null; LoadImageInto below tells them apart.
    EXPECT_EQ(Graphics::LoadImage(*fs, fs->Root(), u"Images\\missing.mgf"), nullptr);
    EXPECT_EQ(Graphics::LoadImage(*fs, fs->Root(), u"Images\\bad.mgf"), nullptr);
}

TEST_F(ImageFileTreeTest, LoadImageIntoReportsEachOutcome) {
    Surface16 s;
    EXPECT_EQ(Graphics::LoadImageInto(fs.get(), u"Images\\pic.mgf", &s), ImageResult::Ok);
    ExpectSamePicture(picture, s);
    // A malformed file answers BadFormat and empties the surface that held the previous picture.
    EXPECT_EQ(Graphics::LoadImageInto(fs.get(), u"Images\\bad.mgf", &s), ImageResult::BadFormat);
    EXPECT_TRUE(s.IsEmpty());
    ASSERT_EQ(s.Create(2, 2, false, true), 0);
    // The surface is refilled first, so the test can see NotFound empty it too.
    EXPECT_EQ(Graphics::LoadImageInto(fs.get(), u"Images\\none.mgf", &s), ImageResult::NotFound);
    EXPECT_TRUE(s.IsEmpty());
    // A null file system and a null surface both answer NoSurface.
    EXPECT_EQ(Graphics::LoadImageInto(nullptr, u"Images\\pic.mgf", &s), ImageResult::NoSurface);
    EXPECT_EQ(Graphics::LoadImageInto(fs.get(), u"Images\\pic.mgf", nullptr),
              ImageResult::NoSurface);
}

TEST_F(ImageFileTreeTest, LoadFrameSetReadsFromAFolder) {
    auto set = Graphics::LoadFrameSet(*fs, fs->FindFolder(fs->Root(), u"animations"), u"turn.maf");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ((*set)[0].x, 9);
    // The frame set lives under animations, so its bare name looked up from the root finds
    // nothing.
    EXPECT_EQ(Graphics::LoadFrameSet(*fs, fs->Root(), u"turn.maf"), nullptr);
}

// PNG -> .mgf -> PNG through the data-pack tool gives the same file for the kinds that keep every
// pixel exactly (and for a palette picture with few colours).
TEST(ImagePng, RoundTripThroughTheDatapackTool) {
    struct Case {
        ImageKind kind;
        int32_t colours;
        const char* kindOption;
    };
    // Each case writes an .mgf, converts it to PNG, converts that back to .mgf (with --kind 2 for
    // the palette case), and converts to PNG again. The two PNG files are then compared byte for
    // byte.
    for (const Case& c : {Case{ImageKind::ColourAlpha, 0, nullptr},
                          Case{ImageKind::Colour, 0, nullptr}, Case{ImageKind::Palette, 7, "2"}}) {
        TestSupport::TempFolder scratch;
        const Surface16 original = MakePicture(c.kind, 9, 5, c.colours);
        TestSupport::WriteBytes(scratch.Path() / "a.mgf", Encode(original));
        const std::string a = (scratch.Path() / "a").string();
        const std::string b = (scratch.Path() / "b").string();
        ASSERT_EQ(RunDatapack({"topng", a + ".mgf", a + ".png"}).exitCode, 0);
        std::vector<std::string> fromPng = {"frompng", a + ".png", b + ".mgf"};
        if (c.kindOption) {
            fromPng.push_back("--kind");
            fromPng.push_back(c.kindOption);
        }
        ASSERT_EQ(RunDatapack(fromPng).exitCode, 0);
        ASSERT_EQ(RunDatapack({"topng", b + ".mgf", b + ".png"}).exitCode, 0);
        EXPECT_EQ(ReadBytes(a + ".png"), ReadBytes(b + ".png")) << static_cast<int>(c.kind);
        auto back = DecodeImage(ReadBytes(b + ".mgf"));
        ASSERT_NE(back, nullptr);
        // The kind of the converted file must match the kind that was asked for.
        EXPECT_EQ(Graphics::ImageKindOf(*back), c.kind);
        // For the palette case, only the PNG bytes and the kind are compared.
        if (c.kind != ImageKind::Palette)
            ExpectSamePicture(original, *back); // the very same picture, not only the same PNG
    }
}

TEST(ImagePng, QuantisingManyColoursKeepsAtMost256) {
    TestSupport::TempFolder scratch;
    const Surface16 original = MakePicture(ImageKind::Colour, 40, 30); // 1200 distinct colours
    TestSupport::WriteBytes(scratch.Path() / "a.mgf", Encode(original));
    const std::string a = (scratch.Path() / "a").string();
    ASSERT_EQ(RunDatapack({"topng", a + ".mgf", a + ".png"}).exitCode, 0);
    // Kind 2 asks for a palette, so the 1200 colours must be reduced to a full 256-entry palette.
    ASSERT_EQ(RunDatapack({"frompng", a + ".png", a + "2.mgf", "--kind", "2"}).exitCode, 0);
    auto back = DecodeImage(ReadBytes(a + "2.mgf"));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->IsPaletted());
    EXPECT_EQ(back->PaletteSize(), 256);
    // Kind 3 is refused by the tool, and so is a PNG given to topng.
    EXPECT_NE(RunDatapack({"frompng", a + ".png", a + "3.mgf", "--kind", "3"}).exitCode, 0);
    EXPECT_NE(RunDatapack({"topng", a + ".png", a + "4.png"}).exitCode, 0); // not an .mgf
}

} // namespace
