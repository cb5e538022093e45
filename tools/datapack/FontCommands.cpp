// datapack font and text: glyph strips rendered with FreeType, and text drawn with a bitmap font.
#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/ImageCommands.h"
#include "tools/datapack/Png.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Graphics::Surface16;
using Tool::Args;
using Tool::Fail;

// Parses "32-126,160-255,0x2026": single code units or inclusive ranges, decimal or 0x hex, all
// inside the 16-bit range the font format maps.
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

// Renders the glyph strip and metrics of a TrueType font. Each glyph gets a cell of its advance
// plus the font's overlap: the overlap is the room the widest overhang needs (left of the pen or
// right of the advance), and since every advance has it subtracted again, cells overlap by
// exactly that much and the pen moves by the true advance.
int RunFont(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--color", "--chars"});
    if (pos.size() != 3)
        return Fail("usage: font FILE.ttf PIXELS OUT_BASE [--color 0xAARRGGBB] [--chars RANGES]");
    long long pixelSize = 0;
    if (!Tool::ParseInt(pos[1], pixelSize) || pixelSize < 1 || pixelSize > 512)
        return Fail("PIXELS must be between 1 and 512");
    long long colour = 0xFFFFFFFF;
    std::string text;
    if (Tool::Option(args, "--color", text) &&
        (!Tool::ParseInt(text, colour) || colour < 0 || colour > 0xFFFFFFFFll))
        return Fail("--color must be a 32-bit value such as 0xFFFFFFFF");
    std::set<char16_t> wanted;
    if (!ParseRanges(Tool::Option(args, "--chars", text) ? text : "32-126", wanted))
        return Fail("--chars must be a list like 32-126,160-255 within 0..0xFFFF");

    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.library))
        return Fail("cannot start FreeType");
    FreeTypeFace face;
    if (FT_New_Face(ft.library, pos[0].c_str(), 0, &face.face))
        return Fail(pos[0] + ": not a font FreeType can open");
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize)))
        return Fail(pos[0] + ": cannot set the size");

    std::vector<Glyph> glyphs;
    for (char16_t c : wanted) {
        const FT_UInt index = FT_Get_Char_Index(face.face, c);
        if (index == 0)
            continue; // not in the font: drawn as the missing-glyph box
        if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            return Fail(pos[0] + ": cannot render character " + std::to_string(int{c}));
        const FT_GlyphSlot slot = face.face->glyph;
        Glyph g;
        g.character = c;
        g.index = index;
        g.advance = RoundPixels(slot->advance.x);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        if (!CopyBitmap(slot->bitmap, g))
            return Fail(pos[0] + ": unsupported bitmap format");
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty())
        return Fail(pos[0] + ": the font has none of the requested characters");
    if (glyphs.size() > 0xFFFE)
        return Fail("too many glyphs");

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
    const int32_t overlap = leftRoom + rightRoom;
    const int32_t height = std::max(1, ascent + descent);
    int64_t stripWidth = 0;
    for (const Glyph& g : glyphs)
        stripWidth += std::max(0, g.advance + overlap);
    if (stripWidth < 1)
        stripWidth = 1;
    if (stripWidth > 0xFFFF || height > 0xFFFF || overlap > 0xFFFF ||
        stripWidth * height > Graphics::MAX_IMAGE_PIXELS)
        return Fail("the glyph strip would be too large; ask for fewer characters or pixels");

    // The strip: the colour in every pixel, coverage (scaled by the colour's alpha) in the plane.
    auto strip = std::make_unique<Surface16>();
    if (strip->Create(static_cast<int32_t>(stripWidth), height, true, true) !=
        Graphics::SurfaceResult::Ok)
        return Fail("out of memory");
    const auto argb = static_cast<uint32_t>(colour);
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
            return Fail("too many kerning pairs for the font format; ask for fewer characters");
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
                return Fail("too many kerning pairs for one glyph");
            metrics.kernPairs.push_back({right.character, static_cast<int16_t>(adjust)});
            ++count;
        }
        metrics.kernIndex.push_back({start, count});
    }

    std::vector<uint8_t> fnt;
    std::vector<uint8_t> mgf;
    if (!Utils::EncodeFontMetrics(metrics, fnt) || !Graphics::EncodeImage(*strip, mgf))
        return Fail("cannot encode the font");
    std::string error;
    if (!DataFile::WriteWholeFile(pos[2] + ".fnt", fnt, error) ||
        !DataFile::WriteWholeFile(pos[2] + ".mgf", mgf, error))
        return Fail(error);
    std::printf("%zu glyphs, %zu kerning pairs, strip %lldx%d, line height %d, overlap %d\n",
                glyphs.size(), metrics.kernPairs.size(), static_cast<long long>(stripWidth), height,
                metrics.lineHeight, overlap);
    return 0;
}

// Loads FONT_BASE.fnt and FONT_BASE.mgf from disk.
bool LoadFont(const std::string& base, Utils::BitmapFont& font, std::string& error) {
    std::vector<uint8_t> fnt;
    std::vector<uint8_t> mgf;
    if (!DataFile::ReadWholeFile(base + ".fnt", fnt, error) ||
        !DataFile::ReadWholeFile(base + ".mgf", mgf, error))
        return false;
    auto strip = Graphics::DecodeImage(mgf);
    if (!strip) {
        error = base + ".mgf: not an .mgf picture";
        return false;
    }
    if (!font.Load(std::span<const uint8_t>(fnt), std::move(strip))) {
        error = base + ".fnt: not a font that fits its strip";
        return false;
    }
    return true;
}

// Draws a text onto a surface sized by MeasureText. By default the surface is transparent: the
// glyphs are composited into it with the fill rule through the font's own layout, which keeps
// straight alpha (a plain blit would leave the alpha plane empty). With --background the text is
// drawn by DrawText onto an opaque surface of that colour.
int RunText(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--background"});
    if (pos.size() != 3)
        return Fail("usage: text FONT_BASE \"text\" OUT.png [--background 0xAARRGGBB]");
    std::string error;
    Utils::BitmapFont font;
    if (!LoadFont(pos[0], font, error))
        return Fail(error);
    const String text = String::FromUtf8(pos[1]);
    const Utils::TextSize size = font.MeasureText(text);
    if (size.width < 1 || size.height < 1 ||
        static_cast<int64_t>(size.width) * size.height > Graphics::MAX_IMAGE_PIXELS)
        return Fail("the text measures " + std::to_string(size.width) + "x" +
                    std::to_string(size.height) + ", which cannot be drawn");

    Surface16 surface;
    std::string backgroundText;
    long long background = 0;
    if (Tool::Option(args, "--background", backgroundText)) {
        if (!Tool::ParseInt(backgroundText, background) || background < 0 ||
            background > 0xFFFFFFFFll)
            return Fail("--background must be a 32-bit value such as 0xFF000000");
        if (surface.Create(size.width, size.height, false, true) != Graphics::SurfaceResult::Ok)
            return Fail("out of memory");
        (void)surface.FillRect(nullptr, static_cast<uint32_t>(background) | 0xFF000000u);
        font.DrawText(surface, 0, 0, text);
    } else {
        if (surface.Create(size.width, size.height, true, true) != Graphics::SurfaceResult::Ok)
            return Fail("out of memory");
        const Surface16& strip = *font.Strip();
        font.ForEachGlyph(0, 0, text.View(), [&](const Utils::GlyphPlacement& p) {
            for (int32_t y = 0; y < p.height; ++y) {
                const int32_t dy = p.y + y;
                if (dy < 0 || dy >= surface.Height())
                    continue;
                for (int32_t x = 0; x < p.width; ++x) {
                    const int32_t dx = p.x + x;
                    if (dx < 0 || dx >= surface.Width())
                        continue;
                    const size_t d = static_cast<size_t>(dy) * surface.Width() + dx;
                    uint16_t pixel = Surface16::ColorToPixel(Utils::BitmapFont::MISSING_COLOUR);
                    uint32_t alpha = 255;
                    if (p.glyph != Utils::BitmapFont::NO_GLYPH) {
                        const size_t s = static_cast<size_t>(p.sy + y) * strip.Width() + (p.sx + x);
                        if (strip.IsPaletted()) {
                            const uint8_t index = strip.Plane()[s];
                            pixel = index < strip.PaletteSize() ? strip.Palette()[index] : 0;
                        } else {
                            pixel = strip.Pixels()[s];
                            alpha = strip.HasAlpha() ? strip.Plane()[s] : 255u;
                        }
                    }
                    Surface16::CompositePixel(surface.Pixels()[d], surface.Plane() + d, pixel,
                                              alpha);
                }
            }
        });
    }
    if (!Platform::WritePng(pos[2], Png::FromSurface(surface), error))
        return Fail(error);
    std::printf("%dx%d\n", size.width, size.height);
    return 0;
}

// Prints a font's tables in short: what a ".fnt" and its strip hold.
int RunFontInfo(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Fail("usage: fontinfo FONT_BASE");
    std::string error;
    Utils::BitmapFont font;
    if (!LoadFont(pos[0], font, error))
        return Fail(error);
    const Utils::FontMetrics& m = font.Metrics();
    std::printf("strip %dx%d, top %u, glyph height %d, line height %u, overlap %u\n",
                font.Strip()->Width(), font.Strip()->Height(), unsigned{m.top}, font.GlyphHeight(),
                unsigned{m.lineHeight}, unsigned{m.overlap});
    std::printf("%zu glyphs, %zu kerning pairs, %zu ranges:\n", m.extents.size(),
                m.kernPairs.size(), m.ranges.size());
    for (const Utils::FontRange& r : m.ranges)
        std::printf("  U+%04X..U+%04X -> glyphs %u..%u\n", unsigned{r.firstChar},
                    unsigned{r.firstChar} + r.count - 1, unsigned{r.firstGlyph},
                    unsigned{r.firstGlyph} + r.count - 1);
    return 0;
}

const Tool::Command font{"font", "FILE.ttf PIXELS OUT_BASE [--color 0xAARRGGBB] [--chars RANGES]",
                         "render a bitmap font (OUT_BASE.fnt + OUT_BASE.mgf) with FreeType",
                         RunFont};
const Tool::Command text{"text", "FONT_BASE \"text\" OUT.png [--background 0xAARRGGBB]",
                         "draw a text with a bitmap font into a PNG sized by MeasureText", RunText};
const Tool::Command fontinfo{"fontinfo", "FONT_BASE",
                             "print the tables of a bitmap font (FONT_BASE.fnt + FONT_BASE.mgf)",
                             RunFontInfo};

} // namespace
