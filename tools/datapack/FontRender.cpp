// FreeType rendering of the bitmap fonts (see FontRender.h).
#include "tools/datapack/FontRender.h"

#include "engine/graphics/Image.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/ImageCommands.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace FontRender {

namespace {

using Graphics::Surface16;

bool Failed(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// 26.6 fixed point to whole pixels, rounding halves up.
int32_t RoundPixels(FT_Pos v) {
    return static_cast<int32_t>((v + 32) >> 6);
}
int32_t CeilPixels(FT_Pos v) {
    return static_cast<int32_t>((v + 63) >> 6);
}

// One rendered glyph: its 8-bit coverage and its placement against the pen origin.
struct Glyph {
    char16_t character = 0;
    FT_UInt index = 0;
    int32_t advance = 0;
    int32_t bearingX = 0; // first bitmap column relative to the pen
    int32_t bearingY = 0; // rows of the bitmap above the baseline
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> coverage;
};

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    ~FreeTypeLibrary() {
        if (library)
            FT_Done_FreeType(library);
    }
};
struct FreeTypeFace {
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face)
            FT_Done_Face(face);
    }
};

// Copies the rendered bitmap of the face's glyph slot, 8-bit grey or 1-bit mono.
bool CopyBitmap(const FT_Bitmap& bitmap, Glyph& glyph) {
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.rows = static_cast<int32_t>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows), 0);
    for (int32_t y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int32_t x = 0; x < glyph.width; ++x) {
            uint8_t v = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                v = static_cast<uint8_t>(
                    bitmap.num_grays == 256 ? row[x] : row[x] * 255 / (bitmap.num_grays - 1));
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                return false;
            glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) +
                           static_cast<size_t>(x)] = v;
        }
    }
    return true;
}

} // namespace

bool ParseRanges(const std::string& text, std::set<char16_t>& out) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const size_t dash = item.find('-', 1);
        long long first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!Tool::ParseInt(item, first))
                return false;
            last = first;
        } else if (!Tool::ParseInt(item.substr(0, dash), first) ||
                   !Tool::ParseInt(item.substr(dash + 1), last)) {
            return false;
        }
        if (first < 0 || last > 0xFFFF || first > last)
            return false;
        for (long long c = first; c <= last; ++c)
            out.insert(static_cast<char16_t>(c));
        start = comma + 1;
    }
    return !out.empty();
}

bool Render(const Request& request, Result& result, std::string& error) {
    if (request.pixelSize < 1 || request.pixelSize > 512)
        return Failed(error, "the pixel size must be between 1 and 512");
    // Renders the glyph strip and metrics of a TrueType font. Each glyph gets a cell of its advance
    // plus the font's overlap: the overlap is the room the widest overhang needs (left of the pen
    // or right of the advance), and since every advance has it subtracted again, cells overlap by
    // exactly that much and the pen moves by the true advance.

    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.library))
        return Failed(error, "cannot start FreeType");
    FreeTypeFace face;
    if (FT_New_Face(ft.library, request.ttfPath.c_str(), 0, &face.face))
        return Failed(error, request.ttfPath + ": not a font FreeType can open");
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(request.pixelSize)))
        return Failed(error, request.ttfPath + ": cannot set the size");

    std::vector<Glyph> glyphs;
    for (char16_t c : request.characters) {
        const FT_UInt index = FT_Get_Char_Index(face.face, c);
        if (index == 0)
            continue; // not in the font: drawn as the missing-glyph box
        if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            return Failed(error,
                          request.ttfPath + ": cannot render character " + std::to_string(int{c}));
        const FT_GlyphSlot slot = face.face->glyph;
        Glyph g;
        g.character = c;
        g.index = index;
        g.advance = RoundPixels(slot->advance.x);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        if (!CopyBitmap(slot->bitmap, g))
            return Failed(error, request.ttfPath + ": unsupported bitmap format");
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty())
        return Failed(error, request.ttfPath + ": the font has none of the requested characters");
    if (glyphs.size() > 0xFFFE)
        return Failed(error, "too many glyphs");

    const FT_Size_Metrics& sm = face.face->size->metrics;
    int32_t leftRoom = 0, rightRoom = 0;
    int32_t ascent = CeilPixels(sm.ascender);
    int32_t descent = CeilPixels(-sm.descender);
    for (const Glyph& g : glyphs) {
        if (g.width == 0 || g.rows == 0)
            continue;
        leftRoom = std::max(leftRoom, -g.bearingX);
        rightRoom = std::max(rightRoom, g.bearingX + g.width - g.advance);
        ascent = std::max(ascent, g.bearingY);
        descent = std::max(descent, g.rows - g.bearingY);
    }
    // The underline sits a little below the baseline and is as thick as a heavy stroke.
    const int32_t underlineThickness = std::max(2, request.pixelSize / 14);
    const int32_t underlineGap = std::max(1, request.pixelSize / 16);
    if (request.underline)
        descent = std::max(descent, underlineGap + underlineThickness);
    const int32_t overlap = leftRoom + rightRoom;
    const int32_t height = std::max(1, ascent + descent);
    int64_t stripWidth = 0;
    for (const Glyph& g : glyphs)
        stripWidth += std::max(0, g.advance + overlap);
    if (stripWidth < 1)
        stripWidth = 1;
    if (stripWidth > 0xFFFF || height > 0xFFFF || overlap > 0xFFFF ||
        stripWidth * height > Graphics::MAX_IMAGE_PIXELS)
        return Failed(error,
                      "the glyph strip would be too large; ask for fewer characters or pixels");

    // The strip: the colour in every pixel, coverage (scaled by the colour's alpha) in the plane.
    auto strip = std::make_unique<Surface16>();
    if (strip->Create(static_cast<int32_t>(stripWidth), height, true, true) !=
        Graphics::SurfaceResult::Ok)
        return Failed(error, "out of memory");
    const uint32_t argb = request.colour;
    std::fill(strip->Pixels(), strip->Pixels() + stripWidth * height,
              Surface16::ColorToPixel(argb));
    const uint32_t colourAlpha = argb >> 24;

    Utils::FontMetrics metrics;
    metrics.overlap = static_cast<uint16_t>(overlap);
    metrics.top = 0;
    // Never less than the glyph height: text is measured by lines, and a line lower than its
    // glyphs would cut the descenders off whatever is sized by MeasureText.
    metrics.lineHeight =
        static_cast<uint16_t>(std::clamp(std::max(RoundPixels(sm.height), height), 1, 0xFFFF));
    int32_t cellX = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const int32_t cellWidth = std::max(0, g.advance + overlap);
        metrics.extents.push_back(
            {static_cast<uint16_t>(cellX), static_cast<uint16_t>(cellX + cellWidth)});
        const int32_t originX = cellX + leftRoom;
        for (int32_t y = 0; y < g.rows; ++y) {
            const int32_t sy = ascent - g.bearingY + y;
            if (sy < 0 || sy >= height)
                continue;
            for (int32_t x = 0; x < g.width; ++x) {
                const int32_t sx = originX + g.bearingX + x;
                if (sx < cellX || sx >= cellX + cellWidth)
                    continue;
                const uint32_t cover = g.coverage[static_cast<size_t>(y) * g.width + x];
                strip->Plane()[static_cast<size_t>(sy) * stripWidth + sx] =
                    static_cast<uint8_t>((cover * colourAlpha + 127) / 255);
            }
        }
        if (request.underline && g.width > 0 && g.rows > 0) {
            for (int32_t y = 0; y < underlineThickness; ++y) {
                const int32_t sy = ascent + underlineGap + y;
                for (int32_t x = 0; x < g.advance; ++x) {
                    const int32_t sx = originX + x;
                    if (sy < height && sx >= cellX && sx < cellX + cellWidth)
                        strip->Plane()[static_cast<size_t>(sy) * stripWidth + sx] =
                            static_cast<uint8_t>(colourAlpha);
                }
            }
        }
        cellX += cellWidth;
        // Consecutive characters share a range.
        if (!metrics.ranges.empty()) {
            Utils::FontRange& last = metrics.ranges.back();
            if (last.firstChar + last.count == g.character) {
                ++last.count;
                continue;
            }
        }
        metrics.ranges.push_back({static_cast<uint16_t>(i), 1, g.character});
    }

    // Kerning pairs from the font's kerning table, each glyph's slice sorted by next character
    // (glyphs are in character order already).
    const bool hasKerning = FT_HAS_KERNING(face.face);
    for (const Glyph& left : glyphs) {
        if (metrics.kernPairs.size() > 0xFFFF)
            return Failed(error,
                          "too many kerning pairs for the font format; ask for fewer characters");
        const auto start = static_cast<uint16_t>(metrics.kernPairs.size());
        uint16_t count = 0;
        for (const Glyph& right : glyphs) {
            if (!hasKerning)
                break;
            FT_Vector delta{0, 0};
            if (FT_Get_Kerning(face.face, left.index, right.index, FT_KERNING_DEFAULT, &delta))
                continue;
            const int32_t adjust = RoundPixels(delta.x);
            if (adjust == 0)
                continue;
            if (count == 0xFFFF)
                return Failed(error, "too many kerning pairs for one glyph");
            metrics.kernPairs.push_back({right.character, static_cast<int16_t>(adjust)});
            ++count;
        }
        metrics.kernIndex.push_back({start, count});
    }

    if (!Utils::EncodeFontMetrics(metrics, result.fnt) ||
        !Graphics::EncodeImage(*strip, result.mgf))
        return Failed(error, "cannot encode the font");
    result.glyphCount = glyphs.size();
    result.kernPairCount = metrics.kernPairs.size();
    result.stripWidth = static_cast<int32_t>(stripWidth);
    result.stripHeight = height;
    result.lineHeight = metrics.lineHeight;
    result.overlap = overlap;
    return true;
}

bool LoadFont(const std::string& base, Utils::BitmapFont& font, std::string& error) {
    std::vector<uint8_t> fnt;
    std::vector<uint8_t> mgf;
    if (!DataFile::ReadWholeFile(base + ".fnt", fnt, error) ||
        !DataFile::ReadWholeFile(base + ".mgf", mgf, error))
        return false;
    auto strip = Graphics::DecodeImage(mgf);
    if (!strip)
        return Failed(error, base + ".mgf: not an .mgf picture");
    if (!font.Load(std::span<const uint8_t>(fnt), std::move(strip)))
        return Failed(error, base + ".fnt: not a font that fits its strip");
    return true;
}

} // namespace FontRender
