#pragma once

#include "engine/core/String.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class FileSystem;
class Folder;

namespace Utils {

// Characters firstChar .. firstChar + count - 1 map to glyphs firstGlyph ...
struct FontRange {
    uint16_t firstGlyph = 0;
    uint16_t count = 0;
    uint16_t firstChar = 0;
};

// A glyph occupies columns left .. right - 1 of the strip.
struct GlyphExtent {
    uint16_t left = 0;
    uint16_t right = 0;
};

// A glyph's slice of the kerning pairs.
struct KernIndex {
    uint16_t start = 0;
    uint16_t count = 0;
};

// The adjustment of the pen when nextChar follows the glyph owning the pair.
struct KernPair {
    uint16_t nextChar = 0;
    int16_t adjust = 0;
};

// The tables of a ".fnt" file.
struct FontMetrics {
    std::vector<FontRange> ranges;
    std::vector<GlyphExtent> extents;
    std::vector<KernIndex> kernIndex;
    // Within each glyph's slice sorted by nextChar ascending (Kerning searches it by halves).
    std::vector<KernPair> kernPairs;
    uint16_t overlap = 0;    // subtracted from every glyph's advance
    uint16_t top = 0;        // first strip row of the glyphs
    uint16_t lineHeight = 0; // vertical distance between lines
};

// Parses a ".fnt" file. False on a short file or on tables that point outside each other (a
// range beyond the glyphs, a kerning slice beyond the pairs); out is only changed on success.
[[nodiscard]] bool DecodeFontMetrics(std::span<const uint8_t> bytes, FontMetrics& out);
// Appends the ".fnt" form of metrics to out; false when a table is too long for its count field.
[[nodiscard]] bool EncodeFontMetrics(const FontMetrics& metrics, std::vector<uint8_t>& out);

struct TextSize {
    int32_t width = 0;
    int32_t height = 0;
};

// One step of the text layout: a glyph region of the strip and where it lands, or (glyph ==
// NO_GLYPH) the box drawn for a character the font does not have.
struct GlyphPlacement {
    uint16_t glyph = 0;
    int32_t x = 0; // destination, kerning already applied
    int32_t y = 0;
    int32_t sx = 0; // strip region
    int32_t sy = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A bitmap font: ".fnt" metrics plus a ".mgf" strip holding every glyph side by side. Maps UTF-16
// code units to glyphs through ranges, kerns by pairs, measures and draws multi-line text.
class BitmapFont {
public:
    static constexpr uint16_t NO_GLYPH = 0xFFFF;
    // A character without glyph advances this far and shows as a box of this colour.
    static constexpr int32_t MISSING_ADVANCE = 10;
    static constexpr uint32_t MISSING_COLOUR = 0xFFFF0000;

    BitmapFont() = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
    virtual ~BitmapFont() = default;

    // Reads baseName + ".fnt" from folder, then baseName + ".mgf" as the strip. False (and the
    // font cleared) when either is missing or unreadable.
    [[nodiscard]] bool Load(FileSystem& fileSystem, Folder* folder, const String& baseName);
    // Takes parsed ".fnt" bytes and a strip. False (and the font cleared) when the ".fnt" is
    // unreadable, the strip is missing, or a glyph lies outside the strip.
    [[nodiscard]] bool Load(std::span<const uint8_t> fnt,
                            std::unique_ptr<Graphics::Surface16> strip);
    // As above with tables already in memory (the font tool builds them this way).
    [[nodiscard]] bool Load(FontMetrics metrics, std::unique_ptr<Graphics::Surface16> strip);
    void Clear();

    // Glyph of a character, or NO_GLYPH: the first range that holds it decides.
    [[nodiscard]] uint16_t GlyphIndex(char16_t character) const;
    // Pen adjustment when character follows glyph previous; 0 without a pair.
    [[nodiscard]] int16_t Kerning(uint16_t previous, char16_t character) const;
    // Width (the widest line plus 2) and height (lineHeight per line).
    [[nodiscard]] TextSize MeasureText(std::u16string_view text) const;
    [[nodiscard]] TextSize MeasureText(const String& text) const {
        return MeasureText(text.View());
    }
    [[nodiscard]] TextSize MeasureText(const char16_t* text) const {
        return MeasureText(std::u16string_view(text));
    }

    // Draws text with its first line's top-left at (x, y), glyphs alpha-blended.
    void DrawText(Graphics::Surface16& target, int32_t x, int32_t y,
                  std::u16string_view text) const;
    void DrawText(Graphics::Surface16& target, int32_t x, int32_t y, const String& text) const {
        DrawText(target, x, y, text.View());
    }
    void DrawText(Graphics::Surface16& target, int32_t x, int32_t y, const char16_t* text) const {
        DrawText(target, x, y, std::u16string_view(text));
    }
    // As DrawText inside clip (cut to the target); a null clip draws unclipped.
    void DrawTextClipped(Graphics::Surface16& target, int32_t x, int32_t y,
                         std::u16string_view text, const Graphics::Rect* clip) const;
    void DrawTextClipped(Graphics::Surface16& target, int32_t x, int32_t y, const String& text,
                         const Graphics::Rect* clip) const {
        DrawTextClipped(target, x, y, text.View(), clip);
    }
    void DrawTextClipped(Graphics::Surface16& target, int32_t x, int32_t y, const char16_t* text,
                         const Graphics::Rect* clip) const {
        DrawTextClipped(target, x, y, std::u16string_view(text), clip);
    }

    // Walks the layout DrawText uses, calling visit for every glyph and every missing-glyph box,
    // so that a caller can composite glyphs its own way (the tools write straight-alpha images).
    void ForEachGlyph(int32_t x, int32_t y, std::u16string_view text,
                      const std::function<void(const GlyphPlacement&)>& visit) const;

    [[nodiscard]] bool IsLoaded() const { return strip != nullptr; }
    [[nodiscard]] const FontMetrics& Metrics() const { return metrics; }
    [[nodiscard]] const Graphics::Surface16* Strip() const { return strip.get(); }
    [[nodiscard]] int32_t LineHeight() const { return metrics.lineHeight; }
    // Rows top .. strip height - 1 of the strip.
    [[nodiscard]] int32_t GlyphHeight() const { return strip ? strip->Height() - metrics.top : 0; }

private:
    // Width of glyph g in the strip.
    [[nodiscard]] int32_t GlyphWidth(uint16_t g) const {
        return metrics.extents[g].right - metrics.extents[g].left;
    }
    [[nodiscard]] bool CanDraw() const {
        return strip && !metrics.ranges.empty() && !metrics.extents.empty();
    }

    FontMetrics metrics;
    std::unique_ptr<Graphics::Surface16> strip;
};

} // namespace Utils
