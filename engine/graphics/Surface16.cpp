/*
 * Surface16 keeps a picture in one of three forms: RGB565 pixels with an optional byte-per-pixel
 * alpha plane, an alpha plane alone, or a 256-entry palette (held in the pixel buffer) with an
 * index plane. Memory is either owned through ownedPixels and ownedPlane or wrapped from a caller,
 * and pixels and plane point at whichever is in use. The blits clip each request in 64-bit Area
 * values, first to this surface, then to the source, then to the limit set by SetLimit. Only then
 * do they hand whole rows to the PixelRows kernels or to the per-pixel BlendPixel and
 * CompositePixel rules. Paletted surfaces serve only as sources: drawing into one returns
 * PalettedDestination.
 */
#include "engine/graphics/Surface16.h"

#include "engine/core/Allocate.h"
#include "engine/graphics/PixelRows.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace Graphics {

using namespace SurfaceResult;

// Takes over other's buffers and size, and leaves other as an empty opaque surface with null
// pointers, so no buffer is owned twice.
Surface16::Surface16(Surface16&& other) noexcept
    : width(std::exchange(other.width, 0)), height(std::exchange(other.height, 0)),
      format(std::exchange(other.format, SurfaceFormat::Opaque)),
      paletteSize(std::exchange(other.paletteSize, 0)), ownedPixels(std::move(other.ownedPixels)),
      ownedPlane(std::move(other.ownedPlane)), pixels(std::exchange(other.pixels, nullptr)),
      plane(std::exchange(other.plane, nullptr)) {}

Surface16& Surface16::operator=(Surface16&& other) noexcept {
    // Moving a surface onto itself is skipped. Otherwise the fields are taken over as in the move
    // constructor, and this surface's old owned buffers are freed by the unique_ptr assignments.
    if (this != &other) {
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        format = std::exchange(other.format, SurfaceFormat::Opaque);
        paletteSize = std::exchange(other.paletteSize, 0);
        ownedPixels = std::move(other.ownedPixels);
        ownedPlane = std::move(other.ownedPlane);
        pixels = std::exchange(other.pixels, nullptr);
        plane = std::exchange(other.plane, nullptr);
    }
    return *this;
}

// Frees only owned buffers: a wrapped buffer is merely forgotten and stays the caller's. The
// drawing limit is dropped too, so a later SetLimit is cut against the new size.
void Surface16::Reset() {
    width = 0;
    height = 0;
    limit = {};
    limited = false;
    format = SurfaceFormat::Opaque;
    paletteSize = 0;
    ownedPixels.reset();
    ownedPlane.reset();
    pixels = nullptr;
    plane = nullptr;
}

int Surface16::Create(int32_t w, int32_t h, bool withAlpha, bool withPixels) {
    // Resetting first means every failure below returns with an empty surface, never the previous
    // picture.
    Reset();
    // Negative sizes are reported as OutOfMemory too. The product is formed in 64 bits before the
    // MaxPixels test: 70000 x 70000 is 4.9 billion, which would wrap in 32 bits.
    if (w < 0 || h < 0 || int64_t{w} * h > MaxPixels)
        return OutOfMemory;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::unique_ptr<uint16_t[]> newPixels;
    std::unique_ptr<uint8_t[]> newPlane;
    // The new buffers are held locally and stored only once both allocations have succeeded. If
    // the alpha plane fails, the pixels already allocated are freed when newPixels goes out of
    // scope.
    if (withPixels && !(newPixels = TryAllocate<uint16_t>(count)))
        return OutOfMemory;
    if (withAlpha && !(newPlane = TryAllocate<uint8_t>(count)))
        return OutOfMemory;
    width = w;
    height = h;
    // Without alpha the format is Opaque, even when withPixels is false and no buffer exists.
    // Alpha without pixels is AlphaOnly, which the blits turn away as a source because it has no
    // Pixels().
    format = !withAlpha   ? SurfaceFormat::Opaque
             : withPixels ? SurfaceFormat::WithAlpha
                          : SurfaceFormat::AlphaOnly;
    ownedPixels = std::move(newPixels);
    ownedPlane = std::move(newPlane);
    pixels = ownedPixels.get();
    plane = ownedPlane.get();
    return Ok;
}

int Surface16::Create(int32_t w, int32_t h, SurfaceFormat kind) {
    assert(kind != SurfaceFormat::Paletted);
    // Opaque maps to pixels only, WithAlpha to both buffers, and AlphaOnly to the plane only.
    return Create(w, h, kind != SurfaceFormat::Opaque, kind != SurfaceFormat::AlphaOnly);
}

int Surface16::CreatePaletted(int32_t w, int32_t h, int32_t colours) {
    Reset();
    // More than 256 colours cannot be indexed by a byte and is reported as NothingToDo; this is
    // tested before the size and sign checks.
    if (colours > 256)
        return NothingToDo;
    if (w < 0 || h < 0 || colours < 0 || int64_t{w} * h > MaxPixels)
        return OutOfMemory;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The palette always has room for every index a plane can hold (the entries past colours
    // stay 0), so an index beyond the palette of a damaged picture never reads outside it.
    std::unique_ptr<uint16_t[]> palette = TryAllocate<uint16_t>(256);
    if (!palette)
        return OutOfMemory;
    std::unique_ptr<uint8_t[]> indices = TryAllocateForOverwrite<uint8_t>(count);
    if (!indices)
        return OutOfMemory;
    width = w;
    height = h;
    format = SurfaceFormat::Paletted;
    // paletteSize is 16 bits wide because the full count of 256 does not fit a byte.
    paletteSize = static_cast<uint16_t>(colours);
    // In paletted form the pixel buffer holds the palette and the plane holds one index per pixel,
    // the way GetPixel and the blits read them.
    ownedPixels = std::move(palette);
    ownedPlane = std::move(indices);
    pixels = ownedPixels.get();
    plane = ownedPlane.get();
    return Ok;
}

void Surface16::Wrap(uint16_t* buffer, int32_t w, int32_t h, uint8_t* alphaPlane) {
    // The buffers stay the caller's and are neither checked nor copied. The caller must keep them
    // alive, and large enough for w x h values, while the surface uses them.
    Reset();
    width = w;
    height = h;
    pixels = buffer;
    plane = alphaPlane;
    format = alphaPlane != nullptr ? SurfaceFormat::WithAlpha : SurfaceFormat::Opaque;
}

namespace {

// A blit area during clipping; 64-bit so that no sum of caller values can overflow.
struct Area {
    // x and y are the destination corner, sx and sy the source corner, and w and h the size shared
    // by both.
    int64_t x, y, sx, sy, w, h;
};

// Cuts r to its overlap with (ox, oy, ow, oh) like Rect::Intersect, in 64 bits. False when
// nothing is left (touching edges are no overlap).
bool Overlap(Area& r, int64_t ox, int64_t oy, int64_t ow, int64_t oh) {
    // Example: r.x = -5, r.w = 10 against ox = 0, ow = 100 keeps x = 0, w = 5. Only x, y, w and h
    // move; callers that need the source to follow adjust sx and sy themselves.
    if (!(r.x < ox + ow && ox < r.x + r.w && r.y < oy + oh && oy < r.y + r.h))
        return false;
    const int64_t left = std::max(r.x, ox);
    const int64_t top = std::max(r.y, oy);
    const int64_t right = std::min(r.x + r.w, ox + ow);
    const int64_t bottom = std::min(r.y + r.h, oy + oh);
    r.x = left;
    r.y = top;
    r.w = right - left;
    r.h = bottom - top;
    return true;
}

// The blit clipping against a destination of dw x dh, following the mirror/flip flags. False
// when the blit lies wholly outside. A mirrored blit cut at the right edge starts its source at
// the amount cut off (not sx plus it): the programs only mirror whole pictures, where the two
// agree, and the rule is kept as the programs have it.
bool ClipToDestination(Area& r, int64_t dw, int64_t dh, uint32_t flags) {
    const bool mirrored = (flags & Surface16::MirrorHorizontal) != 0;
    const bool flipped = (flags & Surface16::FlipVertical) != 0;
    // An x equal to dw is not rejected here. It leaves w = 0 below, which the blits report as
    // NothingToDo rather than Ok.
    if (r.x > dw || r.y > dh || r.x + r.w < 0 || r.y + r.h < 0)
        return false;
    if (r.x < 0) {
        // A mirrored blit reads its source backwards, so the columns cut on the left are the
        // source's last ones and sx stays. Unmirrored, x = -3 moves sx on by 3 and shortens w by
        // 3.
        if (!mirrored)
            r.sx -= r.x;
        r.w += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        // The same rule holds for rows: a flipped blit's top rows come from the end of the source.
        if (!flipped)
            r.sy -= r.y;
        r.h += r.y;
        r.y = 0;
    }
    if (r.x + r.w > dw) {
        // Example: dw = 100, x = 90, w = 20 leaves w = 10, and a mirrored blit starts its source
        // at 10.
        if (mirrored)
            r.sx = r.x + r.w - dw;
        r.w = dw - r.x;
    }
    if (r.y + r.h > dh) {
        if (flipped)
            r.sy = r.y + r.h - dh;
        r.h = dh - r.y;
    }
    return true;
}

// Cuts the source region to the source's bounds, moving the destination with it (a mirrored or
// flipped blit loses the opposite destination edge). Valid regions pass unchanged; this only
// keeps damaged requests from reading outside the source. False when nothing is left.
bool ClipToSource(Area& r, int64_t sw, int64_t sh, uint32_t flags) {
    const bool mirrored = (flags & Surface16::MirrorHorizontal) != 0;
    const bool flipped = (flags & Surface16::FlipVertical) != 0;
    // A source starting at sx = -2 with w = 10 keeps 8 columns. Unmirrored, they land 2 pixels
    // further right; mirrored, the destination keeps its left edge and loses its right one.
    if (r.sx < 0) {
        r.w += r.sx;
        if (!mirrored)
            r.x -= r.sx;
        r.sx = 0;
    }
    if (r.sx + r.w > sw) {
        const int64_t cut = r.sx + r.w - sw;
        r.w -= cut;
        // Mirrored, the source's right end lands at the destination's left, so the destination
        // start moves right by the cut.
        if (mirrored)
            r.x += cut;
    }
    if (r.sy < 0) {
        r.h += r.sy;
        if (!flipped)
            r.y -= r.sy;
        r.sy = 0;
    }
    if (r.sy + r.h > sh) {
        const int64_t cut = r.sy + r.h - sh;
        r.h -= cut;
        if (flipped)
            r.y += cut;
    }
    // A source region wholly outside the source leaves w or h at or below 0 by this point, so this
    // one test catches it.
    return r.w > 0 && r.h > 0;
}

// Writes n palette colours right to left, starting at d and going down.
void PaletteRowMirrored(uint16_t* d, const uint8_t* index, const uint16_t* palette, int32_t n) {
    // Callers pass d at the rightmost destination pixel, d + n - 1, so source column 0 lands there
    // and the row is written leftwards. The other mirrored helpers below work the same way.
    for (int32_t i = 0; i < n; ++i)
        *(d - i) = palette[index[i]];
}

void CopyRowMirrored(uint16_t* d, const uint16_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        *(d - i) = s[i];
}

void BlendRowMirrored(uint16_t* d, const uint16_t* s, const uint8_t* a, int32_t n, uint32_t g) {
    for (int32_t i = 0; i < n; ++i) {
        // A full g uses the weight as it is: (255 * 255) >> 8 is 254, so scaling would leave fully
        // opaque pixels slightly see-through.
        const uint32_t weight = g == 255 ? a[i] : (g * a[i]) >> 8;
        *(d - i) = Surface16::BlendPixel(*(d - i), s[i], weight);
    }
}

void SilhouetteRowMirrored(uint16_t* d, const uint8_t* mask, int32_t n, uint16_t p) {
    for (int32_t i = 0; i < n; ++i)
        *(d - i) = Surface16::BlendPixel(*(d - i), p, mask[i]);
}

int32_t PositiveModulo(int64_t value, int32_t modulus) {
    // C++ remainders keep the sign of the dividend, so -3 % 4 is -3, which is moved to 1 here. The
    // modulus must be positive.
    const int64_t m = value % modulus;
    return static_cast<int32_t>(m < 0 ? m + modulus : m);
}

// Cuts a blit area that already lies inside the surface to the drawing limit, keeping each
// remaining pixel's source where it was: a mirrored or flipped blit reads its source backwards,
// so a cut on one side moves the source start by what the other side lost. False when nothing
// is left.
bool LimitArea(Area& r, const Rect& limit, uint32_t flags) {
    const int64_t left = std::max<int64_t>(r.x, limit.x);
    const int64_t top = std::max<int64_t>(r.y, limit.y);
    const int64_t right = std::min<int64_t>(r.x + r.w, int64_t{limit.x} + limit.width);
    const int64_t bottom = std::min<int64_t>(r.y + r.h, int64_t{limit.y} + limit.height);
    if (left >= right || top >= bottom)
        return false;
    // Example: r spans x 10..30 and the limit spans 12..25. Unmirrored, sx grows by the 2 columns
    // lost on the left. Mirrored, the destination's right end holds the first source columns, so
    // sx grows by the 5 lost on the right.
    r.sx += (flags & Surface16::MirrorHorizontal) != 0 ? r.x + r.w - right : left - r.x;
    r.sy += (flags & Surface16::FlipVertical) != 0 ? r.y + r.h - bottom : top - r.y;
    r.x = left;
    r.y = top;
    r.w = right - left;
    r.h = bottom - top;
    return true;
}

} // namespace

void Surface16::SetLimit(const Rect* rect) {
    limited = false;
    limit = {};
    if (rect == nullptr)
        return;
    // The limit is cut to the surface's current size, so it must be set after Create or Wrap. A
    // limit wholly outside becomes an empty rectangle with limited still true, and drawing then
    // changes nothing.
    limit = *rect;
    limit.Intersect(0, 0, width, height);
    limited = true;
}

int Surface16::Clear() {
    if (IsPaletted())
        return PalettedDestination;
    if (limited) {
        // Only the limit's rows are zeroed, and the limit already lies inside the surface. Zero is
        // black in the pixels and weight 0 in the plane.
        for (int32_t row = limit.y; row < limit.y + limit.height; ++row) {
            if (Pixels())
                std::memset(PixelRow(row) + limit.x, 0,
                            static_cast<size_t>(limit.width) * sizeof(uint16_t));
            if (Plane())
                std::memset(PlaneRow(row) + limit.x, 0, static_cast<size_t>(limit.width));
        }
        return Ok;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (uint16_t* p = Pixels())
        std::memset(p, 0, count * sizeof(uint16_t));
    if (uint8_t* e = Plane())
        std::memset(e, 0, count);
    return Ok;
}

int Surface16::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    if (IsPaletted())
        return PalettedDestination;
    // A zero size is no work and returns Ok before pixels are even looked for.
    if (w == 0 || h == 0)
        return Ok;
    Area r{x, y, 0, 0, w, h};
    if (!Overlap(r, 0, 0, width, height))
        return Ok;
    // The pixel test comes after clipping, so a fill off the surface reports Ok even without a
    // buffer.
    if (!Pixels())
        return NothingToDo;
    FillClipped(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), static_cast<int32_t>(r.w),
                static_cast<int32_t>(r.h), ColorToPixel(colour), ColorAlpha(colour));
    return Ok;
}

int Surface16::FillRect(const Rect* rect, uint32_t colour) {
    // A null rectangle fills the whole surface.
    if (!rect)
        return FillRect(0, 0, width, height, colour);
    return FillRect(rect->x, rect->y, rect->width, rect->height, colour);
}

void Surface16::FillClipped(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t pixel,
                            uint32_t alpha) {
    // Expects an area already inside the surface and a pixel buffer. Alpha 0 changes nothing, so
    // even the alpha plane is left alone.
    if (alpha == 0)
        return;
    if (limited) {
        Rect cut{x, y, w, h};
        if (!cut.Intersect(limit))
            return;
        x = cut.x;
        y = cut.y;
        w = cut.width;
        h = cut.height;
    }
    for (int32_t row = y; row < y + h; ++row) {
        uint16_t* d = PixelRow(row) + x;
        uint8_t* e = HasAlpha() ? PlaneRow(row) + x : nullptr;
        // Opaque fills overwrite the colour and set the plane to 255. Partial fills, which can
        // only have weights 1..254 here, composite into the plane with FillComposite or, without a
        // plane, blend with FillBlend.
        if (alpha == 255) {
            PixelRows::Fill(d, w, pixel);
            if (e)
                std::memset(e, 255, static_cast<size_t>(w));
        } else if (e) {
            PixelRows::FillComposite(d, e, w, pixel, alpha);
        } else {
            PixelRows::FillBlend(d, w, pixel, alpha);
        }
    }
}

int Surface16::Blit(int32_t x, int32_t y, const Surface16* source, int32_t sx, int32_t sy,
                    int32_t w, int32_t h, Blend mode) {
    // The arguments are widened so that x + w and sx + w cannot overflow while clipping.
    return BlitWide(x, y, source, sx, sy, w, h, mode);
}

int Surface16::BlitWide(int64_t x, int64_t y, const Surface16* source, int64_t sx, int64_t sy,
                        int64_t w, int64_t h, Blend mode) {
    if (IsPaletted())
        return PalettedDestination;
    Area r{x, y, sx, sy, w, h};
    // The flags are 0, so this blit never mirrors. A blit wholly outside returns Ok before the
    // source is looked at, even a null one.
    if (!ClipToDestination(r, width, height, 0))
        return Ok;
    if (r.w <= 0 || r.h <= 0 || !source || !source->Pixels() || !Pixels())
        return NothingToDo;
    if (!ClipToSource(r, source->width, source->height, 0))
        return NothingToDo;
    // The limit comes last, so LimitArea sees an area already inside both surfaces, and the 32-bit
    // casts below fit.
    if (limited && !LimitArea(r, limit, 0))
        return Ok;
    BlitRegion(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), *source,
               static_cast<int32_t>(r.sx), static_cast<int32_t>(r.sy), static_cast<int32_t>(r.w),
               static_cast<int32_t>(r.h), mode);
    return Ok;
}

int Surface16::Blit(int32_t x, int32_t y, const Surface16* source, const Rect* sourceRect,
                    Blend mode) {
    if (!source)
        return NothingToDo;
    // A null rectangle blits the whole source.
    if (!sourceRect)
        return Blit(x, y, source, 0, 0, source->width, source->height, mode);
    return Blit(x, y, source, sourceRect->x, sourceRect->y, sourceRect->width, sourceRect->height,
                mode);
}

void Surface16::BlitRegion(int32_t x, int32_t y, const Surface16& source, int32_t sx, int32_t sy,
                           int32_t w, int32_t h, Blend mode) {
    // Whole rows of equally wide opaque pictures are one block in memory. Copies move rather
    // than copy, so that a surface blitted onto itself stays defined.
    if (source.format == SurfaceFormat::Opaque && w == width && w == source.width) {
        // A w equal to both widths forces x = 0 and sx = 0 after clipping, so the rows from y and
        // from sy are each contiguous. For example, two 320-wide pictures copy h rows as one
        // memmove of 320 * h pixels.
        std::memmove(PixelRow(y), source.PixelRow(sy),
                     static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint16_t));
        return;
    }
    // Otherwise each row picks its kernel from the source's form: palette lookup, plain copy, a
    // hard cut at weights above 128 for AlphaTest, or a full alpha blend. An AlphaOnly source
    // never gets here, because the caller requires Pixels().
    for (int32_t row = 0; row < h; ++row) {
        uint16_t* d = PixelRow(y + row) + x;
        const int32_t from = sy + row;
        if (source.IsPaletted())
            PixelRows::Palette(d, source.PlaneRow(from) + sx, source.Palette(), w);
        else if (!source.HasAlpha())
            std::memmove(d, source.PixelRow(from) + sx, static_cast<size_t>(w) * sizeof(uint16_t));
        else if (mode == Blend::AlphaTest)
            PixelRows::AlphaTest(d, source.PixelRow(from) + sx, source.PlaneRow(from) + sx, w);
        else
            PixelRows::Blend(d, source.PixelRow(from) + sx, source.PlaneRow(from) + sx, w);
    }
}

int Surface16::BlitClipped(int32_t x, int32_t y, const Surface16* source, int32_t sx, int32_t sy,
                           int32_t w, int32_t h, const Rect& clip) {
    Area r{x, y, 0, 0, w, h};
    // The destination is cut to clip first, and the source corner follows the cut: x = 5 with
    // clip.x = 8 starts 3 columns further into the source. A blit missing clip reports
    // NothingToDo.
    if (!Overlap(r, clip.x, clip.y, clip.width, clip.height))
        return NothingToDo;
    return BlitWide(r.x, r.y, source, sx + (r.x - x), sy + (r.y - y), r.w, r.h, Blend::Alpha);
}

int Surface16::BlitSilhouette(int32_t x, int32_t y, const Surface16* source, uint32_t colour,
                              uint32_t flags) {
    if (!source)
        return NothingToDo;
    // The source is checked before the destination's form. A source without an alpha plane draws
    // nothing and reports Ok, even into a paletted surface.
    if (!source->HasAlpha() || !source->Plane())
        return Ok;
    if (IsPaletted())
        return PalettedDestination;
    // The whole source is drawn. Only its alpha plane is read, as weights for the single colour,
    // so an AlphaOnly source serves.
    Area r{x, y, 0, 0, source->width, source->height};
    if (!ClipToDestination(r, width, height, flags))
        return Ok;
    if (r.w <= 0 || r.h <= 0 || !Pixels())
        return NothingToDo;
    if (!ClipToSource(r, source->width, source->height, flags))
        return NothingToDo;
    if (limited && !LimitArea(r, limit, flags))
        return Ok;
    const uint16_t p = ColorToPixel(colour);
    const bool mirrored = (flags & MirrorHorizontal) != 0;
    const bool flipped = (flags & FlipVertical) != 0;
    const auto w = static_cast<int32_t>(r.w);
    const auto h = static_cast<int32_t>(r.h);
    for (int32_t row = 0; row < h; ++row) {
        // Flipped, the destination rows are filled from the bottom up while the source rows still
        // run downwards.
        const int64_t dy = flipped ? r.y + h - 1 - row : r.y + row;
        uint16_t* d = PixelRow(static_cast<int32_t>(dy)) + r.x;
        const uint8_t* mask = source->PlaneRow(static_cast<int32_t>(r.sy + row)) + r.sx;
        // Mirrored rows start at the rightmost destination pixel and run left.
        if (mirrored)
            SilhouetteRowMirrored(d + w - 1, mask, w, p);
        else
            PixelRows::Silhouette(d, mask, w, p);
    }
    return Ok;
}

void Surface16::BlendPoint(int32_t x, int32_t y, uint16_t pixel, uint32_t a) {
    // Each point is tested against the surface and the limit, so DrawLine can plot end points and
    // limited pairs without clipping them first.
    if (x < 0 || y < 0 || x >= width || y >= height || (limited && !limit.Contains(x, y)))
        return;
    uint16_t& d = PixelRow(y)[x];
    d = BlendPixel(d, pixel, a);
}

int Surface16::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour,
                        uint32_t alpha) {
    if (IsPaletted())
        return PalettedDestination;
    if (!Pixels())
        return NothingToDo;
    const uint16_t p = ColorToPixel(colour);
    // Every weight goes through the blend loop's global alpha.
    const auto scaled = [alpha](uint32_t a) { return alpha == 255 ? a : (alpha * a) >> 8; };
    // Equal end points draw one point. Every other line has a major extent of at least 1, so the
    // division below never divides by 0.
    if (x0 == x1 && y0 == y1) {
        BlendPoint(x0, y0, p, scaled(255));
        return Ok;
    }
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    // The programs compare the extents in floating point; for integer end points an integer
    // comparison decides the same way.
    const bool xMajor = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
    // Major and minor coordinates of the two end points, major increasing.
    int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    // Ordering by the major coordinate lets one loop walk upwards. A diagonal, with equal extents,
    // counts as y-major.
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    // gradient is the minor step per major step in 16.16 fixed point: from (0, 0) to (10, 3) it is
    // 3 * 65536 / 10 = 19660.
    const int64_t gradient = ((b1 - b0) * 65536) / (a1 - a0);
    const auto plot = [&](int64_t major, int64_t minor, uint32_t a) {
        if (xMajor)
            BlendPoint(static_cast<int32_t>(major), static_cast<int32_t>(minor), p, a);
        else
            BlendPoint(static_cast<int32_t>(minor), static_cast<int32_t>(major), p, a);
    };
    // The end points are plotted at full weight, and the loop covers only the pixels between them.
    plot(a0, b0, scaled(255));
    plot(a1, b1, scaled(255));
    const int64_t majorSize = xMajor ? width : height;
    const int64_t minorSize = xMajor ? height : width;
    // Only the major coordinates inside the surface are walked, so a line reaching far outside
    // costs no more than its visible part. Both pixels of a pair lie inside whenever the pair is
    // drawn: the second one is a step further along the minor axis.
    const int64_t first = std::max<int64_t>(a0 + 1, 0);
    const int64_t last = std::min<int64_t>(a1 - 1, majorSize - 1);
    // m starts at the first walked major coordinate. The part before coordinate 0 is skipped by
    // one multiplication rather than by stepping.
    int64_t m = b0 * 65536 + (first - a0) * gradient;
    for (int64_t major = first; major <= last; ++major, m += gradient) {
        const int64_t minor = m >> 16;
        // minor must leave room for its neighbour b + 1, so a pair touching the last row or column
        // is skipped whole.
        if (minor < 0 || minor >= minorSize - 1)
            continue;
        // f is the fraction below the minor coordinate. At major 1 of the example, m = 19660, so
        // minor 0 gets weight 255 - 76 = 179 and minor 1 gets 76.
        const auto f = static_cast<uint32_t>((m >> 8) & 0xFF);
        const auto a = static_cast<int32_t>(major);
        const auto b = static_cast<int32_t>(minor);
        // With a limit, each pixel of the pair goes through BlendPoint's test. Without one, both
        // pixels are known to be inside and are blended directly.
        if (limited) {
            BlendPoint(xMajor ? a : b, xMajor ? b : a, p, scaled(255 - f));
            BlendPoint(xMajor ? a : b + 1, xMajor ? b + 1 : a, p, scaled(f));
            continue;
        }
        uint16_t* near = xMajor ? PixelRow(b) + a : PixelRow(a) + b;
        // The far pixel is one row down for x-major lines and the next pixel in the row for
        // y-major ones.
        uint16_t* far = xMajor ? PixelRow(b + 1) + a : near + 1;
        *near = BlendPixel(*near, p, scaled(255 - f));
        *far = BlendPixel(*far, p, scaled(f));
    }
    return Ok;
}

int Surface16::TiledBlit(const Rect& dest, const Surface16* source, int32_t tx, int32_t ty,
                         int32_t tw, int32_t th, int32_t mode, int32_t phaseX, int32_t phaseY) {
    // The clip defaults to the whole surface.
    return TiledBlit(dest, source, tx, ty, tw, th, mode, phaseX, phaseY, Rect{0, 0, width, height});
}

int Surface16::TiledBlit(const Rect& dest, const Surface16* source, int32_t tx, int32_t ty,
                         int32_t tw, int32_t th, int32_t mode, int32_t phaseX, int32_t phaseY,
                         const Rect& clip) {
    if (IsPaletted())
        return PalettedDestination;
    if (!source || !source->Pixels() || !Pixels())
        return NothingToDo;
    // The tile is cut to the source's size here, and its corner must lie inside the source.
    tw = std::min(tw, source->width);
    th = std::min(th, source->height);
    // A tile reaching past the source is cut to it (only damaged data asks for that).
    if (tx < 0 || ty < 0 || tx >= source->width || ty >= source->height)
        return NothingToDo;
    tw = std::min(tw, source->width - tx);
    th = std::min(th, source->height - ty);
    if (tw <= 0 || th <= 0)
        return NothingToDo;
    Area box{dest.x, dest.y, 0, 0, dest.width, dest.height};
    // The destination is cut to the surface, the clip and the limit in turn, all in 64 bits.
    if (!Overlap(box, 0, 0, width, height) ||
        !Overlap(box, clip.x, clip.y, clip.width, clip.height) ||
        (limited && !Overlap(box, limit.x, limit.y, limit.width, limit.height)))
        return Ok;
    // Inside the surface now, so every field fits 32 bits again.
    const Rect r{static_cast<int32_t>(box.x), static_cast<int32_t>(box.y),
                 static_cast<int32_t>(box.w), static_cast<int32_t>(box.h)};
    // px and py are the tile column and row at the first visible pixel, so a cut-off rectangle
    // keeps the pattern aligned. For example, dest.x = -5 with tw = 4 and phaseX = 0 starts at
    // column 1.
    const int32_t px = PositiveModulo(int64_t{phaseX} + r.x - dest.x, tw);
    const int32_t py = PositiveModulo(int64_t{phaseY} + r.y - dest.y, th);
    int32_t w = r.width;
    int32_t h = r.height;
    // TileAcross repeats only sideways, drawing at most the rows left in the tile from py;
    // TileDown repeats only downwards; other modes repeat both ways.
    if (mode == TileAcross)
        h = std::min(h, th - py);
    else if (mode == TileDown)
        w = std::min(w, tw - px);
    else if (tw == 1 && th == 1) {
        // A 1 x 1 tile becomes a plain fill with its colour, looked up in the palette if needed,
        // and its alpha.
        const uint16_t pixel = source->IsPaletted() ? source->Palette()[source->PlaneRow(ty)[tx]]
                                                    : source->PixelRow(ty)[tx];
        const uint32_t alpha = source->HasAlpha() ? source->PlaneRow(ty)[tx] : 255;
        FillClipped(r.x, r.y, w, h, pixel, alpha);
        return Ok;
    }
    // A narrow tile with alpha repeated across a wide rectangle would cost one short blend per
    // repetition (a 1-pixel-wide face gradient: one call per pixel). Its row is laid out in a
    // strip of whole repetitions instead, starting at the right phase, and blended a strip at a
    // time: the same weights on the same pixels, in far fewer and longer runs.
    constexpr int32_t StripPixels = 256;
    const bool strips =
        !source->IsPaletted() && source->HasAlpha() && tw < StripPixels / 4 && w > tw;
    // The strip holds only whole repetitions: tw = 3 gives 85 * 3 = 255 pixels.
    const int32_t stripLength = strips ? StripPixels / tw * tw : 0;
    uint16_t stripPixels[StripPixels];
    uint8_t stripPlane[StripPixels];
    int32_t tileRow = py;
    for (int32_t row = 0; row < h; ++row) {
        uint16_t* d = PixelRow(r.y + row) + r.x;
        // The tile's row in the source: colours (or nothing in palette mode), alpha or indices.
        const int32_t from = ty + tileRow;
        const uint16_t* tilePixels = source->IsPaletted() ? nullptr : source->PixelRow(from) + tx;
        // The plane holds alpha for a colour tile and indices for a paletted one. It is null for
        // an opaque tile, whose copy branch does not read it.
        const uint8_t* tilePlane = source->Plane() ? source->PlaneRow(from) + tx : nullptr;
        if (strips) {
            const int32_t used = std::min(stripLength, w);
            // One repetition from the phase on, then the strip doubled onto itself: the pattern
            // repeats every tw pixels, so each copy continues it exactly.
            const int32_t first = std::min(tw, used);
            for (int32_t i = 0, c = px; i < first; ++i) {
                stripPixels[i] = tilePixels[c];
                stripPlane[i] = tilePlane[c];
                if (++c == tw)
                    c = 0;
            }
            for (int32_t filled = first; filled < used;) {
                // Each copy doubles the filled part while keeping it a multiple of tw: with tw =
                // 3, the strip grows to 6, 12, 24 and so on until it reaches used.
                const int32_t n = std::min(filled / tw * tw, used - filled);
                std::memcpy(stripPixels + filled, stripPixels, static_cast<size_t>(n) * 2);
                std::memcpy(stripPlane + filled, stripPlane, static_cast<size_t>(n));
                filled += n;
            }
            // Since stripLength is a multiple of tw, each chunk begins at the same phase as the
            // first.
            for (int32_t done = 0; done < w; done += stripLength)
                PixelRows::Blend(d + done, stripPixels, stripPlane, std::min(used, w - done));
            // The tile row wraps after th rows, whatever the destination row.
            if (++tileRow == th)
                tileRow = 0;
            continue;
        }
        int32_t column = px;
        for (int32_t done = 0; done < w;) {
            // Each run reaches at most the tile's right edge, and every run after the first starts
            // at tile column 0.
            const int32_t n = std::min(w - done, tw - column);
            if (source->IsPaletted())
                PixelRows::Palette(d + done, tilePlane + column, source->Palette(), n);
            else if (!source->HasAlpha())
                std::memcpy(d + done, tilePixels + column,
                            static_cast<size_t>(n) * sizeof(uint16_t));
            else
                PixelRows::Blend(d + done, tilePixels + column, tilePlane + column, n);
            done += n;
            column = 0;
        }
        if (++tileRow == th)
            tileRow = 0;
    }
    return Ok;
}

int Surface16::BlitOpacity(int32_t x, int32_t y, const Surface16* source, int32_t sx, int32_t sy,
                           int32_t w, int32_t h, uint32_t opacity, uint32_t flags) {
    if (IsPaletted())
        return PalettedDestination;
    Area r{x, y, sx, sy, w, h};
    if (!ClipToDestination(r, width, height, flags))
        return Ok;
    if (r.w <= 0 || r.h <= 0 || !source || !source->Pixels() || !Pixels())
        return NothingToDo;
    if (!ClipToSource(r, source->width, source->height, flags))
        return NothingToDo;
    if (limited && !LimitArea(r, limit, flags))
        return Ok;
    const bool mirrored = (flags & MirrorHorizontal) != 0;
    const bool flipped = (flags & FlipVertical) != 0;
    const auto cw = static_cast<int32_t>(r.w);
    const auto ch = static_cast<int32_t>(r.h);
    // Opacity above 255 is clamped. It weighs only sources with an alpha plane; paletted and
    // opaque sources are copied whole.
    opacity = std::min<uint32_t>(opacity, 255);
    for (int32_t row = 0; row < ch; ++row) {
        const int64_t dy = flipped ? r.y + ch - 1 - row : r.y + row;
        uint16_t* d = PixelRow(static_cast<int32_t>(dy)) + r.x;
        const auto from = static_cast<int32_t>(r.sy + row);
        if (source->IsPaletted()) {
            const uint8_t* index = source->PlaneRow(from) + r.sx;
            if (mirrored)
                PaletteRowMirrored(d + cw - 1, index, source->Palette(), cw);
            else
                PixelRows::Palette(d, index, source->Palette(), cw);
            continue;
        }
        const uint16_t* s = source->PixelRow(from) + r.sx;
        if (source->HasAlpha()) {
            const uint8_t* a = source->PlaneRow(from) + r.sx;
            // Mirrored rows blend point by point. Unmirrored, full opacity takes the exact Blend
            // kernel and lower values take BlendScaled, whose weights are (opacity * a) >> 8.
            if (mirrored)
                BlendRowMirrored(d + cw - 1, s, a, cw, opacity);
            else if (opacity == 255)
                PixelRows::Blend(d, s, a, cw);
            else
                PixelRows::BlendScaled(d, s, a, cw, opacity);
        } else if (mirrored) {
            CopyRowMirrored(d + cw - 1, s, cw);
        } else {
            std::memcpy(d, s, static_cast<size_t>(cw) * sizeof(uint16_t));
        }
    }
    return Ok;
}

int Surface16::BlitOpacity(int32_t x, int32_t y, const Surface16* source, const Rect* sourceRect,
                           uint32_t opacity, uint32_t flags) {
    if (IsPaletted())
        return PalettedDestination;
    if (!source)
        return NothingToDo;
    // A null rectangle draws the whole source.
    if (!sourceRect)
        return BlitOpacity(x, y, source, 0, 0, source->width, source->height, opacity, flags);
    return BlitOpacity(x, y, source, sourceRect->x, sourceRect->y, sourceRect->width,
                       sourceRect->height, opacity, flags);
}

int Surface16::CopyRegion(const Surface16* source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    if (!source)
        return NothingToDo;
    if (IsPaletted())
        return PalettedDestination;
    // The region always lands at the destination's origin, so only its right and bottom edges can
    // be cut here.
    Area r{0, 0, sx, sy, w, h};
    if (!ClipToDestination(r, width, height, 0) || r.w <= 0 || r.h <= 0)
        return Ok;
    if (!source->Pixels() || !Pixels())
        return NothingToDo;
    // A region outside the source reports Ok here, where the blits report NothingToDo.
    if (!ClipToSource(r, source->width, source->height, 0))
        return Ok;
    if (limited && !LimitArea(r, limit, 0))
        return Ok;
    const auto cw = static_cast<int32_t>(r.w);
    for (int64_t row = 0; row < r.h; ++row) {
        const auto to = static_cast<int32_t>(r.y + row);
        const auto from = static_cast<int32_t>(r.sy + row);
        uint16_t* d = PixelRow(to) + r.x;
        uint8_t* e = HasAlpha() ? PlaneRow(to) + r.x : nullptr;
        if (source->IsPaletted()) {
            PixelRows::Palette(d, source->PlaneRow(from) + r.sx, source->Palette(), cw);
        } else if (source->HasAlpha()) {
            const uint16_t* s = source->PixelRow(from) + r.sx;
            const uint8_t* a = source->PlaneRow(from) + r.sx;
            // Alpha sources composite pixel by pixel and pass the destination plane (null without
            // one) to CompositePixel, so the loop skips the marking below.
            for (int32_t i = 0; i < cw; ++i)
                CompositePixel(d[i], e ? e + i : nullptr, s[i], a[i]);
            continue;
        } else {
            std::memcpy(d, source->PixelRow(from) + r.sx,
                        static_cast<size_t>(cw) * sizeof(uint16_t));
        }
        // Copied colours are fully opaque, so the destination's plane, if any, is set to 255 over
        // the row.
        if (e)
            std::memset(e, 255, static_cast<size_t>(cw));
    }
    return Ok;
}

int Surface16::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    if (IsPaletted())
        return PalettedDestination;
    // A rectangle wholly left of or above the surface, or starting at or past its right or bottom
    // edge, draws nothing.
    if (w == 0 || h == 0 || int64_t{x} + w < 0 || int64_t{y} + h < 0 || x >= width || y >= height)
        return Ok;
    if (!Pixels())
        return NothingToDo;
    const uint16_t p = ColorToPixel(colour);
    const uint32_t a = ColorAlpha(colour);
    const int64_t right = int64_t{x} + w - 1;
    const int64_t bottom = int64_t{y} + h - 1;
    // x0..x1 and y0..y1 are the outline's box cut to the surface.
    const int32_t x0 = std::max(x, 0);
    const int32_t y0 = std::max(y, 0);
    const auto x1 = static_cast<int32_t>(std::min<int64_t>(right, width - 1));
    const auto y1 = static_cast<int32_t>(std::min<int64_t>(bottom, height - 1));
    // Each edge is a one-pixel rectangle; an empty range draws nothing.
    const auto edge = [&](int32_t ex, int32_t ey, int32_t ew, int32_t eh) {
        if (ew > 0 && eh > 0)
            FillClipped(ex, ey, ew, eh, p, a);
    };
    // Each edge is drawn only if its line lies inside the surface. Top and bottom own the corners,
    // and the sides stop one row short at each end, so a translucent colour is not blended twice
    // there. Example: (2, 3, 4, 3) draws rows 3 and 5 from x 2 to 5, plus the side pixels (2, 4)
    // and (5, 4).
    if (x >= 0)
        edge(x0, y0 + 1, 1, y1 - y0 - 1);
    if (y >= 0)
        edge(x0, y0, x1 - x0 + 1, 1);
    if (right <= width - 1)
        edge(x1, y0 + 1, 1, y1 - y0 - 1);
    if (bottom <= height - 1)
        edge(x0, y1, x1 - x0 + 1, 1);
    return Ok;
}

uint32_t Surface16::GetPixel(int32_t x, int32_t y) const {
    // Negative coordinates become huge unsigned values, so one comparison per axis rejects both
    // sides.
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(width) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(height) || !Pixels())
        return 0xFF000000u;
    // A paletted surface reads its colour through the palette.
    const uint16_t p = IsPaletted() ? Palette()[PlaneRow(y)[x]] : PixelRow(y)[x];
    return PixelToColor(p, HasAlpha() ? PlaneRow(y)[x] : 255u);
}

} // namespace Graphics
