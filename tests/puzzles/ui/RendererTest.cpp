/*
 * Tests the renderers that draw style elements, images and text into a 16-bit target surface. A
 * style state is a list of Area pieces placed on a grid by column and row. DrawAreas and
 * DrawAreasFrom size those pieces as fixed, natural or proportional, tile their source rectangles
 * and cut them to a clip. Each drawing test adds images or fonts by name, then sets a target, then
 * draws and reads rows back as letters. The managed renderer is checked against a resource
 * registry loaded from an in-memory program folder, and the window look against a window, a
 * manager and an element.
 */
#include "puzzles/resources/ResourceRegistry.h"
#include "puzzles/ui/ManagedSurfaceRenderer.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"
#include "puzzles/ui/WindowManager.h"

#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "platform/files/MemoryFiles.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using UI::SurfaceRenderer;

// Pixel values compared exactly with the target's pixels; Row maps each of them, and 0 for black,
// to a letter.
constexpr uint16_t RED = 0xF800;
constexpr uint16_t GREEN = 0x07E0;
constexpr uint16_t BLUE = 0x001F;
constexpr uint16_t WHITE = 0xFFFF;

// An opaque picture whose columns take the colours in turn.
std::unique_ptr<Graphics::Surface16> Stripes(int32_t w, int32_t h,
                                             std::initializer_list<uint16_t> colours) {
    auto surface = std::make_unique<Graphics::Surface16>();
    EXPECT_EQ(surface->Create(w, h, false), Graphics::SurfaceResult::Ok);
    const std::vector<uint16_t> list(colours);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            surface->Pixels()[y * w + x] = list[static_cast<size_t>(x) % list.size()];
    return surface;
}

// A picture whose rows take the colours in turn.
std::unique_ptr<Graphics::Surface16> Bands(int32_t w, int32_t h,
                                           std::initializer_list<uint16_t> colours) {
    // Made through Stripes only to get a created surface of the right size; every pixel is then
    // overwritten with the colour of row y, y modulo the count.
    auto surface = Stripes(w, h, {0});
    const std::vector<uint16_t> list(colours);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            surface->Pixels()[y * w + x] = list[static_cast<size_t>(y) % list.size()];
    return surface;
}

// A piece of a grid: whole image, cell (column, row), sizes by mode.
Area Piece(const char16_t* image, int32_t column, int32_t row, SizeMode wMode, int32_t w,
           SizeMode hMode, int32_t h) {
    // dstX and dstY carry the grid column and row, not pixels; NATURAL source sizes take the whole
    // image, and a Natural mode stores NATURAL, so the size passed for it is ignored.
    Area area;
    area.imageName = image;
    area.srcW = Area::NATURAL;
    area.srcH = Area::NATURAL;
    area.dstX = column;
    area.dstY = row;
    area.dstWMode = wMode;
    area.dstW = wMode == SizeMode::Natural ? Area::NATURAL : w;
    area.dstHMode = hMode;
    area.dstH = hMode == SizeMode::Natural ? Area::NATURAL : h;
    return area;
}

// A renderer over its own images, drawing into a target of a given size filled with black.
class RendererTest : public ::testing::Test {
protected:
    // Recreating the target starts each case from a black surface; an ASSERT failure here only
    // returns from this helper, so the test body goes on.
    void Target(int32_t w, int32_t h) {
        ASSERT_EQ(target.Create(w, h, false), Graphics::SurfaceResult::Ok);
        renderer.SetTarget(&target);
    }

    // One row of the target as letters: R, G, B, W for the test colours, '.' for black.
    std::string Row(int32_t y) const {
        static const std::map<uint16_t, char> letters = {
            {RED, 'R'}, {GREEN, 'G'}, {BLUE, 'B'}, {WHITE, 'W'}, {0, '.'}};
        std::string row;
        for (int32_t x = 0; x < target.Width(); ++x) {
            const auto found = letters.find(target.Pixels()[y * target.Width() + x]);
            // Any value without a letter, such as a blended or wrongly coloured pixel, shows as
            // '?', so a row cannot match by accident.
            row += found != letters.end() ? found->second : '?';
        }
        return row;
    }

    SurfaceRenderer renderer;
    Graphics::Surface16 target;
};

TEST_F(RendererTest, FixedNaturalAndProportionalShareARow) {
    renderer.AddImage(Stripes(5, 1, {RED}), u"fixed");
    renderer.AddImage(Stripes(20, 1, {GREEN}), u"natural");
    renderer.AddImage(Stripes(3, 1, {BLUE}), u"share");
    ElementState state;
    // Listed out of column order: the grid goes by column, not by list position.
    state.areas.push_back(Piece(u"share", 2, 0, SizeMode::Proportional, 100, SizeMode::Fixed, 1));
    state.areas.push_back(Piece(u"fixed", 0, 0, SizeMode::Fixed, 10, SizeMode::Fixed, 1));
    state.areas.push_back(Piece(u"natural", 1, 0, SizeMode::Natural, 0, SizeMode::Fixed, 1));
    // Boxes come back in list order. boxes[0] is the share piece, placed after fixed 10 and
    // natural 20 (the image's own width) take their room, so it starts at 30 and gets the
    // remaining 100 - 30 = 70.
    const auto& boxes = renderer.LayoutAreas(state, 100, 1);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].x, 30);
    EXPECT_EQ(boxes[0].width, 70);
    EXPECT_EQ(boxes[1].x, 0);
    EXPECT_EQ(boxes[1].width, 10);
    EXPECT_EQ(boxes[2].x, 10);
    EXPECT_EQ(boxes[2].width, 20);

    // Two pixels wider than the rectangle drawn at x = 1, so the black pixel on each side shows
    // that nothing spills out.
    Target(102, 1);
    ASSERT_TRUE(renderer.DrawAreas(1, 0, 100, 1, &state, nullptr));
    EXPECT_EQ(Row(0),
              "." + std::string(10, 'R') + std::string(20, 'G') + std::string(70, 'B') + ".");
}

TEST_F(RendererTest, ProportionalSharesAreTruncated) {
    renderer.AddImage(Stripes(1, 1, {RED}), u"one");
    renderer.AddImage(Stripes(1, 1, {GREEN}), u"two");
    ElementState state;
    state.areas.push_back(Piece(u"one", 0, 0, SizeMode::Proportional, 1, SizeMode::Fixed, 1));
    state.areas.push_back(Piece(u"two", 1, 0, SizeMode::Proportional, 2, SizeMode::Fixed, 1));
    Target(32, 1);
    // Shares 1 and 2 out of 3 of 31 pixels: 31 * 1 / 3 = 10 and 31 * 2 / 3 = 20 after truncation,
    // 30 in all.
    ASSERT_TRUE(renderer.DrawAreas(0, 0, 31, 1, &state, nullptr));
    // 10 and 20 of 31: the last pixel of the rectangle stays undrawn.
    EXPECT_EQ(Row(0), std::string(10, 'R') + std::string(20, 'G') + "..");
}

TEST_F(RendererTest, NinePieceFrameFitsAnySize) {
    renderer.AddImage(Stripes(2, 2, {RED}), u"corner");
    renderer.AddImage(Stripes(2, 2, {GREEN}), u"edge");
    renderer.AddImage(Stripes(1, 1, {BLUE}), u"centre");
    ElementState state;
    // Corners keep their natural 2 x 2, edges keep their natural 2 across their thin side, and the
    // centre is proportional both ways. In an 8 x 7 rectangle the columns come out as 2 + 4 + 2
    // and the rows as 2 + 3 + 2.
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            const bool midX = column == 1;
            const bool midY = row == 1;
            const char16_t* image = midX && midY ? u"centre" : midX || midY ? u"edge" : u"corner";
            state.areas.push_back(Piece(image, column, row,
                                        midX ? SizeMode::Proportional : SizeMode::Natural, 100,
                                        midY ? SizeMode::Proportional : SizeMode::Natural, 100));
        }
    }
    Target(10, 9);
    ASSERT_TRUE(renderer.DrawAreas(1, 1, 8, 7, &state, nullptr));
    const char* expected[] = {"..........", ".RRGGGGRR.", ".RRGGGGRR.", ".GGBBBBGG.", ".GGBBBBGG.",
                              ".GGBBBBGG.", ".RRGGGGRR.", ".RRGGGGRR.", ".........."};
    for (int32_t y = 0; y < 9; ++y)
        EXPECT_EQ(Row(y), expected[y]) << "row " << y;

    // The same frame cut to a clip rectangle.
    ASSERT_EQ(target.Clear(), Graphics::SurfaceResult::Ok);
    // Clip given as x, y, width, height: it admits columns 0 to 3 and rows 0 to 2, leaving a
    // corner and one edge column in rows 1 and 2.
    const Graphics::Rect clip{0, 0, 4, 3};
    ASSERT_TRUE(renderer.DrawAreas(1, 1, 8, 7, &state, &clip));
    EXPECT_EQ(Row(1), ".RRG......");
    EXPECT_EQ(Row(2), ".RRG......");
    EXPECT_EQ(Row(3), "..........");
}

TEST_F(RendererTest, SourceRectanglesTileAndStopAtTheImageEdge) {
    renderer.AddImage(Stripes(4, 1, {RED, GREEN, BLUE, WHITE}), u"strip");
    ElementState state;
    // Each later push reuses this area and changes only the row and the source rectangle, so each
    // target row shows one source setting.
    Area area = Piece(u"strip", 0, 0, SizeMode::Fixed, 7, SizeMode::Fixed, 1);
    area.srcX = 1; // G, B, W repeated
    state.areas.push_back(area);
    area.dstY = 1;
    area.srcX = 2;
    area.srcW = 9; // limited to the image: B, W
    state.areas.push_back(area);
    area.dstY = 2;
    area.srcX = 0;
    area.srcW = 1;
    state.areas.push_back(area);
    area.dstY = 3;
    area.srcW = 0; // no width: nothing
    state.areas.push_back(area);
    Target(7, 4);
    ASSERT_TRUE(renderer.DrawAreas(0, 0, 7, 4, &state, nullptr));
    EXPECT_EQ(Row(0), "GBWGBWG");
    EXPECT_EQ(Row(1), "BWBWBWB");
    EXPECT_EQ(Row(2), "RRRRRRR");
    EXPECT_EQ(Row(3), ".......");
}

TEST_F(RendererTest, HeightsGoColumnByColumn) {
    renderer.AddImage(Stripes(1, 1, {RED}), u"r");
    renderer.AddImage(Stripes(1, 1, {GREEN}), u"g");
    renderer.AddImage(Stripes(1, 1, {BLUE}), u"b");
    ElementState state;
    // Column 0 splits its 5 rows by itself: r is fixed at 2 and g's share takes the other 3.
    // Column 1 holds only b, whose share takes all 5.
    state.areas.push_back(Piece(u"r", 0, 0, SizeMode::Fixed, 1, SizeMode::Fixed, 2));
    state.areas.push_back(Piece(u"g", 0, 1, SizeMode::Fixed, 1, SizeMode::Proportional, 1));
    state.areas.push_back(Piece(u"b", 1, 0, SizeMode::Fixed, 1, SizeMode::Proportional, 1));
    Target(2, 5);
    ASSERT_TRUE(renderer.DrawAreas(0, 0, 2, 5, &state, nullptr));
    const char* expected[] = {"RB", "RB", "GB", "GB", "GB"};
    for (int32_t y = 0; y < 5; ++y)
        EXPECT_EQ(Row(y), expected[y]) << "row " << y;
}

TEST_F(RendererTest, UnknownImagesAreSkippedAndLookedUpAgain) {
    renderer.AddImage(Stripes(1, 1, {RED}), u"known");
    ElementState state;
    // later is not added yet, so its lookup fails at draw time and known's share takes the whole 4
    // pixels.
    state.areas.push_back(Piece(u"later", 0, 0, SizeMode::Fixed, 2, SizeMode::Fixed, 1));
    state.areas.push_back(Piece(u"known", 1, 0, SizeMode::Proportional, 1, SizeMode::Fixed, 1));
    Target(4, 1);
    ASSERT_TRUE(renderer.DrawAreas(0, 0, 4, 1, &state, nullptr));
    // The missing piece takes no room.
    EXPECT_EQ(Row(0), "RRRR");
    // A failed lookup leaves UNRESOLVED rather than recording a miss, so the next draw looks the
    // name up again.
    EXPECT_EQ(state.areas[0].imageIndex, Area::UNRESOLVED);
    EXPECT_EQ(state.areas[1].imageIndex, 0);

    renderer.AddImage(Stripes(1, 1, {GREEN}), u"later");
    ASSERT_TRUE(renderer.DrawAreas(0, 0, 4, 1, &state, nullptr));
    // Now resolved to index 1, later gets its fixed 2 pixels and the share shrinks to the
    // remaining 2.
    EXPECT_EQ(Row(0), "GGRR");
    EXPECT_EQ(state.areas[0].imageIndex, 1);
}

TEST_F(RendererTest, DrawAreasFromKeepsThePatternInPlace) {
    renderer.AddImage(Bands(1, 2, {RED, GREEN}), u"fill");
    ElementState state;
    state.areas.push_back(
        Piece(u"fill", 0, 0, SizeMode::Proportional, 1, SizeMode::Proportional, 1));
    Target(1, 8);
    // The full drawing covers rows 1 to 6. Starting at row 4 skips dy = 4 - 1 = 3 rows, and the
    // bands keep the phase they have there: row 1 R, 2 G, 3 R, so row 4 is G.
    ASSERT_TRUE(renderer.DrawAreasFrom(0, 1, 1, 6, &state, 0, 4, nullptr));
    std::string column;
    for (int32_t y = 0; y < 8; ++y)
        column += Row(y);
    // Rows 4 to 6 as the full drawing from row 1 would have them: R G R G R G.
    EXPECT_EQ(column, "....GRG.");

    // A grid piece that ends before the start is skipped, a later one cut.
    renderer.AddImage(Stripes(1, 1, {BLUE}), u"b");
    ElementState row;
    // Fixed widths 2 and 4 put the second piece at offset 2 within the 6-pixel rectangle.
    row.areas.push_back(Piece(u"b", 0, 0, SizeMode::Fixed, 2, SizeMode::Fixed, 1));
    row.areas.push_back(Piece(u"fill", 1, 0, SizeMode::Fixed, 4, SizeMode::Fixed, 1));
    Target(8, 1);
    ASSERT_TRUE(renderer.DrawAreasFrom(1, 0, 6, 1, &row, 4, 0, nullptr));
    // dx = 3: the first piece (ending at 2) is skipped; the second (offset 2, width 4) is drawn
    // at fromX + 2 with width 4 - 3.
    EXPECT_EQ(Row(0), "......R.");
}

TEST_F(RendererTest, SharesSummingToZeroTakeTheNaturalSize) {
    renderer.AddImage(Stripes(2, 1, {RED}), u"r");
    renderer.AddImage(Stripes(3, 1, {GREEN}), u"g");
    ElementState state;
    state.areas.push_back(Piece(u"r", 0, 0, SizeMode::Proportional, 1, SizeMode::Fixed, 1));
    // Shares 1 and -1 sum to zero, so neither divides the 8 pixels; each takes its image's natural
    // width, 2 and 3, and the last 3 pixels stay black.
    state.areas.push_back(Piece(u"g", 1, 0, SizeMode::Proportional, -1, SizeMode::Fixed, 1));
    Target(8, 1);
    ASSERT_TRUE(renderer.DrawAreas(0, 0, 8, 1, &state, nullptr));
    EXPECT_EQ(Row(0), "RRGGG...");
}

TEST_F(RendererTest, HostileSizesStayInsideTheTarget) {
    renderer.AddImage(Stripes(2, 2, {RED, GREEN}), u"img");
    ElementState state;
    // Sizes, positions, shares and source offsets at the ends of the int32 range, whose sums and
    // products overflow. The first two draws are checked only for their result; the row is read
    // after the third, plainer one.
    state.areas.push_back(Piece(u"img", 0, 0, SizeMode::Fixed, INT32_MAX, SizeMode::Fixed, 1));
    state.areas.push_back(Piece(u"img", 1, 0, SizeMode::Fixed, INT32_MAX, SizeMode::Fixed, 1));
    state.areas.push_back(Piece(u"img", INT32_MIN, INT32_MAX, SizeMode::Proportional, INT32_MAX,
                                SizeMode::Fixed, -5));
    state.areas.push_back(
        Piece(u"img", 2, 0, SizeMode::Proportional, 1, SizeMode::Proportional, INT32_MIN));
    state.areas[0].srcX = -7;
    state.areas[1].srcY = INT32_MAX;
    Target(6, 2);
    EXPECT_TRUE(renderer.DrawAreas(INT32_MIN, 0, INT32_MAX, 2, &state, nullptr));
    EXPECT_TRUE(
        renderer.DrawAreasFrom(INT32_MAX, INT32_MIN, 6, 2, &state, INT32_MIN, INT32_MAX, nullptr));
    EXPECT_TRUE(renderer.DrawAreas(-1, 0, 6, 2, &state, nullptr));
    // The first piece starts left of the target and tiles on from its phase.
    EXPECT_EQ(Row(0), "GRGRGR");
}

TEST_F(RendererTest, NothingIsDrawnWithoutATarget) {
    renderer.AddImage(Stripes(3, 2, {RED}), u"img");
    ElementState state;
    state.areas.push_back(Piece(u"img", 0, 0, SizeMode::Natural, 0, SizeMode::Natural, 0));
    // Every drawing call answers false while no target is set.
    EXPECT_FALSE(renderer.DrawAreas(0, 0, 5, 5, &state, nullptr));
    EXPECT_FALSE(renderer.FillRect(0, 0, 5, 5, 0xFFFFFFFF, nullptr));
    EXPECT_FALSE(renderer.DrawImage(0, 0, 0, UI::IMAGE_BLIT, nullptr, nullptr, nullptr));
    EXPECT_FALSE(renderer.DrawLine(0, 0, 5, 5, 0xFFFFFFFF));
    // Sizes need no target: layouts ask for them before anything is drawn.
    int32_t w = -1;
    int32_t h = -1;
    // Index 0 is the one image added. Index 1 does not exist, so the call fails and zeroes both
    // outputs.
    EXPECT_TRUE(renderer.GetImageSize(w, h, 0));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(renderer.GetImageSize(w, h, 1));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    Target(2, 2);
    // Even with a target set, a null state fails.
    EXPECT_FALSE(renderer.DrawAreas(0, 0, 5, 5, nullptr, nullptr));
}

TEST_F(RendererTest, DrawImageModes) {
    renderer.AddImage(Stripes(2, 2, {RED, GREEN}), u"img");
    // The source picks column 1 of the picture, the green one, over both rows; size gives a 5 x 3
    // area for the tiling modes.
    const Graphics::Rect source{1, 0, 1, 2};
    const UI::ImageSize size{5, 3};
    const struct {
        int32_t mode;
        const Graphics::Rect* source;
        bool drawn;
        const char* rows[3];
    } cases[] = {
        {UI::IMAGE_BLIT, nullptr, true, {".RG...", ".RG...", "......"}},
        {UI::IMAGE_BLIT, &source, true, {".G....", ".G....", "......"}},
        {UI::IMAGE_TILE_DOWN, nullptr, true, {".RG...", ".RG...", ".RG..."}},
        {UI::IMAGE_TILE_ACROSS, nullptr, true, {".RGRGR", ".RGRGR", "......"}},
        {UI::IMAGE_TILE_BOTH, &source, true, {".GGGGG", ".GGGGG", ".GGGGG"}},
        {1, nullptr, false, {"......", "......", "......"}},
    };
    for (const auto& c : cases) {
        Target(6, 3);
        // Arguments are x 1, y 0 and image index 0, so every drawing starts at column 1. Blit
        // keeps the image's 2 x 2, tiling down fills the 3 rows, and tiling across fills columns 1
        // to 5.
        EXPECT_EQ(renderer.DrawImage(1, 0, 0, c.mode, c.source, &size, nullptr), c.drawn) << c.mode;
        for (int32_t y = 0; y < 3; ++y)
            EXPECT_EQ(Row(y), c.rows[y]) << "mode " << c.mode << " row " << y;
    }
    Target(6, 3);
    // Tiling both ways fails without a size, and image index -1 fails.
    EXPECT_FALSE(renderer.DrawImage(0, 0, 0, UI::IMAGE_TILE_BOTH, nullptr, nullptr, nullptr));
    EXPECT_FALSE(renderer.DrawImage(0, 0, -1, UI::IMAGE_BLIT, nullptr, nullptr, nullptr));
    // The clip admits only pixel (2, 0), which receives the image's green column.
    const Graphics::Rect clip{2, 0, 1, 1};
    EXPECT_TRUE(renderer.DrawImage(1, 0, 0, UI::IMAGE_BLIT, nullptr, nullptr, &clip));
    EXPECT_EQ(Row(0), "..G...");
    EXPECT_EQ(Row(1), "......");
}

// A font with the one glyph 'A', 4 x 2 white pixels; "A" measures 6 x 2.
std::unique_ptr<Utils::BitmapFont> GlyphFont() {
    Utils::FontMetrics metrics;
    metrics.ranges.push_back({0, 1, u'A'});
    metrics.extents.push_back({0, 4});
    metrics.kernIndex.push_back({0, 0});
    metrics.lineHeight = 2;
    auto font = std::make_unique<Utils::BitmapFont>();
    // Load takes the metrics and the picture by move; a failed load shows as a test failure, but
    // the font object is returned either way.
    EXPECT_TRUE(font->Load(std::move(metrics), Stripes(4, 2, {WHITE})));
    return font;
}

// The top-left corner of the white pixels, or (-1, -1).
std::pair<int32_t, int32_t> WhiteCorner(const Graphics::Surface16& s) {
    // Scans row by row from the top, so for a solid rectangle of white the first hit is its
    // top-left corner.
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x)
            if (s.Pixels()[y * s.Width() + x] == WHITE)
                return {x, y};
    return {-1, -1};
}

TEST_F(RendererTest, DrawTextAlignsOnTheAnchor) {
    renderer.AddFont(GlyphFont(), u"glyph");
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(renderer.MeasureTextNamed(u"A", w, h, u"glyph"));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 2);
    // Anchor (10, 10), text 6 x 2. Centring subtracts half: 10 - 3 = 7 across and 10 - 1 = 9 down.
    // Right and bottom subtract the whole: 10 - 6 = 4 and 10 - 2 = 8. When both flags of one
    // direction are set, the centre flag decides.
    const struct {
        uint32_t flags;
        int32_t x;
        int32_t y;
    } cases[] = {
        {0, 10, 10},
        {UI::TEXT_HCENTER | UI::TEXT_VCENTER, 7, 9},
        {UI::TEXT_RIGHT, 4, 10},
        {UI::TEXT_BOTTOM, 10, 8},
        {UI::TEXT_RIGHT | UI::TEXT_BOTTOM, 4, 8},
        {UI::TEXT_HCENTER | UI::TEXT_RIGHT, 7, 10}, // centring wins
        {UI::TEXT_VCENTER | UI::TEXT_BOTTOM, 10, 9},
    };
    for (const auto& c : cases) {
        Target(20, 20);
        ASSERT_TRUE(renderer.DrawTextNamed(10, 10, u"A", c.flags, nullptr, u"glyph"));
        EXPECT_EQ(WhiteCorner(target), std::make_pair(c.x, c.y)) << "flags " << c.flags;
    }
    // Font index 1 and the name nofont do not exist, and index -1 cannot be measured, so each call
    // answers false.
    EXPECT_FALSE(renderer.DrawText(0, 0, u"A", 0, nullptr, 1));
    EXPECT_FALSE(renderer.DrawTextNamed(0, 0, u"A", 0, nullptr, u"nofont"));
    EXPECT_FALSE(renderer.MeasureText(u"A", w, h, -1));
}

TEST_F(RendererTest, DrawTextClipMovesTheLeftAndTopEdgesIn) {
    renderer.AddFont(GlyphFont(), u"glyph");
    Target(12, 6);
    const Graphics::Rect clip{2, 1, 8, 3}; // right edge 10, bottom edge 4
    // The glyph at (2, 1) would cover columns 2 to 5 and rows 1 to 2, but only columns 3 to 5 of
    // row 2 appear. The one at (8, 3) shows only columns 8 and 9 of row 3, so the right edge 10
    // and bottom edge 4 are exclusive.
    ASSERT_TRUE(renderer.DrawText(2, 1, u"A", 0, &clip, 0));
    ASSERT_TRUE(renderer.DrawText(8, 3, u"A", 0, &clip, 0));
    EXPECT_EQ(Row(0), "............");
    EXPECT_EQ(Row(1), "............");
    EXPECT_EQ(Row(2), "...WWW......");
    EXPECT_EQ(Row(3), "........WW..");
    EXPECT_EQ(Row(4), "............");

    // Clips at the ends of the coordinate range (from hostile layout values) leave nothing
    // inside and draw nothing.
    Target(12, 6);
    // In each rectangle the far edge, x + width or y + height, overflows or falls below the near
    // edge; every call still answers true and the target stays black.
    const Graphics::Rect far[] = {
        {INT32_MAX, 0, 10, 10}, {0, INT32_MAX, 10, 10}, {0, 0, INT32_MIN, 5}, {0, 0, 5, INT32_MIN}};
    for (const Graphics::Rect& cut : far)
        EXPECT_TRUE(renderer.DrawText(0, 0, u"A", 0, &cut, 0));
    for (int32_t y = 0; y < 6; ++y)
        EXPECT_EQ(Row(y), "............");
}

TEST_F(RendererTest, OwnListsAnswerMinusOneForUnknownNames) {
    renderer.AddImage(Stripes(1, 1, {RED}), u"a");
    renderer.AddImage(Stripes(1, 1, {GREEN}), u"b");
    // A second "a" is added; lookups find the first one, at index 0.
    renderer.AddImage(Stripes(1, 1, {BLUE}), u"a");
    renderer.AddFont(GlyphFont(), u"f");
    EXPECT_EQ(renderer.GetImageIndex(u"a"), 0);
    EXPECT_EQ(renderer.GetImageIndex(u"b"), 1);
    EXPECT_EQ(renderer.GetImageIndex(u"c"), -1);
    // Three images make indices 0 to 2, so 3 and -1 give null.
    EXPECT_EQ(renderer.GetImage(3), nullptr);
    EXPECT_EQ(renderer.GetImage(-1), nullptr);
    EXPECT_EQ(renderer.GetFontIndex(u"f"), 0);
    EXPECT_EQ(renderer.GetFontIndex(u"g"), -1);
    EXPECT_EQ(renderer.GetFontCount(), 1);
    // ClearLists empties images and fonts alike.
    renderer.ClearLists();
    EXPECT_EQ(renderer.GetImageIndex(u"a"), -1);
    EXPECT_EQ(renderer.GetFontCount(), 0);
}

// The managed renderer over a registry loaded from an in-memory program folder.
class ManagedRendererTest : public ::testing::Test {
protected:
    // Builds an in-memory program folder: three encoded pictures, one font metrics file written
    // under two names, and a resource description whose Game group lists an image with no file
    // behind it. The description is loaded before the group.
    ManagedRendererTest() {
        Put("/game/Images/frame.mgf", *Stripes(2, 2, {RED}));
        Put("/game/Images/small.mgf", *Stripes(4, 2, {WHITE}));
        Put("/game/Images/big.mgf", *Stripes(4, 2, {GREEN}));
        Utils::FontMetrics metrics;
        metrics.ranges.push_back({0, 1, u'A'});
        metrics.extents.push_back({0, 4});
        metrics.kernIndex.push_back({0, 0});
        metrics.lineHeight = 2;
        std::vector<uint8_t> fnt;
        EXPECT_TRUE(Utils::EncodeFontMetrics(metrics, fnt));
        // Each font's base name now has both a .mgf picture and a .fnt metrics file in Images.
        disk.Put("/game/Images/small.fnt", fnt);
        disk.Put("/game/Images/big.fnt", fnt);
        const std::string xml = "<R><Group name=\"Game\">"
                                "<Image name=\"frame\" fileName=\"frame.mgf\"/>"
                                "<Image name=\"missing\" fileName=\"missing.mgf\"/>"
                                "<Font name=\"Small\" fileName=\"small\"/>"
                                "<Font name=\"Big\" fileName=\"big\"/>"
                                "</Group></R>";
        disk.Put("/game/XML/resources.xml", {xml.begin(), xml.end()});
        files = std::make_unique<FileSystem>(String(u"/game/"));
        EXPECT_EQ(files->Init(), IO::IO_OK);
        registry = std::make_unique<ResourceRegistry>(*files);
        EXPECT_TRUE(registry->LoadDescription());
        EXPECT_TRUE(registry->LoadGroup(u"Game"));
    }

    void Put(const std::string& path, const Graphics::Surface16& picture) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(Graphics::EncodeImage(picture, bytes));
        disk.Put(path, bytes);
    }

    Platform::MemoryFiles disk;
    // Declared after disk, so it is constructed once the memory files exist and destroyed before
    // them; files and registry are declared later still, so they are destroyed first.
    TestSupport::ScopedFiles installed{disk};
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<ResourceRegistry> registry;
};

TEST_F(ManagedRendererTest, LooksNamesUpInTheRegistry) {
    UI::ManagedSurfaceRenderer renderer(registry->Images(), registry->Fonts());
    // Indices come from the registry, not the renderer's own list: frame is 1 and missing 2. The
    // missing image keeps its index though no picture was loaded for it.
    EXPECT_EQ(renderer.GetImageIndex(u"frame"), 1);
    EXPECT_EQ(renderer.GetImageIndex(u"missing"), 2);
    // A name the registry lacks is no image at all, not the placeholder.
    EXPECT_EQ(renderer.GetImageIndex(u"nope"), -1);
    EXPECT_EQ(renderer.GetImageIndex(u"dummy"), -1);
    ASSERT_NE(renderer.GetImage(1), nullptr);
    EXPECT_EQ(renderer.GetImage(1)->Width(), 2);
    // The missing image has an index but no surface and no size.
    EXPECT_EQ(renderer.GetImage(2), nullptr);
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_FALSE(renderer.GetImageSize(w, h, 2));

    // Big is 2. An unknown font name answers 0 rather than -1, and index 0 yields the same font as
    // index 1.
    EXPECT_EQ(renderer.GetFontIndex(u"Big"), 2);
    EXPECT_EQ(renderer.GetFontIndex(u"Nope"), 0);
    EXPECT_EQ(renderer.GetFont(0), renderer.GetFont(1));
    EXPECT_NE(renderer.GetFont(2), renderer.GetFont(1));
    EXPECT_EQ(renderer.GetFontCount(), 2);

    // Its own list is kept but not searched.
    renderer.AddImage(Stripes(1, 1, {BLUE}), u"own");
    EXPECT_EQ(renderer.GetImageIndex(u"own"), -1);

    // An unknown font name draws with the default font.
    Graphics::Surface16 target;
    ASSERT_EQ(target.Create(6, 2, false), Graphics::SurfaceResult::Ok);
    renderer.SetTarget(&target);
    EXPECT_TRUE(renderer.DrawTextNamed(0, 0, u"A", 0, nullptr, u"Nope"));
    // The glyph's first pixel lands at the target's top-left.
    EXPECT_EQ(target.Pixels()[0], WHITE);

    // A style piece whose image is unknown is skipped, the others drawn.
    ElementState state;
    state.areas.push_back(Piece(u"nope", 0, 0, SizeMode::Fixed, 3, SizeMode::Fixed, 2));
    state.areas.push_back(Piece(u"frame", 1, 0, SizeMode::Fixed, 3, SizeMode::Fixed, 2));
    ASSERT_EQ(target.Clear(), Graphics::SurfaceResult::Ok);
    // The unknown piece takes no room, so frame's fixed 3 pixels start at 0; pixel 3 lies past
    // them and stays black.
    EXPECT_TRUE(renderer.DrawAreas(0, 0, 6, 2, &state, nullptr));
    EXPECT_EQ(target.Pixels()[0], RED);
    EXPECT_EQ(target.Pixels()[3], 0);
    EXPECT_EQ(state.areas[0].imageIndex, Area::UNRESOLVED);
}

TEST_F(ManagedRendererTest, EmptyRegistriesFindNothing) {
    // Registries made over the same files but never loaded hold nothing, so there is no default
    // font either: GetFont(0) is null.
    ImageRegistry images(*files);
    FontRegistry fonts(*files);
    UI::ManagedSurfaceRenderer renderer(images, fonts);
    EXPECT_EQ(renderer.GetImageIndex(u"frame"), -1);
    EXPECT_EQ(renderer.GetFont(0), nullptr);
    EXPECT_EQ(renderer.GetFontCount(), 0);
}

TEST_F(RendererTest, BaseLookDrawsTheFirstStateInTheVisibleRectangle) {
    renderer.AddImage(Stripes(1, 1, {RED}), u"first");
    renderer.AddImage(Stripes(1, 1, {GREEN}), u"default");
    StyleElement element;
    // pressed comes first and default second; the look draws the first state, so red fills the
    // window, not the default state's green.
    for (const char16_t* name : {u"pressed", u"default"}) {
        element.states.push_back(std::make_unique<ElementState>());
        element.states.back()->name = name;
        element.states.back()->areas.push_back(
            Piece(name == std::u16string_view(u"pressed") ? u"first" : u"default", 0, 0,
                  SizeMode::Proportional, 1, SizeMode::Proportional, 1));
    }
    UI::WindowManager manager(&renderer, nullptr);
    UI::Window window(nullptr, &element);
    window.SetManager(&manager);
    // SetRect(1, 0, 3, 1) covers columns 1 to 3, which is where ".RRR." shows the red.
    window.SetRect(1, 0, 3, 1);
    UI::WindowLook look;
    Target(5, 1);
    look.Draw(&window);
    EXPECT_EQ(Row(0), ".RRR.");

    // Without an element or a manager nothing is drawn.
    ASSERT_EQ(target.Clear(), Graphics::SurfaceResult::Ok);
    window.SetElement(nullptr);
    look.Draw(&window);
    // The element is restored before the manager is removed, so each of the two draws lacks only
    // one of them.
    window.SetElement(&element);
    window.SetManager(nullptr);
    look.Draw(&window);
    EXPECT_EQ(Row(0), ".....");
}

} // namespace
