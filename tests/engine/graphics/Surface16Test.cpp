/*
 * Checks Surface16, a 16-bit 565 colour surface with an optional byte plane that holds weights or,
 * when paletted, palette indices. Each rule is checked against a per-pixel reference written in
 * this file. RefPixel, R8, G8, B8 and Pack model colour conversion; RefBlend and RefComposite
 * model the blend and fill rules; and RefClip plus the Ref drawing functions model each operation
 * on a Model snapshot. Random tests build surfaces of four kinds with MakeSurface, run the real
 * operation and the reference on the same input, and compare pixels and plane with ExpectSame.
 * Further tests cover the row kernels of both instruction sets, creation and ownership, result
 * codes, and calls with extreme arguments meant for a sanitizer build.
 */
#include "engine/graphics/Surface16.h"
#include "engine/graphics/PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using Graphics::Blend;
using Graphics::Rect;
using Graphics::Surface16;
namespace Result = Graphics::SurfaceResult;

namespace {

// ---- An obviously-correct reference, one pixel at a time, written from the rules alone ----

uint16_t RefPixel(uint32_t c) {
    // Keeps the top 5, 6 and 5 bits of red, green and blue and drops the alpha byte. For
    // 0xFF008000, green is 0x80; 0x80 >> 2 = 0x20, shifted left by 5, gives 0x0400.
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// R8, G8 and B8 widen a channel back to 8 bits by shifting alone, leaving the low bits zero, so
// 0xFFFF gives 0xF8, 0xFC and 0xF8, never 0xFF.
uint32_t R8(uint16_t p) {
    return (p >> 8) & 0xF8;
}
uint32_t G8(uint16_t p) {
    return (p >> 3) & 0xFC;
}
uint32_t B8(uint16_t p) {
    return (p & 0x1F) << 3;
}
// Pack masks away the bits a 565 pixel cannot hold, so Pack(R8(p), G8(p), B8(p)) gives p back.
uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}
// Weights 255 and 0 return the source or the destination exactly. Otherwise each channel is (d *
// (255 - a) + s * a) / 256, so white over black at 128 sums to 124, 126 and 124, which pack to
// 0x7BEF.
uint16_t RefBlend(uint16_t d, uint16_t s, uint32_t a) {
    if (a == 255)
        return s;
    if (a == 0)
        return d;
    const uint32_t b = 255 - a;
    return Pack((R8(d) * b + R8(s) * a) / 256, (G8(d) * b + G8(s) * a) / 256,
                (B8(d) * b + B8(s) * a) / 256);
}
// The fill rule; hasPlane false is the opaque-destination reading (E = 255).
void RefComposite(uint16_t& d, uint8_t* e, uint16_t p, uint32_t a) {
    // A fully transparent colour changes neither the pixel nor the plane.
    if (a == 0)
        return;
    // An opaque colour replaces the pixel and marks its weight opaque.
    if (a == 255) {
        d = p;
        if (e)
            *e = 255;
        return;
    }
    // f is how much of the old pixel survives. It is nothing over a fully transparent destination,
    // the usual 255 - a over an opaque one, and a scaled share in between: weight 100 under alpha
    // 0x40 keeps 100 * 191 / 256 = 74.
    const uint32_t ev = e ? *e : 255;
    uint32_t f;
    if (ev == 0)
        f = 0;
    else if (ev == 255)
        f = 255 - a;
    else
        f = ev * (255 - a) / 256;
    const uint32_t g = 255 - f;
    d = Pack((R8(p) * g + R8(d) * f) / 256, (G8(p) * g + G8(d) * f) / 256,
             (B8(p) * g + B8(d) * f) / 256);
    // The new weight a + f never exceeds 255: with a destination weight of 255 it is exactly 255,
    // and below that f stays under 255 - a. In the example above it is 64 + 74 = 138.
    if (e)
        *e = static_cast<uint8_t>(a + f);
}

// A plain copy of a surface's content.
struct Model {
    // px holds pixels, or palette entries when paletted; plane holds weights, or indices when
    // paletted.
    int32_t w = 0, h = 0;
    bool alpha = false, paletted = false;
    std::vector<uint16_t> px;
    std::vector<uint8_t> plane;

    uint16_t& At(int32_t x, int32_t y) { return px[static_cast<size_t>(y) * w + x]; }
    uint8_t* PlaneAt(int32_t x, int32_t y) {
        // Gives null whenever the model has no alpha plane, paletted models included, so the fill
        // rule treats such destinations as opaque.
        return alpha ? &plane[static_cast<size_t>(y) * w + x] : nullptr;
    }
    // Takes 64-bit coordinates, so loop values from far-reaching arguments compare without
    // wrapping.
    bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

Model Snapshot(const Surface16& s) {
    Model m;
    m.w = s.Width();
    m.h = s.Height();
    m.alpha = s.HasAlpha();
    m.paletted = s.IsPaletted();
    const size_t n = static_cast<size_t>(m.w) * m.h;
    // A paletted surface's pixel pointer is its palette, so only PaletteSize entries are copied.
    if (s.Pixels())
        m.px.assign(s.Pixels(), s.Pixels() + (m.paletted ? s.PaletteSize() : n));
    if (s.Plane())
        m.plane.assign(s.Plane(), s.Plane() + n);
    return m;
}

void ExpectSame(const Model& expected, const Surface16& actual) {
    const Model got = Snapshot(actual);
    ASSERT_EQ(expected.w, got.w);
    ASSERT_EQ(expected.h, got.h);
    // The max(1, w) keeps the message's division defined for a zero width.
    for (size_t i = 0; i < expected.px.size(); ++i)
        ASSERT_EQ(expected.px[i], got.px[i])
            << "pixel " << i % std::max(1, expected.w) << "," << i / std::max(1, expected.w);
    ASSERT_EQ(expected.plane, got.plane);
}

// Source pixel (colour and weight) at (x, y) of a model, as a blit reads it.
uint16_t SourceColour(const Model& s, int32_t x, int32_t y) {
    const size_t at = static_cast<size_t>(y) * s.w + x;
    // Paletted models look the index up in px; the random fixtures keep each index below the
    // palette size.
    return s.paletted ? s.px[s.plane[at]] : s.px[at];
}

struct Area {
    // The fields are 64-bit, so sums such as x + w of extreme 32-bit arguments keep their value.
    int64_t x, y, sx, sy, w, h;
};

// The blit clipping as stated, with mirror (2) and flip (1) flags.
bool RefClip(Area& r, int64_t dw, int64_t dh, uint32_t flags) {
    // Only a region strictly past an edge is rejected here, and callers answer 0 for it. A region
    // that merely touches an edge survives with its size cut to 0 below, and callers answer -1. On
    // an 8-wide surface, x = 20 gives 0 and x = 8 gives -1.
    if (r.x > dw || r.y > dh || r.x + r.w < 0 || r.y + r.h < 0)
        return false;
    // When mirrored, the hidden left destination columns hold the region's last source columns, so
    // only the width shrinks and sx stays where it is.
    if (r.x < 0) {
        if (!(flags & 2))
            r.sx -= r.x;
        r.w += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        if (!(flags & 1))
            r.sy -= r.y;
        r.h += r.y;
        r.y = 0;
    }
    // When mirrored, the right cut sets sx to the amount cut instead of adding it. For x 2, w 4
    // and sx 3 on a 4-wide surface, sx becomes 2 and w becomes 2.
    if (r.x + r.w > dw) {
        if (flags & 2)
            r.sx = r.x + r.w - dw;
        r.w = dw - r.x;
    }
    if (r.y + r.h > dh) {
        if (flags & 1)
            r.sy = r.y + r.h - dh;
        r.h = dh - r.y;
    }
    return true;
}

// The puzzle program's Blit.
int RefBlit(Model& d, int32_t x, int32_t y, const Model& s, int32_t sx, int32_t sy, int32_t w,
            int32_t h, Blend mode) {
    // -7 is the reference's answer for a paletted destination, and -1 is its answer for a region
    // left empty by clipping.
    if (d.paletted)
        return -7;
    // The source region is not cut to the source's size here; the random tests pick regions inside
    // the source.
    Area r{x, y, sx, sy, w, h};
    if (!RefClip(r, d.w, d.h, 0))
        return 0;
    if (r.w <= 0 || r.h <= 0)
        return -1;
    for (int64_t j = 0; j < r.h; ++j) {
        for (int64_t i = 0; i < r.w; ++i) {
            const auto px = static_cast<int32_t>(r.sx + i), py = static_cast<int32_t>(r.sy + j);
            uint16_t& out = d.At(static_cast<int32_t>(r.x + i), static_cast<int32_t>(r.y + j));
            const uint16_t c = SourceColour(s, px, py);
            // Paletted and opaque sources carry no weights, so their colour is copied.
            if (s.paletted || !s.alpha) {
                out = c;
                continue;
            }
            const uint8_t a = s.plane[static_cast<size_t>(py) * s.w + px];
            if (mode == Blend::AlphaTest) {
                // Alpha test copies only weights strictly above 128; a weight of exactly 128
                // leaves the destination as it was.
                if (a > 128)
                    out = c;
            } else {
                out = RefBlend(out, c, a);
            }
        }
    }
    return 0;
}

// The bowling program's blit.
int RefBlitOpacity(Model& d, int32_t x, int32_t y, const Model& s, int32_t sx, int32_t sy,
                   int32_t w, int32_t h, uint32_t opacity, uint32_t flags) {
    if (d.paletted)
        return -7;
    Area r{x, y, sx, sy, w, h};
    if (!RefClip(r, d.w, d.h, flags))
        return 0;
    if (r.w <= 0 || r.h <= 0)
        return -1;
    for (int64_t j = 0; j < r.h; ++j) {
        for (int64_t i = 0; i < r.w; ++i) {
            const auto px = static_cast<int32_t>(r.sx + i), py = static_cast<int32_t>(r.sy + j);
            // Mirror and flip change where a pixel lands, not where it is read: source column i
            // goes to the region's right end minus i.
            const int64_t dx = (flags & 2) ? r.x + r.w - 1 - i : r.x + i;
            const int64_t dy = (flags & 1) ? r.y + r.h - 1 - j : r.y + j;
            uint16_t& out = d.At(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
            const uint16_t c = SourceColour(s, px, py);
            // Opacity has no effect on opaque or paletted sources, which are copied.
            if (s.paletted || !s.alpha) {
                out = c;
                continue;
            }
            const uint32_t a = s.plane[static_cast<size_t>(py) * s.w + px];
            // Opacity 255 keeps the source weight as it is; any other opacity scales it by opacity
            // / 256, so 128 turns a weight of 255 into 127.
            out = RefBlend(out, c, opacity == 255 ? a : opacity * a / 256);
        }
    }
    return 0;
}

int RefSilhouette(Model& d, int32_t x, int32_t y, const Model& s, uint32_t colour, uint32_t flags) {
    // A source without an alpha plane, or a paletted one, draws nothing and answers 0, even before
    // the destination is checked.
    if (!s.alpha || s.paletted)
        return 0;
    if (d.paletted)
        return -7;
    Area r{x, y, 0, 0, s.w, s.h};
    if (!RefClip(r, d.w, d.h, flags))
        return 0;
    if (r.w <= 0 || r.h <= 0)
        return -1;
    // Only the colour's RGB is used, because RefPixel drops its alpha byte; the weights come from
    // the source plane alone.
    const uint16_t p = RefPixel(colour);
    for (int64_t j = 0; j < r.h; ++j) {
        for (int64_t i = 0; i < r.w; ++i) {
            const int64_t dx = (flags & 2) ? r.x + r.w - 1 - i : r.x + i;
            const int64_t dy = (flags & 1) ? r.y + r.h - 1 - j : r.y + j;
            uint16_t& out = d.At(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
            out = RefBlend(out, p, s.plane[static_cast<size_t>(r.sy + j) * s.w + (r.sx + i)]);
        }
    }
    return 0;
}

int RefFillRect(Model& d, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    if (d.paletted)
        return -7;
    // 64-bit loop bounds keep x + w from overflowing. Pixels outside the surface are skipped one
    // by one, and the answer is 0 even when nothing lies inside.
    for (int64_t j = y; j < int64_t{y} + h; ++j)
        for (int64_t i = x; i < int64_t{x} + w; ++i)
            if (d.Inside(i, j))
                RefComposite(d.At(static_cast<int32_t>(i), static_cast<int32_t>(j)),
                             d.PlaneAt(static_cast<int32_t>(i), static_cast<int32_t>(j)),
                             RefPixel(colour), colour >> 24);
    return 0;
}

int64_t Mod(int64_t v, int64_t m) {
    // Gives a remainder that is never negative: Mod(-1, 3) is 2.
    return ((v % m) + m) % m;
}

int RefTiledBlit(Model& d, Rect dest, const Model& s, int32_t tx, int32_t ty, int32_t tw,
                 int32_t th, int32_t mode, int32_t phaseX, int32_t phaseY, Rect clip) {
    // A tile larger than the source shrinks to the source's size.
    tw = std::min(tw, s.w);
    th = std::min(th, s.h);
    Rect r = dest;
    // The destination is cut to the surface and then to the clip; no overlap answers 0.
    if (!r.Intersect(0, 0, d.w, d.h) || !r.Intersect(clip))
        return 0;
    // The phase shifts where the tile starts, and the columns cut off at the left advance it
    // further. With dest x -1, phase 1 and tile width 3, (1 + 0 + 1) mod 3 = 2, so the first drawn
    // column is tile column 2.
    const int64_t px = Mod(int64_t{phaseX} + r.x - dest.x, tw);
    const int64_t py = Mod(int64_t{phaseY} + r.y - dest.y, th);
    // In modes other than 0 and 1, a 1 x 1 tile becomes a fill of its colour and weight. That fill
    // follows the fill rule, so unlike the tile loop below it writes the destination plane.
    if (mode != 0 && mode != 1 && tw == 1 && th == 1) {
        const size_t at = static_cast<size_t>(ty) * s.w + tx;
        // A source without a plane counts as opaque.
        const uint32_t a = s.alpha ? s.plane[at] : 255;
        const uint16_t c = SourceColour(s, tx, ty);
        const uint32_t colour = (a << 24) | (R8(c) << 16) | (G8(c) << 8) | B8(c);
        return RefFillRect(d, r.x, r.y, r.width, r.height, colour);
    }
    for (int64_t j = 0; j < r.height; ++j) {
        // Mode 0 stops at the first tile's bottom, so the tile repeats only across; mode 1 stops
        // at its right edge, so it repeats only down. The other modes repeat both ways.
        if (mode == 0 && py + j >= th)
            break;
        for (int64_t i = 0; i < r.width; ++i) {
            if (mode == 1 && px + i >= tw)
                break;
            const auto sx = static_cast<int32_t>(tx + Mod(px + i, tw));
            const auto sy = static_cast<int32_t>(ty + Mod(py + j, th));
            uint16_t& out = d.At(static_cast<int32_t>(r.x + i), static_cast<int32_t>(r.y + j));
            const uint16_t c = SourceColour(s, sx, sy);
            // Tiles blend by the source weight and leave the destination plane alone.
            out = s.alpha ? RefBlend(out, c, s.plane[static_cast<size_t>(sy) * s.w + sx]) : c;
        }
    }
    return 0;
}

void RefBlendPoint(Model& d, int64_t x, int64_t y, uint16_t p, uint32_t a) {
    if (d.Inside(x, y)) {
        uint16_t& out = d.At(static_cast<int32_t>(x), static_cast<int32_t>(y));
        out = RefBlend(out, p, a);
    }
}

int RefDrawLine(Model& d, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour,
                uint32_t alpha) {
    const uint16_t p = RefPixel(colour);
    // The line's alpha scales each weight the way a blit's opacity does: 255 leaves it alone and
    // 128 makes a full weight 127.
    const auto weight = [&](uint32_t a) { return alpha == 255 ? a : alpha * a / 256; };
    // A zero-length line is a single point at full weight.
    if (x0 == x1 && y0 == y1) {
        RefBlendPoint(d, x0, y0, p, weight(255));
        return 0;
    }
    // The comparison is strict, so a line at exactly 45 degrees is walked along y.
    const bool xMajor = std::abs(double(x1) - x0) > std::abs(double(y1) - y0);
    int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0, a1 = xMajor ? x1 : y1,
            b1 = xMajor ? y1 : x1;
    // Walking from the lower end of the major axis makes a line the same whichever way it is
    // given.
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    // The slope in 16.16 fixed point, truncated toward zero: from (0, 0) to (4, 1) it is 65536 / 4
    // = 16384.
    const int64_t gradient = (b1 - b0) * 65536 / (a1 - a0);
    const auto plot = [&](int64_t major, int64_t minor, uint32_t a) {
        if (xMajor)
            RefBlendPoint(d, major, minor, p, a);
        else
            RefBlendPoint(d, minor, major, p, a);
    };
    // Both endpoints get the full weight; the steps between them split it across two pixels.
    plot(a0, b0, weight(255));
    plot(a1, b1, weight(255));
    const int64_t majorSize = xMajor ? d.w : d.h, minorSize = xMajor ? d.h : d.w;
    for (int64_t major = a0 + 1; major < a1; ++major) {
        const int64_t m = b0 * 65536 + (major - a0) * gradient;
        // floor keeps negative positions on the lower pixel, where integer division would round
        // toward zero.
        const int64_t minor = static_cast<int64_t>(std::floor(double(m) / 65536.0));
        // A step is skipped unless both of its pixels are on the surface, so a line along the last
        // row or column shows only its endpoints there.
        if (major < 0 || major >= majorSize || minor < 0 || minor >= minorSize - 1)
            continue;
        // f is the top 8 bits of the fraction: m = 16384 gives 64, so column 1 of the example line
        // gets 191 on row 0 and 64 on row 1.
        const auto f = static_cast<uint32_t>(Mod(m, 65536) / 256);
        plot(major, minor, weight(255 - f));
        plot(major, minor + 1, weight(f));
    }
    return 0;
}

// ---- Random fixtures ----

enum class Kind {
    // The order matters, because tests cast round % 3 and rng() % 4 to Kind.
    Opaque,
    Alpha,
    Paletted,
    MaskOnly
};

// Weights in runs of transparent, opaque and partial values, as real pictures have them.
void FillRuns(std::mt19937& rng, uint8_t* a, size_t n) {
    size_t i = 0;
    while (i < n) {
        const size_t run = std::min<size_t>(n - i, 1 + rng() % 40);
        // Each run is all transparent, all opaque, all partial (1 to 254), or any weight at all.
        const uint32_t kind = rng() % 4;
        for (size_t k = 0; k < run; ++k, ++i)
            a[i] = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 1 + rng() % 254 : rng() % 256;
    }
}

void MakeSurface(std::mt19937& rng, Surface16& s, Kind kind, int32_t w, int32_t h) {
    const size_t n = static_cast<size_t>(w) * h;
    if (kind == Kind::Paletted) {
        // Between 1 and 256 colours, and every index is drawn below that count.
        const int32_t colours = 1 + static_cast<int32_t>(rng() % 256);
        ASSERT_EQ(Result::Ok, s.CreatePaletted(w, h, colours));
        for (int32_t i = 0; i < colours; ++i)
            s.Palette()[i] = static_cast<uint16_t>(rng());
        for (size_t i = 0; i < n; ++i)
            s.Plane()[i] = static_cast<uint8_t>(rng() % colours);
        return;
    }
    // Opaque omits the plane and MaskOnly omits the pixels.
    ASSERT_EQ(Result::Ok, s.Create(w, h, kind != Kind::Opaque, kind != Kind::MaskOnly));
    if (s.Pixels())
        for (size_t i = 0; i < n; ++i)
            s.Pixels()[i] = static_cast<uint16_t>(rng());
    if (s.Plane())
        FillRuns(rng, s.Plane(), n);
}

int32_t RandomIn(std::mt19937& rng, int32_t lo, int32_t hi) {
    // Both ends are included.
    return lo + static_cast<int32_t>(rng() % static_cast<uint32_t>(hi - lo + 1));
}

uint32_t RandomColour(std::mt19937& rng) {
    const uint32_t kind = rng() % 4;
    // Alpha is 0, 255, 128 or random with equal odds, so each branch of the fill rule is reached.
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? 128 : rng() % 256;
    return (a << 24) | (rng() & 0xFFFFFF);
}

// ---- Conversion and the blend ----

TEST(Surface16Colour, ConvertsTheSpecifiedExamples) {
    // Blue 0xFF keeps its top 5 bits, 0x1F; red 0xFF becomes 0xF800; green 0x80 becomes 0x0400.
    EXPECT_EQ(0x001F, Surface16::ColorToPixel(0xFF0000FF));
    EXPECT_EQ(0xF800, Surface16::ColorToPixel(0xFFFF0000));
    EXPECT_EQ(0x0400, Surface16::ColorToPixel(0xFF008000));
    // ColorAlpha is the top byte of the colour.
    EXPECT_EQ(0x80u, Surface16::ColorAlpha(0x80123456));
}

TEST(Surface16Colour, ConversionMatchesTheReferenceForManyColours) {
    std::mt19937 rng(1);
    for (int i = 0; i < 100000; ++i) {
        const uint32_t c = rng();
        ASSERT_EQ(RefPixel(c), Surface16::ColorToPixel(c)) << std::hex << c;
    }
}

TEST(Surface16Colour, ExpandsWithoutBitReplication) {
    EXPECT_EQ(0xF8u, Surface16::Red8(0xFFFF));
    EXPECT_EQ(0xFCu, Surface16::Green8(0xFFFF));
    EXPECT_EQ(0xF8u, Surface16::Blue8(0xFFFF));
    // Expanding a pixel back to a colour adds an alpha of 0xFF.
    EXPECT_EQ(0xFF0000F8u, Surface16::PixelToColor(0x001F));
}

TEST(Surface16Colour, WhiteOverBlackAtHalfWeight) {
    // The channel sums before packing are 124, 126 and 124; packing keeps 5, 6 and 5 bits.
    EXPECT_EQ(124u, (0xF8u * 128) >> 8);
    EXPECT_EQ(126u, (0xFCu * 128) >> 8);
    EXPECT_EQ(0x7BEF, Surface16::BlendPixel(0x0000, 0xFFFF, 128));
    EXPECT_EQ(0x7BEF, RefBlend(0x0000, 0xFFFF, 128));
}

TEST(Surface16Colour, BlendMatchesTheReferenceForEveryWeight) {
    std::mt19937 rng(2);
    // All 256 weights are tried, each against 2000 random pixel pairs.
    for (uint32_t a = 0; a < 256; ++a)
        for (int i = 0; i < 2000; ++i) {
            const auto d = static_cast<uint16_t>(rng()), s = static_cast<uint16_t>(rng());
            ASSERT_EQ(RefBlend(d, s, a), Surface16::BlendPixel(d, s, a)) << a;
        }
    // Weights 0 and 255 return the destination and the source exactly.
    EXPECT_EQ(0x1234, Surface16::BlendPixel(0x1234, 0xFFFF, 0));
    EXPECT_EQ(0xFFFF, Surface16::BlendPixel(0x1234, 0xFFFF, 255));
}

TEST(Surface16Colour, CompositeMatchesTheReferenceForEveryAlphaPair) {
    std::mt19937 rng(3);
    // Every pair of fill alpha and destination weight is tried, 65536 cases, comparing both the
    // pixel and the new weight.
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t e = 0; e < 256; ++e) {
            const auto d = static_cast<uint16_t>(rng()), p = static_cast<uint16_t>(rng());
            uint16_t got = d, want = d;
            auto gotE = static_cast<uint8_t>(e), wantE = static_cast<uint8_t>(e);
            Surface16::CompositePixel(got, &gotE, p, a);
            RefComposite(want, &wantE, p, a);
            ASSERT_EQ(want, got);
            ASSERT_EQ(wantE, gotE);
        }
}

// ---- Row kernels against the reference, every length and misalignment ----

class Surface16Rows : public ::testing::TestWithParam<bool> {};

// Both instruction sets are checked on a machine that has AVX2; the baseline always.
TEST_P(Surface16Rows, EveryKernelMatchesThePerPixelRule) {
    // Avx2Kernels returns null when the processor lacks AVX2; the baseline set is always present.
    const Graphics::PixelRows::RowKernels* kernels =
        GetParam() ? Graphics::PixelRows::Avx2Kernels() : &Graphics::PixelRows::BaselineKernels();
    if (!kernels)
        GTEST_SKIP() << "this processor has no AVX2";
    const Graphics::PixelRows::RowKernels& k = *kernels;
    std::mt19937 rng(4);
    // Lengths 0 to 99 with start offsets 0 to 2 reach both the short tails and the unaligned
    // starts of wide loops.
    for (int32_t n = 0; n < 100; ++n) {
        for (int32_t offset = 0; offset < 3; ++offset) {
            // Three spare elements keep offset + n inside the buffers.
            std::vector<uint16_t> d(n + 3), s(n + 3), palette(256);
            std::vector<uint8_t> a(n + 3), e(n + 3);
            for (auto& v : d)
                v = static_cast<uint16_t>(rng());
            for (auto& v : s)
                v = static_cast<uint16_t>(rng());
            for (auto& v : palette)
                v = static_cast<uint16_t>(rng());
            FillRuns(rng, a.data(), a.size());
            FillRuns(rng, e.data(), e.size());
            const auto p = static_cast<uint16_t>(rng());
            // g stays between 1 and 254, away from the exact cases 0 and 255.
            const uint32_t g = 1 + rng() % 254;
            const size_t o = static_cast<size_t>(offset);

            auto got = d, want = d;
            // Every kernel runs on a copy of the same input, and only the n elements from the
            // offset may change.
            k.blend(got.data() + o, s.data() + o, a.data() + o, n);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = RefBlend(d[o + i], s[o + i], a[o + i]);
            ASSERT_EQ(want, got) << "Blend " << n;

            got = d, want = d;
            k.blendScaled(got.data() + o, s.data() + o, a.data() + o, n, g);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = RefBlend(d[o + i], s[o + i], g * a[o + i] / 256);
            ASSERT_EQ(want, got) << "BlendScaled " << n;

            got = d, want = d;
            k.fill(got.data() + o, n, p);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = p;
            ASSERT_EQ(want, got) << "Fill " << n;

            got = d, want = d;
            k.alphaTest(got.data() + o, s.data() + o, a.data() + o, n);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = a[o + i] > 128 ? s[o + i] : d[o + i];
            ASSERT_EQ(want, got) << "AlphaTest " << n;

            got = d, want = d;
            // Here the a bytes serve as indices into a 256-entry palette.
            k.palette(got.data() + o, a.data() + o, palette.data(), n);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = palette[a[o + i]];
            ASSERT_EQ(want, got) << "Palette " << n;

            got = d, want = d;
            // Silhouette blends a single colour by the weights.
            k.silhouette(got.data() + o, a.data() + o, n, p);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = RefBlend(d[o + i], p, a[o + i]);
            ASSERT_EQ(want, got) << "Silhouette " << n;

            got = d, want = d;
            // fillBlend blends one colour at weight g and keeps no plane; fillComposite below
            // applies the fill rule and updates the plane too.
            k.fillBlend(got.data() + o, n, p, g);
            for (int32_t i = 0; i < n; ++i)
                want[o + i] = RefBlend(d[o + i], p, g);
            ASSERT_EQ(want, got) << "FillBlend " << n;

            got = d, want = d;
            auto gotE = e, wantE = e;
            k.fillComposite(got.data() + o, gotE.data() + o, n, p, g);
            for (int32_t i = 0; i < n; ++i)
                RefComposite(want[o + i], &wantE[o + i], p, g);
            ASSERT_EQ(want, got) << "FillComposite " << n;
            ASSERT_EQ(wantE, gotE) << "FillComposite alpha " << n;
        }
    }
}

// Each instance is named after its instruction set.
INSTANTIATE_TEST_SUITE_P(InstructionSets, Surface16Rows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Avx2" : "Baseline"; });

// ---- Creation ----

TEST(Surface16Create, AllocatesClearedPlanes) {
    Surface16 s;
    // With the colour argument left out, a pixel buffer is still made, and both planes start at 0.
    ASSERT_EQ(Result::Ok, s.Create(3, 2, true));
    EXPECT_EQ(3, s.Width());
    EXPECT_EQ(2, s.Height());
    EXPECT_TRUE(s.Owns());
    EXPECT_TRUE(s.HasAlpha());
    EXPECT_FALSE(s.IsPaletted());
    EXPECT_EQ(0, s.PaletteSize());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(0, s.Pixels()[i]);
        EXPECT_EQ(0, s.Plane()[i]);
    }
}

TEST(Surface16Create, MaskOnlySurfaceHasNoPixels) {
    Surface16 s;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, true, false));
    EXPECT_EQ(nullptr, s.Pixels());
    EXPECT_NE(nullptr, s.Plane());
    EXPECT_TRUE(s.HasAlpha());
}

TEST(Surface16Create, OpaqueSurfaceHasNoPlane) {
    Surface16 s;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, false));
    EXPECT_EQ(nullptr, s.Plane());
    EXPECT_FALSE(s.HasAlpha());
}

TEST(Surface16Create, PalettedSurface) {
    Surface16 s;
    ASSERT_EQ(Result::Ok, s.CreatePaletted(5, 2, 256));
    EXPECT_TRUE(s.IsPaletted());
    EXPECT_FALSE(s.HasAlpha());
    EXPECT_EQ(256, s.PaletteSize());
    // A paletted surface keeps its palette where the pixels would be.
    EXPECT_EQ(s.Pixels(), s.Palette());
    // Creating the surface again replaces the palette size.
    ASSERT_EQ(Result::Ok, s.CreatePaletted(5, 2, 1));
    EXPECT_EQ(1, s.PaletteSize());
}

TEST(Surface16Create, TooManyColoursLeavesTheSurfaceEmpty) {
    Surface16 s;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, true));
    // 257 colours cannot be indexed by a byte. The call answers NothingToDo and drops the 4 x 4
    // surface made before it.
    EXPECT_EQ(Result::NothingToDo, s.CreatePaletted(4, 4, 257));
    EXPECT_EQ(0, s.Width());
    EXPECT_EQ(0, s.Height());
    EXPECT_EQ(nullptr, s.Pixels());
    EXPECT_EQ(nullptr, s.Plane());
    EXPECT_FALSE(s.IsPaletted());
    EXPECT_FALSE(s.Owns());
}

TEST(Surface16Create, AnImpossibleSizeIsOutOfMemoryAndEmpty) {
    Surface16 s;
    // 65535 x 65535 is refused as OutOfMemory and leaves the surface empty, and the paletted form
    // is refused the same way.
    EXPECT_EQ(Result::OutOfMemory, s.Create(65535, 65535, true));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(nullptr, s.Pixels());
    EXPECT_EQ(Result::OutOfMemory, s.CreatePaletted(65535, 65535, 4));
    EXPECT_EQ(nullptr, s.Plane());
}

TEST(Surface16Create, ResetClearsEveryField) {
    Surface16 s;
    ASSERT_EQ(Result::Ok, s.CreatePaletted(2, 2, 4));
    s.Reset();
    EXPECT_EQ(0, s.Width());
    EXPECT_EQ(nullptr, s.Pixels());
    EXPECT_EQ(nullptr, s.Plane());
    EXPECT_EQ(0, s.PaletteSize());
    EXPECT_FALSE(s.IsPaletted());
    EXPECT_FALSE(s.Owns());
}

TEST(Surface16Create, AViewDrawsIntoTheOuterBufferAndNeverFreesIt) {
    // The view wraps an outer 3 x 2 buffer, in which pixel (1, 1) is element 4.
    std::vector<uint16_t> buffer(6, 0x1111);
    {
        Surface16 view;
        view.Wrap(buffer.data(), 3, 2);
        EXPECT_FALSE(view.Owns());
        EXPECT_EQ(Result::Ok, view.FillRect(1, 1, 1, 1, 0xFFFFFFFF));
    }
    // After the view is gone, the buffer still holds the drawn pixel and the untouched ones.
    EXPECT_EQ(0xFFFF, buffer[4]);
    EXPECT_EQ(0x1111, buffer[0]);
}

TEST(Surface16Create, MoveTransfersOwnership) {
    Surface16 a;
    ASSERT_EQ(Result::Ok, a.Create(2, 2, true));
    const uint16_t* pixels = a.Pixels();
    Surface16 b(std::move(a));
    EXPECT_EQ(pixels, b.Pixels());
    // A moved-from surface no longer points at the pixels.
    EXPECT_EQ(nullptr, a.Pixels()); // NOLINT(bugprone-use-after-move)
    Surface16 c;
    c = std::move(b);
    EXPECT_EQ(pixels, c.Pixels());
    EXPECT_TRUE(c.Owns());
}

TEST(Surface16Create, ClearZeroesPixelsAndAlpha) {
    Surface16 s;
    ASSERT_EQ(Result::Ok, s.Create(2, 2, true));
    // A null rectangle fills the whole surface.
    ASSERT_EQ(Result::Ok, s.FillRect(nullptr, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, s.Clear());
    EXPECT_EQ(0, s.Pixels()[3]);
    EXPECT_EQ(0, s.Plane()[3]);
    Surface16 p;
    ASSERT_EQ(Result::Ok, p.CreatePaletted(2, 2, 2));
    // Clear is a drawing operation too, so a paletted surface refuses it.
    EXPECT_EQ(Result::PalettedDestination, p.Clear());
}

// ---- Palette-mode destinations are refused by every drawing operation ----

TEST(Surface16Palette, EveryDrawingOperationRefusesAPalettedDestination) {
    Surface16 d, s;
    ASSERT_EQ(Result::Ok, d.CreatePaletted(8, 8, 4));
    ASSERT_EQ(Result::Ok, s.Create(4, 4, true));
    const Rect all{0, 0, 8, 8};
    // Each entry point refuses before drawing, the whole-surface and rectangle-pointer overloads
    // included.
    EXPECT_EQ(Result::PalettedDestination, d.FillRect(0, 0, 2, 2, 0xFFFFFFFF));
    EXPECT_EQ(Result::PalettedDestination, d.FillRect(nullptr, 0x80FFFFFF));
    EXPECT_EQ(Result::PalettedDestination, d.Blit(0, 0, &s, 0, 0, 4, 4));
    EXPECT_EQ(Result::PalettedDestination, d.Blit(0, 0, &s, nullptr));
    EXPECT_EQ(Result::PalettedDestination, d.BlitSilhouette(0, 0, &s, 0xFFFFFFFF, 0));
    EXPECT_EQ(Result::PalettedDestination, d.DrawLine(0, 0, 5, 5, 0xFFFFFFFF));
    EXPECT_EQ(Result::PalettedDestination, d.TiledBlit(all, &s, 0, 0, 4, 4, 2, 0, 0));
    EXPECT_EQ(Result::PalettedDestination, d.BlitOpacity(0, 0, &s, 0, 0, 4, 4, 255, 0));
    EXPECT_EQ(Result::PalettedDestination, d.BlitOpacity(0, 0, &s, nullptr, 255, 0));
    EXPECT_EQ(Result::PalettedDestination, d.CopyRegion(&s, 0, 0, 4, 4));
    EXPECT_EQ(Result::PalettedDestination, d.DrawRect(0, 0, 4, 4, 0xFFFFFFFF));
}

TEST(Surface16Palette, PalettedSourceLooksUpEveryPixelWithoutTransparency) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.CreatePaletted(3, 1, 3));
    s.Palette()[0] = 0x1111;
    s.Palette()[1] = 0x2222;
    s.Palette()[2] = 0x3333;
    s.Plane()[0] = 2;
    s.Plane()[1] = 0;
    s.Plane()[2] = 1;
    ASSERT_EQ(Result::Ok, d.Create(4, 1, false));
    // A paletted source has no weights to test, so all three indices are looked up and copied, and
    // column 0 stays as it was.
    EXPECT_EQ(Result::Ok, d.Blit(1, 0, &s, nullptr, Blend::AlphaTest));
    EXPECT_EQ(0x0000, d.Pixels()[0]);
    EXPECT_EQ(0x3333, d.Pixels()[1]);
    EXPECT_EQ(0x1111, d.Pixels()[2]);
    EXPECT_EQ(0x2222, d.Pixels()[3]);
    // 0x2222 expands to red 0x22 & 0xF8 = 0x20, green 0x444 & 0xFC = 0x44 and blue 0x02 << 3 =
    // 0x10, with alpha 0xFF.
    EXPECT_EQ(0xFF204410u, s.GetPixel(2, 0)); // 0x2222 expanded
}

TEST(Surface16Palette, AnIndexPastThePaletteReadsZeroInsteadOfOutside) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.CreatePaletted(1, 1, 1));
    s.Palette()[0] = 0x1234;
    // Index 200 lies past the single palette entry, so the blit writes 0 in its place.
    s.Plane()[0] = 200;
    ASSERT_EQ(Result::Ok, d.Create(1, 1, false));
    d.Pixels()[0] = 0xFFFF;
    EXPECT_EQ(Result::Ok, d.Blit(0, 0, &s, nullptr));
    EXPECT_EQ(0, d.Pixels()[0]);
}

// ---- Blit ----

TEST(Surface16Blit, LeftClippingSkipsTheHiddenSourceColumns) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(30, 1, false));
    for (int i = 0; i < 30; ++i)
        s.Pixels()[i] = static_cast<uint16_t>(100 + i);
    ASSERT_EQ(Result::Ok, d.Create(40, 1, false));
    // At x = -10 the first ten source columns are hidden, so destination column i gets source
    // column i + 10, value 110 + i. Column 20 onward stays 0.
    EXPECT_EQ(Result::Ok, d.Blit(-10, 0, &s, nullptr));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(110 + i, d.Pixels()[i]);
    EXPECT_EQ(0, d.Pixels()[20]);
}

TEST(Surface16Blit, MirroredSilhouetteClippedLeftDrawsTheFirstColumns) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(30, 1, true));
    for (int i = 0; i < 30; ++i)
        s.Plane()[i] = i < 20 ? 255 : 0; // columns 0..19 opaque, 20..29 transparent
    ASSERT_EQ(Result::Ok, d.Create(40, 1, false));
    EXPECT_EQ(Result::Ok, d.BlitSilhouette(-10, 0, &s, 0xFFFFFFFF, Surface16::MirrorHorizontal));
    // Source column i lands at destination 19 - i: the opaque columns 0..19 cover 0..19.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(0xFFFF, d.Pixels()[i]) << i;
    EXPECT_EQ(0, d.Pixels()[20]);
}

TEST(Surface16Blit, ResultCodes) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, false));
    ASSERT_EQ(Result::Ok, d.Create(8, 8, false));
    // A null source and a zero width both answer NothingToDo.
    EXPECT_EQ(Result::NothingToDo, d.Blit(0, 0, nullptr, 0, 0, 4, 4));
    EXPECT_EQ(Result::NothingToDo, d.Blit(0, 0, nullptr, nullptr));
    EXPECT_EQ(Result::NothingToDo, d.Blit(0, 0, &s, 0, 0, 0, 4));
    // A drawing wholly right of the surface, or partly above or left of it, answers Ok.
    EXPECT_EQ(Result::Ok, d.Blit(20, 0, &s, nullptr));
    EXPECT_EQ(Result::Ok, d.Blit(0, -5, &s, nullptr));
    EXPECT_EQ(Result::Ok, d.Blit(-5, 0, &s, nullptr));
    EXPECT_EQ(Result::NothingToDo, d.Blit(8, 0, &s, nullptr)); // touching: nothing left
    Surface16 mask;
    ASSERT_EQ(Result::Ok, mask.Create(4, 4, true, false));
    // A mask-only source has no colours to copy.
    EXPECT_EQ(Result::NothingToDo, d.Blit(0, 0, &mask, nullptr));
}

// Source and destination share the width and x is 0, so each drawn row spans a full destination
// row.
TEST(Surface16Blit, WholeRowsOfEquallyWidePicturesMatchTheReference) {
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        Surface16 s, d;
        const int32_t w = RandomIn(rng, 1, 40);
        MakeSurface(rng, s, Kind::Opaque, w, RandomIn(rng, 1, 12));
        MakeSurface(rng, d, Kind::Opaque, w, RandomIn(rng, 1, 12));
        const int32_t sy = RandomIn(rng, 0, s.Height() - 1);
        const int32_t h = RandomIn(rng, 1, s.Height() - sy);
        const int32_t y = RandomIn(rng, -h, d.Height());
        Model want = Snapshot(d);
        ASSERT_EQ(RefBlit(want, 0, y, Snapshot(s), 0, sy, w, h, Blend::Alpha),
                  d.Blit(0, y, &s, 0, sy, w, h));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

TEST(Surface16Blit, AlphaTestCopiesAbove128Only) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(3, 1, true));
    s.Pixels()[0] = s.Pixels()[1] = s.Pixels()[2] = 0xFFFF;
    // 128 is the boundary: it is not copied, and 129 is.
    s.Plane()[0] = 128;
    s.Plane()[1] = 129;
    s.Plane()[2] = 0;
    ASSERT_EQ(Result::Ok, d.Create(3, 1, false));
    EXPECT_EQ(Result::Ok, d.Blit(0, 0, &s, nullptr, Blend::AlphaTest));
    EXPECT_EQ(0, d.Pixels()[0]);
    EXPECT_EQ(0xFFFF, d.Pixels()[1]);
    EXPECT_EQ(0, d.Pixels()[2]);
}

TEST(Surface16Blit, TheDestinationAlphaPlaneIsLeftAlone) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(2, 1, true));
    s.Plane()[0] = 255;
    s.Plane()[1] = 100;
    ASSERT_EQ(Result::Ok, d.Create(2, 1, true));
    EXPECT_EQ(Result::Ok, d.Blit(0, 0, &s, nullptr));
    // Blitting leaves the destination weights at their initial 0, even where the source is opaque.
    EXPECT_EQ(0, d.Plane()[0]);
    EXPECT_EQ(0, d.Plane()[1]);
}

struct BlitCase {
    Kind source;
    Blend mode;
};

class Surface16BlitRandom : public ::testing::TestWithParam<BlitCase> {};

TEST_P(Surface16BlitRandom, MatchesTheReference) {
    // The seed depends on the case, so each case has its own reproducible sequence.
    std::mt19937 rng(100 + static_cast<int>(GetParam().source) * 2 +
                     static_cast<int>(GetParam().mode));
    for (int round = 0; round < 400; ++round) {
        Surface16 s, d;
        const int32_t sw = RandomIn(rng, 1, 70), sh = RandomIn(rng, 1, 12);
        MakeSurface(rng, s, GetParam().source, sw, sh);
        // Destinations alternate between having a plane and not; the reference never touches the
        // plane, so ExpectSame also checks that it stays unchanged.
        MakeSurface(rng, d, round % 2 ? Kind::Alpha : Kind::Opaque, RandomIn(rng, 1, 80),
                    RandomIn(rng, 1, 12));
        const int32_t sx = RandomIn(rng, 0, sw - 1), sy = RandomIn(rng, 0, sh - 1);
        // w and h may be 0, which reaches the -1 answer.
        const int32_t w = RandomIn(rng, 0, sw - sx), h = RandomIn(rng, 0, sh - sy);
        // x and y range from wholly left or above the surface to past its right or bottom edge.
        const int32_t x = RandomIn(rng, -w - 3, d.Width() + 2);
        const int32_t y = RandomIn(rng, -h - 3, d.Height() + 2);
        Model want = Snapshot(d);
        const int expected = RefBlit(want, x, y, Snapshot(s), sx, sy, w, h, GetParam().mode);
        ASSERT_EQ(expected, d.Blit(x, y, &s, sx, sy, w, h, GetParam().mode));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, Surface16BlitRandom,
                         ::testing::Values(BlitCase{Kind::Opaque, Blend::Alpha},
                                           BlitCase{Kind::Alpha, Blend::Alpha},
                                           BlitCase{Kind::Alpha, Blend::AlphaTest},
                                           BlitCase{Kind::Paletted, Blend::Alpha}));

TEST(Surface16Blit, ClippedBlitShiftsTheSourceByTheCutOff) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(10, 10, false));
    for (int i = 0; i < 100; ++i)
        s.Pixels()[i] = static_cast<uint16_t>(i);
    ASSERT_EQ(Result::Ok, d.Create(20, 20, false));
    const Rect clip{5, 6, 3, 2};
    EXPECT_EQ(Result::Ok, d.BlitClipped(2, 3, &s, 1, 1, 8, 8, clip));
    Model want(Snapshot(d));
    std::fill(want.px.begin(), want.px.end(), 0);
    // Destination (x, y) shows source (1 + x - 2, 1 + y - 3), whose value is its row times 10 plus
    // its column, so (5, 6) shows (4, 4), value 44.
    for (int y = 6; y < 8; ++y)
        for (int x = 5; x < 8; ++x)
            want.At(x, y) = static_cast<uint16_t>((1 + y - 3) * 10 + (1 + x - 2));
    ExpectSame(want, d);
    // A clip wholly outside the 4 x 4 drawing leaves nothing to draw and answers NothingToDo.
    EXPECT_EQ(Result::NothingToDo, d.BlitClipped(0, 0, &s, 0, 0, 4, 4, Rect{10, 10, 2, 2}));
}

TEST(Surface16Blit, ClippedBlitBlendsAndMatchesTheReference) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        Surface16 s, d;
        MakeSurface(rng, s, Kind::Alpha, RandomIn(rng, 1, 40), RandomIn(rng, 1, 10));
        MakeSurface(rng, d, Kind::Opaque, RandomIn(rng, 1, 50), RandomIn(rng, 1, 10));
        const int32_t w = s.Width(), h = s.Height();
        const int32_t x = RandomIn(rng, -w, d.Width()), y = RandomIn(rng, -h, d.Height());
        const Rect clip{RandomIn(rng, -5, d.Width()), RandomIn(rng, -5, d.Height()),
                        RandomIn(rng, 0, 30), RandomIn(rng, 0, 8)};
        Model want = Snapshot(d);
        Rect r{x, y, w, h};
        // If the drawing and the clip do not overlap, the answer must be -1; otherwise the overlap
        // is blitted from the source, shifted by what the clip cut off.
        int expected = -1;
        if (r.Intersect(clip))
            expected = RefBlit(want, r.x, r.y, Snapshot(s), r.x - x, r.y - y, r.width, r.height,
                               Blend::Alpha);
        ASSERT_EQ(expected, d.BlitClipped(x, y, &s, 0, 0, w, h, clip));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

TEST(Surface16Blit, SourceRegionsPastTheSourceAreCutNotRead) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, true));
    ASSERT_EQ(Result::Ok, d.Create(16, 16, false));
    // A region running past the source's 4 x 4 is cut to what the source has.
    EXPECT_EQ(Result::Ok, d.Blit(0, 0, &s, 2, 2, 10, 10));
    // A region starting past the source's right edge leaves nothing to draw.
    EXPECT_EQ(Result::NothingToDo, d.Blit(0, 0, &s, 6, 0, 4, 4));
    // Negative source origins are cut away just as the parts past the far edges are.
    EXPECT_EQ(Result::Ok, d.Blit(0, 0, &s, -3, -3, 10, 10));
    EXPECT_EQ(Result::Ok, d.BlitOpacity(0, 0, &s, -3, 1, 10, 10, 200, 3));
    EXPECT_EQ(Result::Ok, d.CopyRegion(&s, 2, 2, 10, 10));
    // tx 5 lies past the source, so the tiled blit draws nothing; in the next call an oversized
    // tile is cut and still draws.
    EXPECT_EQ(Result::NothingToDo, d.TiledBlit(Rect{0, 0, 8, 8}, &s, 5, 0, 2, 2, 2, 0, 0));
    EXPECT_EQ(Result::Ok, d.TiledBlit(Rect{0, 0, 8, 8}, &s, 3, 3, 9, 9, 2, 0, 0));
}

// ---- Silhouette ----

TEST(Surface16Silhouette, PaintsTheColourThroughTheMask) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(3, 1, true, false));
    s.Plane()[0] = 255;
    s.Plane()[1] = 128;
    s.Plane()[2] = 0;
    ASSERT_EQ(Result::Ok, d.Create(3, 1, false));
    EXPECT_EQ(Result::Ok, d.BlitSilhouette(0, 0, &s, 0x00FFFFFF, 0)); // its own alpha ignored
    EXPECT_EQ(0xFFFF, d.Pixels()[0]);
    // Weight 128 of white over black gives 0x7BEF.
    EXPECT_EQ(0x7BEF, d.Pixels()[1]);
    EXPECT_EQ(0x0000, d.Pixels()[2]);
}

TEST(Surface16Silhouette, NeedsASourceWithAlphaPlane) {
    Surface16 s, d, p;
    ASSERT_EQ(Result::Ok, s.Create(3, 1, false));
    ASSERT_EQ(Result::Ok, d.Create(3, 1, false));
    ASSERT_EQ(Result::Ok, p.CreatePaletted(3, 1, 2));
    // An opaque source and a paletted one both draw nothing yet answer Ok; only a null source
    // answers NothingToDo.
    EXPECT_EQ(Result::Ok, d.BlitSilhouette(0, 0, &s, 0xFFFFFFFF, 0));
    EXPECT_EQ(Result::Ok, d.BlitSilhouette(0, 0, &p, 0xFFFFFFFF, 0));
    EXPECT_EQ(0, d.Pixels()[0]);
    EXPECT_EQ(Result::NothingToDo, d.BlitSilhouette(0, 0, nullptr, 0xFFFFFFFF, 0));
}

class Surface16SilhouetteRandom : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Surface16SilhouetteRandom, MatchesTheReferenceWithEveryClippingBranch) {
    // Sources alternate between mask-only and alpha with colour, and the parameter is the flag
    // pair, so all four mirror and flip combinations meet the clipping branches.
    std::mt19937 rng(200 + GetParam());
    for (int round = 0; round < 500; ++round) {
        Surface16 s, d;
        MakeSurface(rng, s, round % 2 ? Kind::MaskOnly : Kind::Alpha, RandomIn(rng, 1, 60),
                    RandomIn(rng, 1, 12));
        MakeSurface(rng, d, Kind::Opaque, RandomIn(rng, 1, 50), RandomIn(rng, 1, 12));
        const int32_t x = RandomIn(rng, -s.Width() - 2, d.Width() + 2);
        const int32_t y = RandomIn(rng, -s.Height() - 2, d.Height() + 2);
        const uint32_t colour = rng();
        Model want = Snapshot(d);
        const int expected = RefSilhouette(want, x, y, Snapshot(s), colour, GetParam());
        ASSERT_EQ(expected, d.BlitSilhouette(x, y, &s, colour, GetParam()));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, Surface16SilhouetteRandom, ::testing::Values(0u, 1u, 2u, 3u));

// ---- The bowling program's blit ----

TEST(Surface16BlitOpacity, MirrorWritesTheRowRightToLeft) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(4, 1, false));
    for (int i = 0; i < 4; ++i)
        s.Pixels()[i] = static_cast<uint16_t>(10 + i);
    ASSERT_EQ(Result::Ok, d.Create(8, 1, false));
    EXPECT_EQ(Result::Ok, d.BlitOpacity(2, 0, &s, nullptr, 255, Surface16::MirrorHorizontal));
    // Mirrored at x = 2, source column i lands at destination 5 - i.
    EXPECT_EQ(10, d.Pixels()[5]);
    EXPECT_EQ(11, d.Pixels()[4]);
    EXPECT_EQ(12, d.Pixels()[3]);
    EXPECT_EQ(13, d.Pixels()[2]);
}

TEST(Surface16BlitOpacity, FlipWritesRowsBottomUp) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(1, 3, false));
    for (int i = 0; i < 3; ++i)
        s.Pixels()[i] = static_cast<uint16_t>(10 + i);
    ASSERT_EQ(Result::Ok, d.Create(1, 3, false));
    EXPECT_EQ(Result::Ok, d.BlitOpacity(0, 0, &s, nullptr, 255, Surface16::FlipVertical));
    // Flipped, source row i lands at row 2 - i.
    EXPECT_EQ(12, d.Pixels()[0]);
    EXPECT_EQ(10, d.Pixels()[2]);
}

TEST(Surface16BlitOpacity, Opacity128MakesAnOpaquePixelWeigh127) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(1, 1, true));
    s.Pixels()[0] = 0xFFFF;
    s.Plane()[0] = 255;
    ASSERT_EQ(Result::Ok, d.Create(1, 1, false));
    EXPECT_EQ(Result::Ok, d.BlitOpacity(0, 0, &s, nullptr, 128, 0));
    // Opacity 128 scales the weight 255 to 128 * 255 / 256 = 127.
    EXPECT_EQ(Surface16::BlendPixel(0, 0xFFFF, 127), d.Pixels()[0]);
    EXPECT_EQ(Pack(0xF8 * 127 / 256, 0xFC * 127 / 256, 0xF8 * 127 / 256), d.Pixels()[0]);
}

TEST(Surface16BlitOpacity, OpacityIsIgnoredForOpaqueAndPalettedSources) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(1, 1, false));
    s.Pixels()[0] = 0xFFFF;
    ASSERT_EQ(Result::Ok, d.Create(1, 1, false));
    EXPECT_EQ(Result::Ok, d.BlitOpacity(0, 0, &s, nullptr, 10, 0));
    EXPECT_EQ(0xFFFF, d.Pixels()[0]);
}

TEST(Surface16BlitOpacity, ResultCodes) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, false));
    ASSERT_EQ(Result::Ok, d.Create(8, 8, false));
    // A drawing wholly right of the surface answers Ok.
    EXPECT_EQ(Result::Ok, d.BlitOpacity(9, 0, &s, nullptr, 255, 0));
    // A null source still answers Ok when its region lies wholly above, since y + h = -5 + 4 = -1
    // is below 0 and the outside test comes first. At (0, 0) the same call answers NothingToDo.
    EXPECT_EQ(Result::Ok, d.BlitOpacity(0, -5, nullptr, 0, 0, 4, 4, 255, 0));
    EXPECT_EQ(Result::NothingToDo, d.BlitOpacity(0, 0, nullptr, 0, 0, 4, 4, 255, 0));
    EXPECT_EQ(Result::NothingToDo, d.BlitOpacity(0, 0, &s, 0, 0, 4, 0, 255, 0));
}

TEST(Surface16BlitOpacity, MirroredRightClipRestartsTheSourceAtTheCutAmount) {
    // The clipping rule sets sx to the amount cut off (here 2) rather than adding it to sx.
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(8, 1, false));
    for (int i = 0; i < 8; ++i)
        s.Pixels()[i] = static_cast<uint16_t>(i);
    ASSERT_EQ(Result::Ok, d.Create(4, 1, false));
    // The region ends at 6, which is 2 past the width, so sx becomes 2 and w becomes 2.
    // Destination 3 then gets source 2, and destination 2 gets source 3.
    EXPECT_EQ(Result::Ok, d.BlitOpacity(2, 0, &s, 3, 0, 4, 1, 255, Surface16::MirrorHorizontal));
    EXPECT_EQ(3, d.Pixels()[2]);
    EXPECT_EQ(2, d.Pixels()[3]);
}

struct OpacityCase {
    Kind source;
    uint32_t opacity;
    uint32_t flags;
};

class Surface16BlitOpacityRandom : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(Surface16BlitOpacityRandom, MatchesTheReference) {
    const OpacityCase c = GetParam();
    // The seed depends on the source kind, opacity and flags, so each case has its own sequence.
    std::mt19937 rng(300 + static_cast<int>(c.source) * 1000 + c.opacity * 4 + c.flags);
    for (int round = 0; round < 300; ++round) {
        Surface16 s, d;
        const int32_t sw = RandomIn(rng, 1, 60), sh = RandomIn(rng, 1, 10);
        MakeSurface(rng, s, c.source, sw, sh);
        MakeSurface(rng, d, round % 2 ? Kind::Alpha : Kind::Opaque, RandomIn(rng, 1, 70),
                    RandomIn(rng, 1, 10));
        // Whole pictures, as the programs blit them, and regions without right/bottom clipping
        // (where the mirrored rule for sx would read past a region's end).
        int32_t sx = 0, sy = 0, w = sw, h = sh;
        if (round % 3 == 0) {
            sx = RandomIn(rng, 0, sw - 1);
            sy = RandomIn(rng, 0, sh - 1);
            w = RandomIn(rng, 0, sw - sx);
            h = RandomIn(rng, 0, sh - sy);
        }
        const int32_t x = RandomIn(rng, -w - 2, d.Width() + 1);
        const int32_t y = RandomIn(rng, -h - 2, d.Height() + 1);
        Model want = Snapshot(d);
        const int expected =
            RefBlitOpacity(want, x, y, Snapshot(s), sx, sy, w, h, c.opacity, c.flags);
        ASSERT_EQ(expected, d.BlitOpacity(x, y, &s, sx, sy, w, h, c.opacity, c.flags));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

// The cases include opacity 0 and paletted and opaque sources under low opacity, where the opacity
// must be ignored.
INSTANTIATE_TEST_SUITE_P(
    SourcesAndFlags, Surface16BlitOpacityRandom,
    ::testing::Values(OpacityCase{Kind::Opaque, 255, 0}, OpacityCase{Kind::Opaque, 255, 1},
                      OpacityCase{Kind::Opaque, 90, 2}, OpacityCase{Kind::Opaque, 255, 3},
                      OpacityCase{Kind::Alpha, 255, 0}, OpacityCase{Kind::Alpha, 128, 0},
                      OpacityCase{Kind::Alpha, 255, 1}, OpacityCase{Kind::Alpha, 0, 2},
                      OpacityCase{Kind::Alpha, 77, 3}, OpacityCase{Kind::Alpha, 255, 2},
                      OpacityCase{Kind::Paletted, 255, 0}, OpacityCase{Kind::Paletted, 3, 1},
                      OpacityCase{Kind::Paletted, 255, 2}, OpacityCase{Kind::Paletted, 255, 3}));

TEST(Surface16Blit, AFullFrameWithRealisticAlphaMatchesTheReference) {
    std::mt19937 rng(12);
    Surface16 s, d;
    // A 480 x 640 picture with alpha in realistic runs, blitted over an opaque one of the same
    // size.
    MakeSurface(rng, s, Kind::Alpha, 480, 640);
    MakeSurface(rng, d, Kind::Opaque, 480, 640);
    Model want = Snapshot(d);
    ASSERT_EQ(0, RefBlit(want, 0, 0, Snapshot(s), 0, 0, 480, 640, Blend::Alpha));
    ASSERT_EQ(Result::Ok, d.Blit(0, 0, &s, nullptr));
    ExpectSame(want, d);
    // Then a half-weight fill covers the whole result, using the blend for a destination without a
    // plane.
    ASSERT_EQ(0, RefFillRect(want, 0, 0, 480, 640, 0x80336699));
    ASSERT_EQ(Result::Ok, d.FillRect(nullptr, 0x80336699));
    ExpectSame(want, d);
}

// ---- FillRect ----

TEST(Surface16FillRect, AlphaZeroChangesNothing) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, true));
    d.Pixels()[5] = 0x1234;
    d.Plane()[5] = 77;
    // Alpha 0 leaves both the pixel and its weight as they were.
    EXPECT_EQ(Result::Ok, d.FillRect(0, 0, 4, 4, 0x00FFFFFF));
    EXPECT_EQ(0x1234, d.Pixels()[5]);
    EXPECT_EQ(77, d.Plane()[5]);
    EXPECT_EQ(0, d.Pixels()[0]);
}

TEST(Surface16FillRect, OpaqueReplacesPixelsAndSetsAlpha) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, true));
    // The 2 x 2 fill from (1, 1) covers index 5 of the 4-wide surface, while index 0 keeps its
    // zeros.
    EXPECT_EQ(Result::Ok, d.FillRect(1, 1, 2, 2, 0xFFFF0000));
    EXPECT_EQ(0xF800, d.Pixels()[5]);
    EXPECT_EQ(255, d.Plane()[5]);
    EXPECT_EQ(0, d.Pixels()[0]);
    EXPECT_EQ(0, d.Plane()[0]);
}

TEST(Surface16FillRect, PartialAlphaOnTransparentDestinationWritesFullStrength) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(1, 1, true));
    EXPECT_EQ(Result::Ok, d.FillRect(nullptr, 0x80FFFFFF));
    // f = 0, so g = 255: each channel (c * 255) >> 8.
    EXPECT_EQ(Pack(0xF8 * 255 / 256, 0xFC * 255 / 256, 0xF8 * 255 / 256), d.Pixels()[0]);
    EXPECT_EQ(0x80, d.Plane()[0]);
}

TEST(Surface16FillRect, PartialAlphaWithoutPlaneIsAnOrdinaryBlend) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(1, 1, false));
    EXPECT_EQ(Result::Ok, d.FillRect(nullptr, 0x80FFFFFF));
    // Without a plane the destination counts as opaque, so alpha 0x80 is the plain blend of white
    // over black.
    EXPECT_EQ(0x7BEF, d.Pixels()[0]);
}

TEST(Surface16FillRect, HalfTransparentDestinationScalesTheOldWeight) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(1, 1, true));
    d.Pixels()[0] = 0xFFFF;
    d.Plane()[0] = 100;
    EXPECT_EQ(Result::Ok, d.FillRect(nullptr, 0x40000000));
    const uint32_t f = (100 * (255 - 0x40)) >> 8; // 74
    // The weight becomes 0x40 + 74 = 138, and the black fill keeps 74 / 256 of the white.
    EXPECT_EQ(0x40 + f, d.Plane()[0]);
    EXPECT_EQ(Pack(0xF8 * f / 256, 0xFC * f / 256, 0xF8 * f / 256), d.Pixels()[0]);
}

TEST(Surface16FillRect, ResultCodesAndClipping) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, false));
    // Fills that hit no visible pixel still answer Ok: zero width, wholly right, and the 2 x 2
    // square that ends just before (0, 0).
    EXPECT_EQ(Result::Ok, d.FillRect(0, 0, 0, 4, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, d.FillRect(4, 0, 2, 2, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, d.FillRect(-2, -2, 2, 2, 0xFFFFFFFF));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, d.Pixels()[i]);
    // A 3 x 3 fill from (-2, -2) reaches only pixel (0, 0).
    EXPECT_EQ(Result::Ok, d.FillRect(-2, -2, 3, 3, 0xFFFFFFFF));
    EXPECT_EQ(0xFFFF, d.Pixels()[0]);
    EXPECT_EQ(0, d.Pixels()[1]);
    const Rect r{3, 3, 5, 5};
    // A rectangle pointer is clipped the same way: from (3, 3), only pixel 15 of the 4 x 4 surface
    // lies inside.
    EXPECT_EQ(Result::Ok, d.FillRect(&r, 0xFFFFFFFF));
    EXPECT_EQ(0xFFFF, d.Pixels()[15]);
    EXPECT_EQ(0, d.Pixels()[14]);
}

TEST(Surface16FillRect, MatchesTheReferenceWithAndWithoutPlane) {
    std::mt19937 rng(8);
    for (int round = 0; round < 600; ++round) {
        Surface16 d;
        MakeSurface(rng, d, round % 2 ? Kind::Alpha : Kind::Opaque, RandomIn(rng, 1, 70),
                    RandomIn(rng, 1, 10));
        // Positions and sizes reach past the edges and include zero sizes.
        const int32_t x = RandomIn(rng, -10, d.Width() + 2), y = RandomIn(rng, -5, d.Height());
        const int32_t w = RandomIn(rng, 0, 80), h = RandomIn(rng, 0, 12);
        const uint32_t colour = RandomColour(rng);
        Model want = Snapshot(d);
        ASSERT_EQ(RefFillRect(want, x, y, w, h, colour), d.FillRect(x, y, w, h, colour));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

// ---- DrawLine ----

TEST(Surface16DrawLine, AHorizontalLineIsTheSameInBothDirections) {
    Surface16 a, b;
    ASSERT_EQ(Result::Ok, a.Create(10, 10, false));
    ASSERT_EQ(Result::Ok, b.Create(10, 10, false));
    // Both calls draw columns 1 to 5 of row 5 white; the slope is 0, so the row below gets weight
    // 0 at every step.
    EXPECT_EQ(Result::Ok, a.DrawLine(5, 5, 1, 5, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, b.DrawLine(1, 5, 5, 5, 0xFFFFFFFF));
    ExpectSame(Snapshot(a), b);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(x >= 1 && x <= 5 ? 0xFFFF : 0, a.Pixels()[50 + x]) << x;
    EXPECT_EQ(0, a.Pixels()[60 + 3]); // the second pixel had weight 0
}

TEST(Surface16DrawLine, ASinglePointIsBlendedWithFullWeight) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, false));
    EXPECT_EQ(Result::Ok, d.DrawLine(2, 1, 2, 1, 0xFFFFFFFF));
    EXPECT_EQ(0xFFFF, d.Pixels()[6]);
    // A point outside the surface draws nothing yet answers Ok.
    EXPECT_EQ(Result::Ok, d.DrawLine(9, 9, 9, 9, 0xFFFFFFFF)); // outside: nothing
    EXPECT_EQ(Result::Ok, d.DrawLine(0, 0, 0, 0, 0xFFFFFFFF, 128));
    // A line alpha of 128 scales the point's full weight to 127.
    EXPECT_EQ(Surface16::BlendPixel(0, 0xFFFF, 127), d.Pixels()[0]);
}

TEST(Surface16DrawLine, SplitsTheWeightBetweenTwoPixels) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(8, 8, false));
    // From (0, 0) to (4, 1): gradient 65536 / 4 = 16384, so x = 1 has m = 0.25.
    EXPECT_EQ(Result::Ok, d.DrawLine(0, 0, 4, 1, 0xFFFFFFFF));
    EXPECT_EQ(Surface16::BlendPixel(0, 0xFFFF, 255 - 64), d.Pixels()[1]);
    EXPECT_EQ(Surface16::BlendPixel(0, 0xFFFF, 64), d.Pixels()[8 + 1]);
    // At x = 2, m is 32768 and f is 128, so the weights are 127 and 128.
    EXPECT_EQ(Surface16::BlendPixel(0, 0xFFFF, 255 - 128), d.Pixels()[2]);
    EXPECT_EQ(Surface16::BlendPixel(0, 0xFFFF, 128), d.Pixels()[8 + 2]);
    // The endpoint (4, 1) gets the full weight.
    EXPECT_EQ(0xFFFF, d.Pixels()[8 + 4]);
}

TEST(Surface16DrawLine, AFarReachingLineCostsOnlyItsVisiblePart) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(8, 8, false));
    // The endpoints lie billions of pixels off the surface, yet every visible column of row 3
    // comes out white.
    EXPECT_EQ(Result::Ok, d.DrawLine(-2000000000, 3, 2000000000, 3, 0xFFFFFFFF));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(0xFFFF, d.Pixels()[3 * 8 + x]) << x;
    // The gradient 65536 / 4e9 truncates to 0: column 5 gets weight 255, column 6 weight 0.
    ASSERT_EQ(Result::Ok, d.DrawLine(5, -2000000000, 6, 2000000000, 0xFF00FF00));
    for (int y = 0; y < 8; ++y) {
        // Column 5 is the green line at weight 255. Column 6 got weight 0 everywhere except row 3,
        // which is still white from the first line.
        EXPECT_EQ(0x07E0, d.Pixels()[y * 8 + 5]) << y;
        EXPECT_EQ(y == 3 ? 0xFFFF : 0, d.Pixels()[y * 8 + 6]) << y;
    }
}

TEST(Surface16DrawLine, MatchesTheReference) {
    std::mt19937 rng(9);
    for (int round = 0; round < 2000; ++round) {
        Surface16 d;
        MakeSurface(rng, d, Kind::Opaque, RandomIn(rng, 1, 40), RandomIn(rng, 1, 40));
        const int32_t x0 = RandomIn(rng, -20, 60), y0 = RandomIn(rng, -20, 60);
        // Every tenth round makes the line vertical and every seventh horizontal, so rounds that
        // are both draw a single point.
        const int32_t x1 = round % 10 == 0 ? x0 : RandomIn(rng, -20, 60);
        const int32_t y1 = round % 7 == 0 ? y0 : RandomIn(rng, -20, 60);
        const uint32_t colour = rng();
        // Odd rounds use alpha 255, the exact case; even rounds use a random alpha.
        const uint32_t alpha = round % 2 ? 255 : rng() % 256;
        Model want = Snapshot(d);
        ASSERT_EQ(RefDrawLine(want, x0, y0, x1, y1, colour, alpha),
                  d.DrawLine(x0, y0, x1, y1, colour, alpha));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

// ---- TiledBlit ----

TEST(Surface16TiledBlit, RepeatsFromThePhase) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(3, 1, false));
    s.Pixels()[0] = 1;
    s.Pixels()[1] = 2;
    s.Pixels()[2] = 3;
    ASSERT_EQ(Result::Ok, d.Create(8, 1, false));
    // Mode 2 repeats the tile both ways. The destination row starts at -1 and spans 8 columns, so
    // only columns 0 to 6 are drawn and column 7 keeps its 0.
    EXPECT_EQ(Result::Ok, d.TiledBlit(Rect{-1, 0, 8, 1}, &s, 0, 0, 3, 1, 2, 1, 0));
    // Phase 1 plus one column cut at the left: the row starts at tile column 2.
    const uint16_t want[] = {3, 1, 2, 3, 1, 2, 3, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(want[i], d.Pixels()[i]) << i;
}

TEST(Surface16TiledBlit, AOnePixelTileBecomesAFill) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(2, 2, true));
    s.Pixels()[3] = 0xFFFF;
    s.Plane()[3] = 128;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, true));
    // The tile is source pixel (1, 1), index 3: white with weight 128.
    EXPECT_EQ(Result::Ok, d.TiledBlit(Rect{0, 0, 4, 4}, &s, 1, 1, 1, 1, 2, 0, 0));
    // A fill with alpha 128 into transparent alpha: full strength and E = 128.
    EXPECT_EQ(128, d.Plane()[0]);
    EXPECT_EQ(Pack(0xF8 * 255 / 256, 0xFC * 255 / 256, 0xF8 * 255 / 256), d.Pixels()[0]);
}

struct TileCase {
    Kind source;
    int32_t mode;
};

class Surface16TiledBlitRandom : public ::testing::TestWithParam<TileCase> {};

TEST_P(Surface16TiledBlitRandom, MatchesTheReference) {
    const TileCase c = GetParam();
    // The seed depends on the source kind and the mode.
    std::mt19937 rng(400 + static_cast<int>(c.source) * 10 + c.mode);
    for (int round = 0; round < 300; ++round) {
        Surface16 s, d;
        const int32_t sw = RandomIn(rng, 1, 24), sh = RandomIn(rng, 1, 8);
        MakeSurface(rng, s, c.source, sw, sh);
        MakeSurface(rng, d, round % 2 ? Kind::Alpha : Kind::Opaque, RandomIn(rng, 1, 70),
                    RandomIn(rng, 1, 20));
        const int32_t tx = RandomIn(rng, 0, sw - 1), ty = RandomIn(rng, 0, sh - 1);
        // Every fifth round uses a 1 x 1 tile, which reaches the fill branch.
        const int32_t tw = round % 5 == 0 ? 1 : RandomIn(rng, 1, sw - tx);
        const int32_t th = round % 5 == 0 ? 1 : RandomIn(rng, 1, sh - ty);
        const Rect dest{RandomIn(rng, -20, d.Width()), RandomIn(rng, -10, d.Height()),
                        RandomIn(rng, 0, 90), RandomIn(rng, 0, 25)};
        const int32_t phaseX = RandomIn(rng, -30, 30), phaseY = RandomIn(rng, -30, 30);
        const bool clipped = round % 3 == 0;
        // Two rounds in three pass no clip. The reference then clips to the whole surface, and the
        // overload without a clip must match it.
        const Rect clip = clipped
                              ? Rect{RandomIn(rng, -5, d.Width()), RandomIn(rng, -5, d.Height()),
                                     RandomIn(rng, 0, 60), RandomIn(rng, 0, 20)}
                              : Rect{0, 0, d.Width(), d.Height()};
        Model want = Snapshot(d);
        const int expected =
            RefTiledBlit(want, dest, Snapshot(s), tx, ty, tw, th, c.mode, phaseX, phaseY, clip);
        const int got = clipped
                            ? d.TiledBlit(dest, &s, tx, ty, tw, th, c.mode, phaseX, phaseY, clip)
                            : d.TiledBlit(dest, &s, tx, ty, tw, th, c.mode, phaseX, phaseY);
        ASSERT_EQ(expected, got);
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

// Modes 0 and 1 repeat in one direction only; 2 and 4 repeat in both.
INSTANTIATE_TEST_SUITE_P(SourcesAndModes, Surface16TiledBlitRandom,
                         ::testing::Values(TileCase{Kind::Opaque, 0}, TileCase{Kind::Opaque, 1},
                                           TileCase{Kind::Opaque, 2}, TileCase{Kind::Alpha, 0},
                                           TileCase{Kind::Alpha, 1}, TileCase{Kind::Alpha, 2},
                                           TileCase{Kind::Alpha, 4}, TileCase{Kind::Paletted, 2},
                                           TileCase{Kind::Paletted, 0}));

// ---- CopyRegion, DrawRect, GetPixel ----

TEST(Surface16CopyRegion, OpaqueSourceBuildsAnOpaqueAlphaPlane) {
    Surface16 s, d;
    ASSERT_EQ(Result::Ok, s.Create(4, 4, false));
    for (int i = 0; i < 16; ++i)
        s.Pixels()[i] = static_cast<uint16_t>(i + 1);
    ASSERT_EQ(Result::Ok, d.Create(3, 3, true));
    // The 2 x 2 region at (1, 1) is copied to the destination's origin: d[0] is source (1, 1) = 6,
    // d[1] = 7, and d[3] is source (1, 2) = 10.
    EXPECT_EQ(Result::Ok, d.CopyRegion(&s, 1, 1, 2, 2));
    EXPECT_EQ(6, d.Pixels()[0]);
    EXPECT_EQ(7, d.Pixels()[1]);
    EXPECT_EQ(10, d.Pixels()[3]);
    // An opaque source marks copied pixels opaque, so Plane()[4], pixel (1, 1), is 255. Index 2
    // lies outside the 2 x 2 copy and stays 0.
    EXPECT_EQ(255, d.Plane()[4]);
    EXPECT_EQ(0, d.Plane()[2]);
    EXPECT_EQ(0, d.Pixels()[2]);
    EXPECT_EQ(Result::NothingToDo, d.CopyRegion(nullptr, 0, 0, 2, 2));
    // A negative width copies nothing but answers Ok.
    EXPECT_EQ(Result::Ok, d.CopyRegion(&s, 0, 0, -5, 2));
}

TEST(Surface16CopyRegion, MatchesTheReference) {
    std::mt19937 rng(10);
    for (int round = 0; round < 300; ++round) {
        // round % 3 gives Opaque, Alpha and Paletted in turn.
        const auto kind = static_cast<Kind>(round % 3);
        Surface16 s, d;
        const int32_t sw = RandomIn(rng, 1, 50), sh = RandomIn(rng, 1, 10);
        MakeSurface(rng, s, kind, sw, sh);
        MakeSurface(rng, d, round % 2 ? Kind::Alpha : Kind::Opaque, RandomIn(rng, 1, 40),
                    RandomIn(rng, 1, 10));
        const int32_t sx = RandomIn(rng, 0, sw - 1), sy = RandomIn(rng, 0, sh - 1);
        const int32_t w = RandomIn(rng, 0, sw - sx), h = RandomIn(rng, 0, sh - sy);
        Model want = Snapshot(d);
        const Model src = Snapshot(s);
        // The expected copy always lands at the destination's origin, cut to the destination's
        // size.
        for (int32_t j = 0; j < std::min(h, want.h); ++j)
            for (int32_t i = 0; i < std::min(w, want.w); ++i) {
                const uint16_t c = SourceColour(src, sx + i, sy + j);
                uint8_t* e = want.PlaneAt(i, j);
                // Alpha sources composite by their weight; opaque and paletted sources replace the
                // pixel and set its weight to 255.
                if (kind == Kind::Alpha) {
                    RefComposite(want.At(i, j), e, c,
                                 src.plane[static_cast<size_t>(sy + j) * src.w + sx + i]);
                } else {
                    want.At(i, j) = c;
                    if (e)
                        *e = 255;
                }
            }
        ASSERT_EQ(Result::Ok, d.CopyRegion(&s, sx, sy, w, h));
        ExpectSame(want, d);
        if (HasFatalFailure())
            return;
    }
}

TEST(Surface16DrawRect, DrawsEachBorderPixelOnce) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(10, 10, false));
    // A half-transparent colour shows a pixel drawn twice.
    EXPECT_EQ(Result::Ok, d.DrawRect(0, 0, 3, 3, 0x80FFFFFF));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The 3 x 3 border has eight pixels, and the centre (1, 1) stays 0.
            const bool border = x < 3 && y < 3 && !(x == 1 && y == 1);
            EXPECT_EQ(border ? 0x7BEF : 0, d.Pixels()[y * 10 + x]) << x << "," << y;
        }
}

TEST(Surface16DrawRect, NoLeftEdgeWhenItLiesOutside) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(10, 10, false));
    // From x = -1 the left edge falls in column -1 and is not drawn, while the right edge lies in
    // column 1.
    EXPECT_EQ(Result::Ok, d.DrawRect(-1, 0, 3, 3, 0xFFFFFFFF));
    EXPECT_EQ(0xFFFF, d.Pixels()[0]);  // top edge
    EXPECT_EQ(0, d.Pixels()[10]);      // no left edge in column 0
    EXPECT_EQ(0xFFFF, d.Pixels()[11]); // right edge, column 1
    EXPECT_EQ(0xFFFF, d.Pixels()[20]); // bottom edge
}

TEST(Surface16DrawRect, NothingWhenEmptyOrOutside) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, true));
    // A zero width and rectangles wholly right, left or above draw nothing, so the plane stays at
    // 0.
    EXPECT_EQ(Result::Ok, d.DrawRect(0, 0, 0, 3, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, d.DrawRect(4, 0, 3, 3, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, d.DrawRect(-5, 0, 3, 3, 0xFFFFFFFF));
    EXPECT_EQ(Result::Ok, d.DrawRect(0, -5, 3, 3, 0xFFFFFFFF));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, d.Plane()[i]);
}

TEST(Surface16DrawRect, ClipsAtTheRightAndBottom) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(4, 4, true));
    EXPECT_EQ(Result::Ok, d.DrawRect(1, 1, 10, 10, 0xFFFFFFFF));
    // The left edge (column 1, rows 2..2: never the corner rows) and the top row 1; the right
    // and bottom edges lie outside.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ((x == 1 && y == 2) || (y == 1 && x >= 1) ? 255 : 0, d.Plane()[y * 4 + x])
                << x << "," << y;
}

TEST(Surface16GetPixel, ReadsExpandedColourAndAlpha) {
    Surface16 d;
    ASSERT_EQ(Result::Ok, d.Create(2, 2, false));
    d.Pixels()[1] = 0x001F;
    EXPECT_EQ(0xFF0000F8u, d.GetPixel(1, 0));
    // Coordinates outside the surface read as opaque black.
    EXPECT_EQ(0xFF000000u, d.GetPixel(-1, 0));
    EXPECT_EQ(0xFF000000u, d.GetPixel(2, 0));
    EXPECT_EQ(0xFF000000u, d.GetPixel(0, 2));
    Surface16 a;
    ASSERT_EQ(Result::Ok, a.Create(1, 1, true));
    a.Pixels()[0] = 0xF800;
    a.Plane()[0] = 0x42;
    // With a plane, the pixel's weight becomes the alpha byte.
    EXPECT_EQ(0x42F80000u, a.GetPixel(0, 0));
    Surface16 mask;
    ASSERT_EQ(Result::Ok, mask.Create(1, 1, true, false));
    // A mask-only surface reads as opaque black.
    EXPECT_EQ(0xFF000000u, mask.GetPixel(0, 0));
}

// ---- Arbitrary arguments: every operation stays inside its buffers (checked by the sanitizer
// build) and answers with one of the result codes ----

int32_t EdgeValue(std::mt19937& rng, int32_t size) {
    // The values are the extremes of int32, values around 0, around the surface size, and plus or
    // minus 1000000. One call in three picks a small random value near the surface instead.
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    const int32_t values[] = {Min, Min + 1,  -1000000, -size - 1, -size,   -1,      0,
                              1,   size - 1, size,     size + 1,  1000000, Max - 1, Max};
    if (rng() % 3 == 0)
        return RandomIn(rng, -size - 2, size + 2);
    return values[rng() % (sizeof values / sizeof values[0])];
}

TEST(Surface16Robustness, ArbitraryArgumentsStayInsideTheBuffers) {
    std::mt19937 rng(13);
    const auto isCode = [](int code) {
        // Each answer must be one of four result codes; 0, -1 and -7 are also what the reference
        // functions above return.
        return code == 0 || code == -1 || code == -2 || code == -7;
    };
    for (int round = 0; round < 3000; ++round) {
        Surface16 d, s;
        // Both surfaces are of a random kind, paletted and mask-only included, so refusals are
        // exercised as well.
        MakeSurface(rng, d, static_cast<Kind>(rng() % 4), RandomIn(rng, 1, 20),
                    RandomIn(rng, 1, 20));
        MakeSurface(rng, s, static_cast<Kind>(rng() % 4), RandomIn(rng, 1, 20),
                    RandomIn(rng, 1, 20));
        const int32_t n = 20;
        const auto v = [&] { return EdgeValue(rng, n); };
        const Rect r1{v(), v(), v(), v()};
        const Rect r2{v(), v(), v(), v()};
        int code = 0;
        // There are twelve call forms, one per round, and the default case also reads a pixel at
        // arbitrary coordinates.
        switch (rng() % 12) {
        case 0:
            code = d.FillRect(v(), v(), v(), v(), rng());
            break;
        case 1:
            code = d.Blit(v(), v(), &s, v(), v(), v(), v(),
                          rng() % 2 ? Blend::Alpha : Blend::AlphaTest);
            break;
        case 2:
            code = d.Blit(v(), v(), &s, &r1);
            break;
        case 3:
            code = d.BlitClipped(v(), v(), &s, v(), v(), v(), v(), r1);
            break;
        case 4:
            code = d.BlitSilhouette(v(), v(), &s, rng(), rng() % 4);
            break;
        case 5:
            code = d.DrawLine(v(), v(), v(), v(), rng(), rng() % 256);
            break;
        case 6:
            code =
                d.TiledBlit(r1, &s, v(), v(), v(), v(), static_cast<int32_t>(rng() % 4), v(), v());
            break;
        case 7:
            code = d.TiledBlit(r1, &s, v(), v(), v(), v(), static_cast<int32_t>(rng() % 4), v(),
                               v(), r2);
            break;
        case 8:
            code = d.BlitOpacity(v(), v(), &s, v(), v(), v(), v(), rng() % 300, rng() % 4);
            break;
        case 9:
            code = d.BlitOpacity(v(), v(), &s, &r1, rng() % 256, rng() % 4);
            break;
        case 10:
            code = d.CopyRegion(&s, v(), v(), v(), v());
            break;
        default:
            code = d.DrawRect(v(), v(), v(), v(), rng());
            (void)d.GetPixel(v(), v());
            break;
        }
        ASSERT_TRUE(isCode(code)) << code;
    }
}

// Clip rectangles that reach to the end of the coordinate range ("everything to the right of x")
// must still cut to their overlap: the edge sums do not fit 32 bits.
TEST(Rect, FarReachingRectanglesIntersectAndContainWithoutOverflow) {
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    struct Case {
        Rect r, other, expected;
        bool overlap;
    };
    // In the first case 10 + max overflows 32 bits, yet the overlap with 0..100 is 10 to 100,
    // width 90. {low, low, big, big} ends at low + big = -1 and misses 0..8, and {big - 1, 0, big,
    // 4} starts past 8.
    const Case cases[] = {
        {{10, 0, big, 20}, {0, 0, 100, 100}, {10, 0, 90, 20}, true},
        {{0, 0, 100, 100}, {10, 5, big, big}, {10, 5, 90, 95}, true},
        {{low, low, big, big}, {0, 0, 8, 8}, {}, false},
        {{-5, -5, big, big}, {0, 0, 8, 8}, {0, 0, 8, 8}, true},
        {{big - 1, 0, big, 4}, {0, 0, 8, 8}, {}, false},
    };
    for (const Case& c : cases) {
        Rect r = c.r;
        EXPECT_EQ(c.overlap, r.Intersect(c.other)) << c.r.x << "," << c.r.y;
        // A failed intersection leaves the rectangle equal to a default Rect.
        EXPECT_EQ(c.expected, r) << c.r.x << "," << c.r.y;
    }
    const Rect wide{10, 10, big, big};
    // Contains measures from x = 10, so 2000000000 is inside even though 10 + max does not fit in
    // 32 bits; 9 lies left of the rectangle.
    EXPECT_TRUE(wide.Contains(2000000000, 2000000000));
    EXPECT_FALSE(wide.Contains(9, 20));
}

} // namespace
