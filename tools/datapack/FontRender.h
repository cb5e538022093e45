#pragma once

#include "engine/graphics/BitmapFont.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Bitmap fonts rendered from TrueType files with FreeType: the glyph strip (".mgf") and its
// metrics (".fnt") the programs draw text with. The font command and the pack builders share it.
namespace FontRender {

struct Request {
    std::string ttfPath;
    int32_t pixelSize = 16;
    // The strip's colour; its alpha scales the coverage.
    uint32_t colour = 0xFFFFFFFF;
    // The characters to render; those the face lacks are left out (they draw the missing box).
    std::set<char16_t> characters;
    // Draws a bar under every glyph that has ink (a second cue beside the colour, for digits
    // marked as conflicting).
    bool underline = false;
};

struct Result {
    std::vector<uint8_t> fnt;
    std::vector<uint8_t> mgf;
    size_t glyphCount = 0;
    size_t kernPairCount = 0;
    int32_t stripWidth = 0;
    int32_t stripHeight = 0;
    int32_t lineHeight = 0;
    int32_t overlap = 0;
};

// Parses "32-126,160-255,0x2026": single code units or inclusive ranges, decimal or 0x hex, all
// inside the 16-bit range the font format maps.
[[nodiscard]] bool ParseRanges(const std::string& text, std::set<char16_t>& out);

// Renders the font; false with a message in error.
[[nodiscard]] bool Render(const Request& request, Result& result, std::string& error);

// Loads a font pair from host files FONT_BASE.fnt and FONT_BASE.mgf.
[[nodiscard]] bool LoadFont(const std::string& base, Utils::BitmapFont& font, std::string& error);

} // namespace FontRender
