/*
 * Checks Surface16's drawing limit, the rectangle set by SetLimit that every drawing operation is
 * kept inside. Each operation is drawn once without a limit, then once per limit onto a fresh copy
 * of the same patterned target. Inside the limit the pixels must equal the unlimited drawing, and
 * outside they must equal the untouched target. A second test shows that Clear obeys the limit and
 * that passing null restores the whole surface.
 */
#include "engine/graphics/Surface16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Graphics::Rect;
using Graphics::Surface16;

// A 23 x 17 picture with alpha whose every pixel and weight differ from their neighbours, and
// weights of 0 and 255 among them, so that a shifted or skipped pixel shows.
void MakeSource(Surface16& s) {
    // The third argument asks for an alpha plane.
    ASSERT_EQ(0, s.Create(23, 17, true));
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 23; ++x) {
            s.PixelRow(y)[x] = static_cast<uint16_t>(x * 2897 + y * 1031 + 7);
            const int32_t a = (x * 37 + y * 11) % 300;
            // a runs from 0 to 299; values above 280 become 0 and those from 256 to 280 become
            // 255, so fully transparent and fully opaque weights sit among the partial ones.
            s.PlaneRow(y)[x] = static_cast<uint8_t>(a > 255 ? (a > 280 ? 0 : 255) : a);
        }
    }
}

// A 64 x 48 back buffer with a pattern, so that a blend shows what it blended over.
void MakeTarget(Surface16& t) {
    ASSERT_EQ(0, t.Create(64, 48, false));
    for (int32_t y = 0; y < 48; ++y) {
        for (int32_t x = 0; x < 64; ++x)
            t.PixelRow(y)[x] = static_cast<uint16_t>(x * 977 ^ y * 3329);
    }
}

std::vector<uint16_t> Pixels(Surface16& t) {
    // Copies 64 * 48 values starting at row 0, which assumes the target's rows lie back to back
    // with no gap between them.
    return {t.PixelRow(0), t.PixelRow(0) + 64 * 48};
}

using Draw = std::function<void(Surface16& target, const Surface16& source)>;

// Every operation, drawn under a limit, gives the pixels of the unlimited drawing inside the
// limit and leaves the rest alone; the limits cut through the middle of the drawings, at the
// surface's edges and beside them.
TEST(Surface16Limit, DrawsInsideExactlyAsWithoutAndNothingOutside) {
    // The entries' arguments reach past the target's edges and cover partial regions, alpha test,
    // a clip rectangle, mirroring, flipping, fading, silhouettes, tiling, fills, frames and lines,
    // so the limit meets clipping, blending and writing in reverse order.
    const struct {
        const char* name;
        Draw draw;
    } operations[] = {
        {"alpha blit",
         [](Surface16& t, const Surface16& s) { (void)t.Blit(-5, 20, &s, 2, 1, 21, 16); }},
        {"alpha-test blit",
         [](Surface16& t, const Surface16& s) {
             (void)t.Blit(30, -3, &s, 0, 0, 23, 17, Graphics::Blend::AlphaTest);
         }},
        {"clipped blit",
         [](Surface16& t, const Surface16& s) {
             (void)t.BlitClipped(10, 10, &s, 0, 0, 23, 17, Rect{12, 8, 15, 30});
         }},
        {"mirrored faded",
         [](Surface16& t, const Surface16& s) {
             (void)t.BlitOpacity(50, 7, &s, 1, 2, 22, 15, 180, Surface16::MirrorHorizontal);
         }},
        {"flipped mirrored",
         [](Surface16& t, const Surface16& s) {
             (void)t.BlitOpacity(-4, 38, &s, 0, 0, 23, 17, 255,
                                 Surface16::MirrorHorizontal | Surface16::FlipVertical);
         }},
        {"silhouette",
         [](Surface16& t, const Surface16& s) {
             (void)t.BlitSilhouette(20, 25, &s, 0xFF3366CC, Surface16::FlipVertical);
         }},
        {"tiles",
         [](Surface16& t, const Surface16& s) {
             (void)t.TiledBlit(Rect{3, 4, 58, 40}, &s, 2, 3, 5, 7, Surface16::TileBoth, 2, 1);
         }},
        {"one-pixel tile",
         [](Surface16& t, const Surface16& s) {
             (void)t.TiledBlit(Rect{0, 0, 64, 48}, &s, 4, 4, 1, 1, Surface16::TileBoth, 0, 0);
         }},
        {"fill",
         [](Surface16& t, const Surface16&) { (void)t.FillRect(-10, 5, 50, 60, 0x80FF8000); }},
        {"frame",
         [](Surface16& t, const Surface16&) { (void)t.DrawRect(2, 3, 60, 40, 0xC000FF00); }},
        {"line",
         [](Surface16& t, const Surface16&) { (void)t.DrawLine(-8, 2, 70, 45, 0xFFFFFFFF); }},
        {"steep line",
         [](Surface16& t, const Surface16&) { (void)t.DrawLine(40, -3, 25, 50, 0xFF00FFFF); }},
    };
    // The limits are a block in the middle, the whole surface, the bottom eight rows, the right
    // nine columns, one single column, and one lying wholly right of the 64-pixel width.
    const Rect limits[] = {{20, 12, 17, 9}, {0, 0, 64, 48}, {0, 40, 64, 8},
                           {55, 0, 9, 48},  {31, 0, 1, 48}, {70, 0, 5, 5}};
    Surface16 source;
    MakeSource(source);
    for (const auto& operation : operations) {
        Surface16 whole;
        MakeTarget(whole);
        // The unlimited drawing on a fresh target is what the limited one must show inside its
        // limit.
        operation.draw(whole, source);
        const std::vector<uint16_t> drawn = Pixels(whole);
        for (const Rect& limit : limits) {
            Surface16 target;
            MakeTarget(target);
            const std::vector<uint16_t> before = Pixels(target);
            // A fresh target per limit keeps one limit's drawing out of the next comparison.
            target.SetLimit(&limit);
            operation.draw(target, source);
            const std::vector<uint16_t> after = Pixels(target);
            for (int32_t y = 0; y < 48; ++y) {
                for (int32_t x = 0; x < 64; ++x) {
                    const size_t i = static_cast<size_t>(y * 64 + x);
                    const uint16_t expected = limit.Contains(x, y) ? drawn[i] : before[i];
                    ASSERT_EQ(after[i], expected)
                        << operation.name << " at " << x << "," << y << " limit " << limit.x << ","
                        << limit.y << " " << limit.width << "x" << limit.height;
                }
            }
        }
    }
}

// Clearing under a limit clears only the limit; lifting the limit draws everywhere again.
TEST(Surface16Limit, ClearKeepsOutsideAndNullLifts) {
    Surface16 t;
    MakeTarget(t);
    const std::vector<uint16_t> before = Pixels(t);
    const Rect limit{10, 10, 4, 3};
    t.SetLimit(&limit);
    // Limit() returns the rectangle currently in force.
    EXPECT_EQ(t.Limit(), limit);
    // Clear obeys the limit: the 4 x 3 pixels from (10, 10) become 0, while the row above and
    // column 14 keep their pattern.
    ASSERT_EQ(0, t.Clear());
    EXPECT_EQ(t.PixelRow(10)[10], 0);
    EXPECT_EQ(t.PixelRow(12)[13], 0);
    EXPECT_EQ(t.PixelRow(9)[10], before[9 * 64 + 10]);
    EXPECT_EQ(t.PixelRow(10)[14], before[10 * 64 + 14]);
    t.SetLimit(nullptr);
    // Passing null lifts the limit back to the whole 64 x 48 surface.
    EXPECT_EQ(t.Limit(), (Rect{0, 0, 64, 48}));
    // An opaque black fill then reaches both far corners, which lay outside the old limit.
    ASSERT_EQ(0, t.FillRect(0, 0, 64, 48, 0xFF000000));
    EXPECT_EQ(t.PixelRow(0)[0], 0);
    EXPECT_EQ(t.PixelRow(47)[63], 0);
}

} // namespace
