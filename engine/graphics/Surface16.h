#pragma once

#include "engine/graphics/Rect.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Graphics {

// Results of the surface operations. Plain ints, so that loaders built on surfaces can pass them
// on beside codes of their own.
namespace SurfaceResult {
inline constexpr int Ok = 0;                   // done (also when nothing was visible)
inline constexpr int NothingToDo = -1;         // empty or missing source, empty clip
inline constexpr int OutOfMemory = -2;         // an allocation failed
inline constexpr int PalettedDestination = -7; // palette-mode surfaces are never drawn into
} // namespace SurfaceResult

// How the puzzle program's Blit treats a source with an alpha plane.
enum class Blend : uint8_t {
    Alpha,     // blend with the pixel's alpha as weight
    AlphaTest, // copy pixels whose alpha is above 128, leave the others
};

// What a surface holds.
enum class SurfaceFormat : uint8_t {
    Opaque,    // RGB565 pixels only
    WithAlpha, // RGB565 pixels and an 8-bit alpha plane (0 transparent ... 255 opaque)
    AlphaOnly, // an alpha plane without pixels: a mask, drawn only as a silhouette
    Paletted,  // one index byte per pixel into a palette of up to 256 RGB565 colours
};

// A 16-bit RGB565 surface with an optional 8-bit alpha plane, or a palette picture (palette in
// pixels, one index byte per pixel in plane). Pictures, glyph strips and sprite frames own their
// storage; the back buffer is a view of a buffer owned elsewhere that is never freed through the
// surface. All drawing clips silently and keeps the programs' integer arithmetic bit for bit.
class Surface16 {
public:
    // Flags of BlitSilhouette and BlitOpacity.
    static constexpr uint32_t FlipVertical = 1;     // rows are written bottom up
    static constexpr uint32_t MirrorHorizontal = 2; // each row is written right to left

    // Modes of TiledBlit; any value other than the first two repeats in both directions.
    static constexpr int32_t TileAcross = 0;
    static constexpr int32_t TileDown = 1;
    static constexpr int32_t TileBoth = 2;

    // The largest surface Create accepts (64 Mpixel): a damaged picture header asking for more is
    // refused as out of memory instead of committing gigabytes.
    static constexpr int64_t MaxPixels = int64_t{1} << 26;

    Surface16() = default;
    Surface16(const Surface16&) = delete;
    Surface16& operator=(const Surface16&) = delete;
    Surface16(Surface16&& other) noexcept;
    Surface16& operator=(Surface16&& other) noexcept;
    ~Surface16() = default;

    // ---- Colour helpers (shared with every module that handles colours and pixels) ----

    // 0xAARRGGBB to RGB565 by truncation of each channel.
    [[nodiscard]] static constexpr uint16_t ColorToPixel(uint32_t colour) {
        return static_cast<uint16_t>(((colour >> 19) << 11) | (((colour >> 10) << 5) & 0x07E0) |
                                     ((colour >> 3) & 0x1F));
    }
    [[nodiscard]] static constexpr uint32_t ColorAlpha(uint32_t colour) { return colour >> 24; }
    // Channel expansion used by every blend: the low bits stay 0 (no bit replication).
    [[nodiscard]] static constexpr uint32_t Red8(uint16_t p) { return (p >> 8) & 0xF8u; }
    [[nodiscard]] static constexpr uint32_t Green8(uint16_t p) { return (p >> 3) & 0xFCu; }
    [[nodiscard]] static constexpr uint32_t Blue8(uint16_t p) { return (p & 0x1Fu) << 3; }
    // RGB565 plus an alpha back to 0xAARRGGBB with the expansion above.
    [[nodiscard]] static constexpr uint32_t PixelToColor(uint16_t p, uint32_t alpha = 255) {
        return (alpha << 24) | (Red8(p) << 16) | (Green8(p) << 8) | Blue8(p);
    }
    // Packs 8-bit channels (each below 256) into RGB565, dropping the low bits.
    [[nodiscard]] static constexpr uint16_t PackChannels(uint32_t r, uint32_t g, uint32_t b) {
        return static_cast<uint16_t>(((r & 0xF8u) << 8) | ((g & 0xFCu) << 3) | (b >> 3));
    }
    // S over D with weight a (0..255): 255 gives S, 0 leaves D, anything else divides by 256.
    [[nodiscard]] static constexpr uint16_t BlendPixel(uint16_t d, uint16_t s, uint32_t a) {
        if (a == 255)
            return s;
        if (a == 0)
            return d;
        const uint32_t b = 255 - a;
        return PackChannels((Red8(d) * b + Red8(s) * a) >> 8, (Green8(d) * b + Green8(s) * a) >> 8,
                            (Blue8(d) * b + Blue8(s) * a) >> 8);
    }
    // The fill compositing rule: pixel p with alpha a into d whose alpha byte is *e. A null e is a
    // surface without alpha plane, which counts as an opaque destination (E = 255).
    static constexpr void CompositePixel(uint16_t& d, uint8_t* e, uint16_t p, uint32_t a) {
        if (a == 0)
            return;
        if (a == 255) {
            d = p;
            if (e)
                *e = 255;
            return;
        }
        const uint32_t ev = e ? *e : 255u;
        const uint32_t f = ev == 0 ? 0u : ev == 255 ? 255u - a : (ev * (255u - a)) >> 8;
        const uint32_t g = 255 - f;
        d = PackChannels((Red8(p) * g + Red8(d) * f) >> 8, (Green8(p) * g + Green8(d) * f) >> 8,
                         (Blue8(p) * g + Blue8(d) * f) >> 8);
        if (e)
            *e = static_cast<uint8_t>(a + f);
    }

    // ---- Creation ----

    // Releases the content, then allocates width x height pixels (when withPixels) and an alpha
    // plane (when withAlpha), both zeroed. OutOfMemory leaves the surface empty.
    [[nodiscard]] int Create(int32_t width, int32_t height, bool withAlpha, bool withPixels = true);
    // As above for Opaque, WithAlpha and AlphaOnly; Paletted is made by CreatePaletted.
    [[nodiscard]] int Create(int32_t width, int32_t height, SurfaceFormat format);
    // A palette picture: colours RGB565 entries (not above 256) and an index plane (not cleared).
    // The palette always has room for 256 entries (the rest 0), so no index reads outside it.
    [[nodiscard]] int CreatePaletted(int32_t width, int32_t height, int32_t colours);
    // Makes this surface a view of a buffer owned elsewhere (the back buffer); never freed here.
    void Wrap(uint16_t* buffer, int32_t width, int32_t height, uint8_t* alphaPlane = nullptr);
    // Frees owned buffers and sets every field to 0/false.
    void Reset();
    // Sets every pixel and alpha byte to 0 (inside the limit).
    [[nodiscard]] int Clear();
    // Confines every drawing operation to rect (cut to the surface) until the next call, Wrap
    // or Create: what falls outside is left as it is, and what falls inside comes out exactly as
    // it would without the limit. Null lifts it. Redrawing only what changed works this way.
    void SetLimit(const Rect* rect);
    // The rectangle drawing is confined to (the whole surface when there is no limit).
    [[nodiscard]] Rect Limit() const { return limited ? limit : Rect{0, 0, width, height}; }

    // ---- Puzzle program drawing ----

    // Composites colour (0xAARRGGBB) into the rectangle, updating the alpha plane if there is one.
    [[nodiscard]] int FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // As above; a null rectangle is the whole surface.
    [[nodiscard]] int FillRect(const Rect* rect, uint32_t colour);

    // Draws the source region (sx, sy, w, h) at (x, y): palette lookup, plain copy, alpha test
    // or alpha blend depending on the source.
    [[nodiscard]] int Blit(int32_t x, int32_t y, const Surface16* source, int32_t sx, int32_t sy,
                           int32_t w, int32_t h, Blend mode = Blend::Alpha);
    // As above; a null source rectangle is the whole source.
    [[nodiscard]] int Blit(int32_t x, int32_t y, const Surface16* source, const Rect* sourceRect,
                           Blend mode = Blend::Alpha);
    // Blit (alpha blend) of the part of (x, y, w, h) that lies inside clip.
    [[nodiscard]] int BlitClipped(int32_t x, int32_t y, const Surface16* source, int32_t sx,
                                  int32_t sy, int32_t w, int32_t h, const Rect& clip);
    // Paints colour through the source's alpha plane used as a mask; flags mirror/flip.
    [[nodiscard]] int BlitSilhouette(int32_t x, int32_t y, const Surface16* source, uint32_t colour,
                                     uint32_t flags);
    // Anti-aliased line; alpha scales every weight (255 = as computed).
    [[nodiscard]] int DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour,
                               uint32_t alpha = 255);
    // Fills dest with copies of the tile (tx, ty, tw, th) of source; phase is the point of the
    // pattern at dest's left/top edge; mode TileAcross, TileDown or anything else for both.
    [[nodiscard]] int TiledBlit(const Rect& dest, const Surface16* source, int32_t tx, int32_t ty,
                                int32_t tw, int32_t th, int32_t mode, int32_t phaseX,
                                int32_t phaseY);
    // As above, with dest also cut to clip.
    [[nodiscard]] int TiledBlit(const Rect& dest, const Surface16* source, int32_t tx, int32_t ty,
                                int32_t tw, int32_t th, int32_t mode, int32_t phaseX,
                                int32_t phaseY, const Rect& clip);

    // ---- Bowling program drawing ----

    // The bowling program's blit: opacity (0..255) scales the source alpha instead of an alpha
    // test; flags MirrorHorizontal / FlipVertical. Named apart from Blit on purpose.
    [[nodiscard]] int BlitOpacity(int32_t x, int32_t y, const Surface16* source, int32_t sx,
                                  int32_t sy, int32_t w, int32_t h, uint32_t opacity,
                                  uint32_t flags);
    // As above; a null source rectangle is the whole source.
    [[nodiscard]] int BlitOpacity(int32_t x, int32_t y, const Surface16* source,
                                  const Rect* sourceRect, uint32_t opacity, uint32_t flags);
    // Copies the source region (sx, sy, w, h) to (0, 0) of this surface, building its alpha plane.
    [[nodiscard]] int CopyRegion(const Surface16* source, int32_t sx, int32_t sy, int32_t w,
                                 int32_t h);
    // One-pixel rectangle outline composited with the fill rule, edges in the order left, top,
    // right, bottom; the side edges leave out the top and bottom rows.
    [[nodiscard]] int DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // 0xAARRGGBB of a pixel (expanded channels; alpha 255 without alpha plane); 0xFF000000 outside.
    [[nodiscard]] uint32_t GetPixel(int32_t x, int32_t y) const;

    // ---- Accessors ----

    [[nodiscard]] int32_t Width() const { return width; }
    [[nodiscard]] int32_t Height() const { return height; }
    [[nodiscard]] SurfaceFormat Format() const { return format; }
    // RGB565 pixels, or the palette in palette mode; null for a mask-only surface.
    [[nodiscard]] uint16_t* Pixels() { return pixels; }
    [[nodiscard]] const uint16_t* Pixels() const { return pixels; }
    // Alpha plane when HasAlpha(), index plane when IsPaletted(), else null.
    [[nodiscard]] uint8_t* Plane() { return plane; }
    [[nodiscard]] const uint8_t* Plane() const { return plane; }
    [[nodiscard]] uint16_t* Palette() { return IsPaletted() ? Pixels() : nullptr; }
    [[nodiscard]] const uint16_t* Palette() const { return IsPaletted() ? Pixels() : nullptr; }
    [[nodiscard]] uint16_t PaletteSize() const { return paletteSize; }
    // True for a surface made by Create or CreatePaletted: it frees its storage on Reset and
    // destruction. A view (Wrap) never does.
    [[nodiscard]] bool Owns() const { return ownedPixels != nullptr || ownedPlane != nullptr; }
    [[nodiscard]] bool HasAlpha() const {
        return format == SurfaceFormat::WithAlpha || format == SurfaceFormat::AlphaOnly;
    }
    [[nodiscard]] bool IsPaletted() const { return format == SurfaceFormat::Paletted; }
    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Row y of the pixels (never of a palette) and of the plane (alpha or indices). Every
    // operation walks its rows through these after clipping, so a clipping fault trips the
    // assertion in a debug build instead of writing past the buffer.
    [[nodiscard]] uint16_t* PixelRow(int32_t y) {
        assert(y >= 0 && y < height && !IsPaletted() && Pixels());
        return Pixels() + static_cast<size_t>(y) * static_cast<size_t>(width);
    }
    [[nodiscard]] const uint16_t* PixelRow(int32_t y) const {
        assert(y >= 0 && y < height && !IsPaletted() && Pixels());
        return Pixels() + static_cast<size_t>(y) * static_cast<size_t>(width);
    }
    [[nodiscard]] uint8_t* PlaneRow(int32_t y) {
        assert(y >= 0 && y < height && Plane());
        return Plane() + static_cast<size_t>(y) * static_cast<size_t>(width);
    }
    [[nodiscard]] const uint8_t* PlaneRow(int32_t y) const {
        assert(y >= 0 && y < height && Plane());
        return Plane() + static_cast<size_t>(y) * static_cast<size_t>(width);
    }

private:
    // The puzzle program's blit in 64-bit coordinates, so that no sum of caller values overflows.
    int BlitWide(int64_t x, int64_t y, const Surface16* source, int64_t sx, int64_t sy, int64_t w,
                 int64_t h, Blend mode);
    // The puzzle program's blit of a region already clipped to both surfaces.
    void BlitRegion(int32_t x, int32_t y, const Surface16& source, int32_t sx, int32_t sy,
                    int32_t w, int32_t h, Blend mode);
    // FillRect on a rectangle already inside the surface.
    void FillClipped(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t pixel, uint32_t alpha);
    // Blends one pixel with weight a when (x, y) lies inside the surface.
    void BlendPoint(int32_t x, int32_t y, uint16_t pixel, uint32_t a);

    int32_t width = 0;
    int32_t height = 0;
    // The drawing limit, inside the surface, while limited.
    Rect limit;
    bool limited = false;
    SurfaceFormat format = SurfaceFormat::Opaque;
    // Palette entries in use (palette mode), else 0.
    uint16_t paletteSize = 0;
    // The storage of a surface made by Create or CreatePaletted; null for a view. Nothing else
    // ever frees a surface's memory.
    std::unique_ptr<uint16_t[]> ownedPixels;
    std::unique_ptr<uint8_t[]> ownedPlane;
    // The buffers drawn with, never owning: the storage above, or a view's buffers owned
    // elsewhere (the back buffer). One plain pointer each keeps the hot accessors a single load.
    uint16_t* pixels = nullptr;
    uint8_t* plane = nullptr;
};

} // namespace Graphics
