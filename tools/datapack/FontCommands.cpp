// datapack font and text: glyph strips rendered with FreeType, and text drawn with a bitmap font.
#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/FontRender.h"
#include "tools/datapack/ImageCommands.h"
#include "tools/datapack/Png.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Graphics::Surface16;
using Tool::Args;
using Tool::Fail;

// Renders a TrueType font into a glyph strip and its metrics.
int RunFont(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--color", "--chars"});
    if (pos.size() != 3)
        return Fail("usage: font FILE.ttf PIXELS OUT_BASE [--color 0xAARRGGBB] [--chars RANGES]");
    FontRender::Request request;
    request.ttfPath = pos[0];
    long long pixelSize = 0;
    // Uses the same 1 ... 512 range that FontRender::Render enforces.
    if (!Tool::ParseInt(pos[1], pixelSize) || pixelSize < 1 || pixelSize > 512)
        return Fail("PIXELS must be between 1 and 512");
    request.pixelSize = static_cast<int32_t>(pixelSize);
    // Without --color, glyphs are opaque white.
    long long colour = 0xFFFFFFFF;
    std::string text;
    // The check fails only when --color is present and either does not parse or lies outside 0 ...
    // 0xFFFFFFFF.
    if (Tool::Option(args, "--color", text) &&
        (!Tool::ParseInt(text, colour) || colour < 0 || colour > 0xFFFFFFFFll))
        return Fail("--color must be a 32-bit value such as 0xFFFFFFFF");
    request.colour = static_cast<uint32_t>(colour);
    // Without --chars, the printable ASCII range 32-126 is rendered.
    if (!FontRender::ParseRanges(Tool::Option(args, "--chars", text) ? text : "32-126",
                                 request.characters))
        return Fail("--chars must be a list like 32-126,160-255 within 0..0xFFFF");
    FontRender::Result result;
    std::string error;
    if (!FontRender::Render(request, result, error))
        return Fail(error);
    // The .fnt file is written first; if writing the .mgf fails, the .fnt stays on disk.
    if (!DataFile::WriteWholeFile(pos[2] + ".fnt", result.fnt, error) ||
        !DataFile::WriteWholeFile(pos[2] + ".mgf", result.mgf, error))
        return Fail(error);
    std::printf("%zu glyphs, %zu kerning pairs, strip %dx%d, line height %d, overlap %d\n",
                result.glyphCount, result.kernPairCount, result.stripWidth, result.stripHeight,
                result.lineHeight, result.overlap);
    return 0;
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
    if (!FontRender::LoadFont(pos[0], font, error))
        return Fail(error);
    const String text = String::FromUtf8(pos[1]);
    const Utils::TextSize size = font.MeasureText(text);
    // The product is computed in 64 bits so that large sizes, such as 40000 × 60000, cannot
    // overflow before they are compared with the limit.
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
        // Placements can reach past the measured size, for instance by the font's overlap, so each
        // pixel is clipped to the surface on its own.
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
                    // A character without a glyph is drawn as a fully opaque block in
                    // MISSING_COLOUR.
                    uint16_t pixel = Surface16::ColorToPixel(Utils::BitmapFont::MISSING_COLOUR);
                    uint32_t alpha = 255;
                    if (p.glyph != Utils::BitmapFont::NO_GLYPH) {
                        // The glyph's pixel at strip position (sx + x, sy + y).
                        const size_t s = static_cast<size_t>(p.sy + y) * strip.Width() + (p.sx + x);
                        // A paletted strip gives full alpha to every pixel, and an index past the
                        // palette's end gives pixel value 0.
                        if (strip.IsPaletted()) {
                            const uint8_t index = strip.Plane()[s];
                            pixel = index < strip.PaletteSize() ? strip.Palette()[index] : 0;
                        } else {
                            pixel = strip.Pixels()[s];
                            // A strip without an alpha plane is treated as opaque.
                            alpha = strip.HasAlpha() ? strip.Plane()[s] : 255u;
                        }
                    }
                    // Blends into both the colour and the alpha plane, which keeps the surface's
                    // straight alpha.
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
    if (!FontRender::LoadFont(pos[0], font, error))
        return Fail(error);
    const Utils::FontMetrics& m = font.Metrics();
    std::printf("strip %dx%d, top %u, glyph height %d, line height %u, overlap %u\n",
                font.Strip()->Width(), font.Strip()->Height(), unsigned{m.top}, font.GlyphHeight(),
                unsigned{m.lineHeight}, unsigned{m.overlap});
    std::printf("%zu glyphs, %zu kerning pairs, %zu ranges:\n", m.extents.size(),
                m.kernPairs.size(), m.ranges.size());
    // Each range maps consecutive characters to consecutive glyphs. For example, firstChar 0x20
    // with count 95 and firstGlyph 0 prints U+0020..U+007E -> glyphs 0..94.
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
