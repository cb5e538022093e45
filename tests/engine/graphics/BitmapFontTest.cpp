#include "engine/graphics/BitmapFont.h"
#include "engine/io/FileSystem.h"
#include "tests/engine/graphics/ImageTestTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Graphics::Rect;
using Graphics::Surface16;
using Utils::BitmapFont;
using Utils::FontMetrics;
using Utils::TextSize;

constexpr uint16_t NONE = BitmapFont::NO_GLYPH;

// Strip pixel at column x, row y: every position has its own value, so a glyph drawn from the
// wrong place shows up.
uint16_t StripPixel(int32_t x, int32_t y) {
    return static_cast<uint16_t>(0x1000 + (x << 4) + y);
}

// A 13 x 5 strip with its glyphs on rows 1..4 (top = 1): A in columns 0..3 (its last column
// transparent), B in 4..7, V in 8..11. Every advance is 4 - overlap 1 = 3. A is kerned against
// B (+1), V (-2) and W (+5).
FontMetrics SampleMetrics() {
    FontMetrics m;
    m.ranges = {{0, 2, u'A'}, {2, 1, u'V'}, {1, 1, u'A'}}; // the last range is shadowed
    m.extents = {{0, 4}, {4, 8}, {8, 12}};
    m.kernIndex = {{0, 3}, {3, 0}, {3, 0}};
    m.kernPairs = {{u'B', 1}, {u'V', -2}, {u'W', 5}};
    m.overlap = 1;
    m.top = 1;
    m.lineHeight = 6;
    return m;
}

std::unique_ptr<Surface16> SampleStrip() {
    auto strip = std::make_unique<Surface16>();
    EXPECT_EQ(strip->Create(13, 5, true, true), 0);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 13; ++x) {
            strip->Pixels()[y * 13 + x] = StripPixel(x, y);
            strip->Plane()[y * 13 + x] = x == 3 ? 0 : 255;
        }
    return strip;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.Load(SampleMetrics(), SampleStrip()));
        ASSERT_EQ(target.Create(40, 20, false, true), 0);
    }
    [[nodiscard]] uint16_t At(int32_t x, int32_t y) const {
        return target.Pixels()[y * target.Width() + x];
    }
    // True when the glyph whose strip column is stripX has its top-left pixel at (x, y).
    [[nodiscard]] bool GlyphAt(int32_t stripX, int32_t x, int32_t y) const {
        return At(x, y) == StripPixel(stripX, 1) && At(x, y + 3) == StripPixel(stripX, 4);
    }

    BitmapFont font;
    Surface16 target;
};

TEST_F(FontTest, GlyphIndexTakesTheFirstRangeThatHoldsTheCharacter) {
    EXPECT_EQ(font.GlyphIndex(u'A'), 0);
    EXPECT_EQ(font.GlyphIndex(u'B'), 1);
    EXPECT_EQ(font.GlyphIndex(u'V'), 2);
    for (char16_t c : {u'C', u'@', u'W', u'\0', char16_t{0xFFFF}})
        EXPECT_EQ(font.GlyphIndex(c), NONE) << static_cast<int>(c);
}

TEST_F(FontTest, KerningSearchesThePreviousGlyphsSlice) {
    struct Case {
        uint16_t previous;
        char16_t next;
        int16_t adjust;
    };
    const Case cases[] = {{0, u'B', 1}, {0, u'V', -2}, {0, u'W', 5},    {0, u'A', 0}, {0, u'Z', 0},
                          {1, u'V', 0}, {2, u'B', 0},  {NONE, u'V', 0}, {7, u'V', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(font.Kerning(c.previous, c.next), c.adjust)
            << c.previous << " " << static_cast<char>(c.next);
}

TEST_F(FontTest, MeasureText) {
    struct Case {
        std::u16string text;
        int32_t width;
        int32_t height;
    };
    // A line feed and a missing character both keep the previous glyph, so "A\nB" kerns B
    // against A (+1) and "ACV" kerns V against A (-2).
    const Case cases[] = {
        {u"", 2, 6},      {u"A", 5, 6},         {u"AV", 6, 6},   {u"AB", 9, 6},
        {u"A\nB", 6, 12}, {u"AB\nA", 9, 12},    {u"A\n", 5, 12}, {u"C", 12, 6},
        {u"\r", 2, 6},    {u"A\r\nVVV", 9, 12}, {u"CV", 15, 6},  {u"ACV", 16, 6},
    };
    for (const Case& c : cases) {
        const TextSize size = font.MeasureText(c.text);
        EXPECT_EQ(size.width, c.width) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(size.height, c.height) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(FontTest, DrawTextPlacesGlyphsByAdvanceAndKerning) {
    font.DrawText(target, 2, 3, u"AV");
    EXPECT_TRUE(GlyphAt(0, 2, 3));
    EXPECT_TRUE(GlyphAt(8, 3, 3)); // 2 + 3 - 2
    EXPECT_EQ(At(3, 7), 0);        // glyphs are four rows high
    EXPECT_EQ(At(7, 3), 0);

    ASSERT_EQ(target.Create(40, 20, false, true), 0);
    font.DrawText(target, 2, 3, u"AB");
    EXPECT_TRUE(GlyphAt(4, 6, 3)); // 2 + 3 + 1
}

TEST_F(FontTest, TransparentGlyphPixelsLeaveTheTargetAlone) {
    ASSERT_EQ(target.FillRect(nullptr, 0xFF102030), 0);
    const uint16_t background = At(0, 0);
    font.DrawText(target, 2, 3, u"A");
    EXPECT_EQ(At(4, 3), StripPixel(2, 1));
    EXPECT_EQ(At(5, 3), background);
}

TEST_F(FontTest, MissingCharacterDrawsARedBoxAndAdvancesTen) {
    font.DrawText(target, 2, 3, u"CA");
    for (int32_t y = 3; y < 7; ++y)
        for (int32_t x = 2; x < 12; ++x)
            ASSERT_EQ(At(x, y), 0xF800) << x << "," << y;
    EXPECT_EQ(At(2, 7), 0);
    EXPECT_TRUE(GlyphAt(0, 12, 3));
}

TEST_F(FontTest, LineFeedReturnsToTheStartAndKernsAcrossTheBreak) {
    font.DrawText(target, 2, 3, u"A\nB");
    EXPECT_TRUE(GlyphAt(4, 3, 9)); // +1 for the pair A-B
    ASSERT_EQ(target.Create(40, 20, false, true), 0);
    font.DrawText(target, 2, 3, u"A\nV");
    EXPECT_TRUE(GlyphAt(8, 0, 9));
}

TEST_F(FontTest, ClippedDrawingShowsOnlyTheVisiblePartOfEachGlyph) {
    const Rect clip{3, 4, 10, 10};
    font.DrawTextClipped(target, 2, 3, u"A", &clip);
    EXPECT_EQ(At(2, 3), 0);
    EXPECT_EQ(At(3, 3), 0);
    EXPECT_EQ(At(2, 4), 0);
    EXPECT_EQ(At(3, 4), StripPixel(1, 2));
    EXPECT_EQ(At(4, 6), StripPixel(2, 4));
}

TEST_F(FontTest, ClippedDrawingSkipsCharactersPastTheRightEdge) {
    const Rect clip{0, 0, 5, 20};
    font.DrawTextClipped(target, 2, 3, u"AB\nB", &clip);
    EXPECT_EQ(At(4, 3), StripPixel(2, 1));
    // B's pen (5) lies on the clip's edge, so it is skipped; the next line starts at x again,
    // kerned (+1) against A, the last glyph that was looked up.
    EXPECT_TRUE(GlyphAt(4, 3, 9));
    for (int32_t x = 5; x < 40; ++x)
        ASSERT_EQ(At(x, 3), 0) << x;
}

TEST_F(FontTest, ClippedDrawingForgetsThePreviousGlyphAtAMissingCharacter) {
    font.DrawText(target, 2, 3, u"ACV");
    EXPECT_TRUE(GlyphAt(8, 13, 3)); // 2 + 3 + 10 - 2: still kerned against A

    ASSERT_EQ(target.Create(40, 20, false, true), 0);
    const Rect clip{0, 0, 40, 20};
    font.DrawTextClipped(target, 2, 3, u"ACV", &clip);
    EXPECT_TRUE(GlyphAt(8, 15, 3));
    EXPECT_EQ(At(14, 3), 0xF800);
}

TEST_F(FontTest, NullClipDrawsLikeDrawTextAndAClipOutsideDrawsNothing) {
    Surface16 reference;
    ASSERT_EQ(reference.Create(40, 20, false, true), 0);
    font.DrawText(reference, -1, 2, u"AVCB\nBA");
    font.DrawTextClipped(target, -1, 2, u"AVCB\nBA", nullptr);
    EXPECT_EQ(0, std::memcmp(reference.Pixels(), target.Pixels(), 40 * 20 * 2));

    ASSERT_EQ(target.Create(40, 20, false, true), 0);
    const Rect outside{40, 0, 10, 10};
    font.DrawTextClipped(target, 38, 2, u"AB", &outside);
    for (int32_t i = 0; i < 40 * 20; ++i)
        ASSERT_EQ(target.Pixels()[i], 0);
}

TEST_F(FontTest, EncodedMetricsDecodeToTheSameTables) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Utils::EncodeFontMetrics(SampleMetrics(), bytes));
    // 2 + 3*6 + 2 + 3*4 + 2 + 3*4 + 4 + 3*4 + 6
    EXPECT_EQ(bytes.size(), 70u);
    FontMetrics m;
    ASSERT_TRUE(Utils::DecodeFontMetrics(bytes, m));
    const FontMetrics want = SampleMetrics();
    ASSERT_EQ(m.ranges.size(), want.ranges.size());
    EXPECT_EQ(m.ranges[1].firstChar, u'V');
    EXPECT_EQ(m.extents[2].left, 8);
    EXPECT_EQ(m.extents[2].right, 12);
    EXPECT_EQ(m.kernIndex[0].count, 3);
    ASSERT_EQ(m.kernPairs.size(), 3u);
    EXPECT_EQ(m.kernPairs[1].adjust, -2);
    EXPECT_EQ(m.overlap, 1);
    EXPECT_EQ(m.top, 1);
    EXPECT_EQ(m.lineHeight, 6);

    BitmapFont loaded;
    ASSERT_TRUE(loaded.Load(std::span<const uint8_t>(bytes), SampleStrip()));
    EXPECT_EQ(loaded.MeasureText(u"AV").width, 6);
}

TEST_F(FontTest, EveryTruncatedFntIsRefusedAndClearsTheFont) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Utils::EncodeFontMetrics(SampleMetrics(), bytes));
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
        ASSERT_TRUE(font.Load(SampleMetrics(), SampleStrip()));
        EXPECT_FALSE(font.Load(std::span<const uint8_t>(cut), SampleStrip())) << length;
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_EQ(font.GlyphIndex(u'A'), NONE);
    }
}

TEST_F(FontTest, TablesPointingOutsideEachOtherOrTheStripAreRefused) {
    auto refuses = [](FontMetrics m, std::unique_ptr<Surface16> strip) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(Utils::EncodeFontMetrics(m, bytes));
        BitmapFont a;
        BitmapFont b;
        auto stripCopy = std::make_unique<Surface16>();
        if (strip)
            EXPECT_EQ(stripCopy->Create(strip->Width(), strip->Height(), true, true), 0);
        else
            stripCopy.reset();
        return !a.Load(std::move(m), std::move(strip)) &&
               !b.Load(std::span<const uint8_t>(bytes), std::move(stripCopy));
    };
    FontMetrics m = SampleMetrics();
    m.ranges[0].count = 4; // glyphs 0..3 of 3
    EXPECT_TRUE(refuses(m, SampleStrip()));
    m = SampleMetrics();
    m.kernIndex[1] = {2, 2}; // pairs 2..3 of 3
    EXPECT_TRUE(refuses(m, SampleStrip()));
    m = SampleMetrics();
    m.extents[2] = {8, 14}; // the strip is 13 wide
    EXPECT_TRUE(refuses(m, SampleStrip()));
    m = SampleMetrics();
    m.extents[1] = {6, 5};
    EXPECT_TRUE(refuses(m, SampleStrip()));
    m = SampleMetrics();
    m.top = 6; // the strip is 5 high
    EXPECT_TRUE(refuses(m, SampleStrip()));
    EXPECT_TRUE(refuses(SampleMetrics(), nullptr));

    // Four billion kerning pairs announced by a 40-byte file.
    std::vector<uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    bytes.resize(40, 0);
    FontMetrics out;
    EXPECT_FALSE(Utils::DecodeFontMetrics(bytes, out));
}

TEST(BitmapFont, AnEmptyFontMeasuresAndDrawsNothing) {
    BitmapFont font;
    Surface16 target;
    ASSERT_EQ(target.Create(4, 4, false, true), 0);
    font.DrawText(target, 0, 0, u"AB");
    const Rect clip{0, 0, 4, 4};
    font.DrawTextClipped(target, 0, 0, u"AB", &clip);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(target.Pixels()[i], 0);
    const TextSize size = font.MeasureText(u"AB");
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

} // namespace

namespace {

// A font made by the data-pack tool from DejaVu Sans at 16 pixels, white, loaded from the file
// tree the way the programs load theirs.
class DejaVuFont : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "Fonts");
        const TestSupport::ProcessResult made =
            RunDatapack({"font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "16",
                         (dir.Path() / "Fonts" / "dv16").string(), "--color", "0xFFFFFFFF"});
        ASSERT_EQ(made.exitCode, 0) << made.errors;
        fs = std::make_unique<FileSystem>(String::FromUtf8(dir.Base()));
        ASSERT_EQ(fs->Init(), IO::IO_OK);
        ASSERT_TRUE(font.Load(*fs, fs->FindFolder(fs->Root(), u"Fonts"), u"dv16"));
    }

    int32_t Width(const char16_t* text) const { return font.MeasureText(text).width; }

    // Draws text in white on black and returns, per column, how many pixels are bright.
    std::vector<int32_t> BrightColumns(const char16_t* text) {
        const TextSize size = font.MeasureText(text);
        Surface16 target;
        EXPECT_EQ(target.Create(size.width, size.height, false, true), 0);
        font.DrawText(target, 0, 0, text);
        std::vector<int32_t> columns(static_cast<size_t>(size.width), 0);
        for (int32_t y = 0; y < size.height; ++y)
            for (int32_t x = 0; x < size.width; ++x)
                if (Surface16::Green8(target.Pixels()[y * size.width + x]) >= 128)
                    ++columns[static_cast<size_t>(x)];
        return columns;
    }

    TestSupport::TempFolder dir;
    std::unique_ptr<FileSystem> fs;
    BitmapFont font;
};

TEST_F(DejaVuFont, CarriesTheFontsAdvancesAndKerning) {
    for (char16_t c = 32; c < 127; ++c)
        EXPECT_NE(font.GlyphIndex(c), NONE) << static_cast<char>(c);
    EXPECT_EQ(font.GlyphIndex(u'\u00E9'), NONE); // only ASCII was asked for
    EXPECT_GE(font.LineHeight(), 16);
    EXPECT_LE(font.LineHeight(), 24);
    EXPECT_GE(font.LineHeight(), font.GlyphHeight()); // a measured line holds its descenders
    EXPECT_GT(Width(u"W"), Width(u"i") + 5);
    EXPECT_EQ(Width(u"iiii") - Width(u"ii"), Width(u"ii") - 2); // one advance per character

    // DejaVu kerns A-V, T-o and L-T tighter; A-B not at all.
    const uint16_t a = font.GlyphIndex(u'A');
    EXPECT_LT(font.Kerning(a, u'V'), 0);
    EXPECT_LT(font.Kerning(font.GlyphIndex(u'T'), u'o'), 0);
    EXPECT_LT(font.Kerning(font.GlyphIndex(u'L'), u'T'), 0);
    EXPECT_EQ(font.Kerning(a, u'B'), 0);
    EXPECT_EQ(Width(u"AV"), Width(u"A") + Width(u"V") - 2 + font.Kerning(a, u'V'));
}

TEST_F(DejaVuFont, DrawsStemsWhereTheLettersAre) {
    // "HI" shows three upright strokes: two of the H, one of the I, each at least half the line
    // tall, with gaps between them.
    const std::vector<int32_t> columns = BrightColumns(u"HI");
    const int32_t tall = font.LineHeight() * 5 / 10;
    int32_t strokes = 0;
    bool inStroke = false;
    for (int32_t count : columns) {
        const bool stem = count >= tall;
        if (stem && !inStroke)
            ++strokes;
        inStroke = stem;
    }
    EXPECT_EQ(strokes, 3);

    // Spaces advance without drawing anything.
    for (int32_t count : BrightColumns(u"   "))
        EXPECT_EQ(count, 0);
}

TEST_F(DejaVuFont, TextCommandWritesAPngOfTheMeasuredSize) {
    const std::string out = (dir.Path() / "hello.png").string();
    const TestSupport::ProcessResult text =
        RunDatapack({"text", (dir.Path() / "Fonts" / "dv16").string(), "Hello, AV!", out});
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    const std::vector<uint8_t> png = ReadBytes(out);
    ASSERT_GT(png.size(), 33u);
    auto be32 = [&png](size_t at) {
        return static_cast<int32_t>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) |
                                    png[at + 3]);
    };
    const TextSize size = font.MeasureText(u"Hello, AV!");
    EXPECT_EQ(be32(16), size.width);  // IHDR width
    EXPECT_EQ(be32(20), size.height); // IHDR height
    EXPECT_EQ(png[25], 6);            // RGBA: the background is transparent
}

} // namespace
