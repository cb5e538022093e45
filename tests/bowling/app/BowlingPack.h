/*
 * Writes a small bowling data pack to a folder and reads parts of it back. Write lays down the
 * trig tables, an "eng.loc" built from Blocks, four box fonts, one stub per sound effect and one
 * picture per named ImageTable entry. Picture and ButtonPicture fill a Surface16 and encode it to
 * image bytes, and WriteFont writes a ".fnt" metrics file beside a ".mgf" glyph strip. TreePath
 * turns the pack's backslash names into disk paths, and WriteBytes creates the folders they need.
 * LoadTexts only works once Write has written "eng.loc".
 */
#pragma once

// A small but complete bowling data pack written into a folder: every file the program opens at
// start-up, with plain pictures and a boxy font, and an "eng.loc" whose blocks the tests know.

#include "bowling/resources/ImageTable.h"
#include "bowling/resources/SoundBank.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/view/LocFile.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace BowlingPack {

using Block = LocFile::Block;

// Pixel sizes of the fixture pictures, chosen to fit the block rectangles below.
constexpr int32_t ButtonWidth = 80;
// ButtonPicture is drawn at this size, and the button blocks (4, 5, 13, 16, 57, 58) use the same
// size as their rectangle size.
constexpr int32_t ButtonHeight = 40;

// Builds 67 blocks. Every index first gets filler text, then the indices the tests use are
// replaced whole, rectangle and text together. Any index not set below keeps only its filler.
inline std::vector<Block> Blocks() {
    std::vector<Block> blocks(67);
    // The filler digit is the last decimal digit of the index. For i = 23, i % 10 is 3 and u'0' +
    // 3 gives "unused 3".
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i].text = u"unused " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    blocks[0] = {20, 84, 200, 26, u"New game"};
    blocks[1] = {20, 116, 200, 26, u"Multiplayer"};
    blocks[2] = {20, 180, 200, 26, u"Options"};
    blocks[3] = {20, 212, 200, 26, u"Help"};
    blocks[4] = {26, 12, ButtonWidth, ButtonHeight, u"Exit"};
    blocks[5] = {24, 12, ButtonWidth, ButtonHeight, u"Back"};
    blocks[6] = {20, 58, 0, 0, u"Main menu"};
    blocks[8] = {20, 58, 0, 0, u"Options"};
    blocks[9] = {20, 58, 0, 0, u"Help"};
    blocks[10] = {24, 92, 150, 22, u"Sound"};
    blocks[11] = {20, 148, 200, 26, u"High scores"};
    blocks[12] = {20, 58, 0, 0, u"High scores"};
    blocks[13] = {22, 12, ButtonWidth, ButtonHeight, u"Clear"};
    blocks[14] = {34, 132, 0, 0, u"Volume"};
    blocks[15] = {44, 150, 0, 0, u"slider"};
    blocks[16] = {23, 12, ButtonWidth, ButtonHeight, u"Start"};
    blocks[17] = {20, 224, 0, 0, u"Pin size"};
    blocks[18] = {24, 240, 96, 18, u"Big pins"};
    blocks[19] = {124, 240, 96, 18, u"Small pins"};
    blocks[20] = {20, 58, 0, 0, u"Play over a link"};
    blocks[25] = {18, 120, 0, 0, u"The game has started."};
    blocks[26] = {18, 120, 0, 0, u"The link was closed."};
    blocks[27] = {20, 58, 0, 0, u"New game"};
    // Three page texts, with "\r\n" line breaks and empty lines between the pages.
    blocks[30] = {16, 84, 0, 0, u"Page one\r\nsecond line\r\n\r\nPage two\r\n\r\nPage three"};
    // The "%d" markers are format slots; blocks 54 to 56 use them too.
    blocks[31] = {90, 240, 0, 0, u"%d / %d"};
    blocks[36] = {30, 180, 150, 16, u""};
    blocks[39] = {20, 84, 0, 0, u"Your name:"};
    blocks[41] = {20, 58, 0, 0, u"New high score"};
    blocks[43] = {24, 100, 150, 20, u"- empty -"};
    blocks[44] = {0, 0, 0, 0, u"Player"};
    blocks[46] = {150, 240, 0, 0, u""};
    blocks[47] = {60, 240, 0, 0, u""};
    blocks[49] = {60, 150, 0, 0, u"Loading..."};
    blocks[51] = {30, 110, 20, 100, u"Clear this table?"};
    blocks[52] = {40, 140, 80, 20, u"Clear"};
    blocks[53] = {40, 170, 80, 20, u"Keep"};
    blocks[54] = {18, 100, 0, 0, u"You win %d to %d"};
    blocks[55] = {18, 100, 0, 0, u"You lose %d to %d"};
    blocks[56] = {18, 100, 0, 0, u"A draw at %d"};
    blocks[57] = {6, 12, ButtonWidth, ButtonHeight, u"Play again"};
    blocks[58] = {22, 12, ButtonWidth, ButtonHeight, u"Leave"};
    blocks[59] = {18, 216, 0, 0, u"Waiting for the host"};
    blocks[60] = {18, 216, 0, 0, u"The other player left the game."};
    blocks[61] = {18, 216, 0, 0, u"The host is busy or left."};
    blocks[62] = {20, 148, 200, 26, u"Join by address"};
    blocks[63] = {18, 84, 24, 150, u"Type the address"};
    blocks[64] = {20, 13, 24, 0, u"you"};
    // This block breaks its line with a bare "\n", unlike the "\r\n" of block 30.
    blocks[65] = {18, 200, 0, 0, u"The host chooses the lane\nand the pins, then starts."};
    blocks[66] = {0, 0, 0, 0, u"More games"};
    return blocks;
}

inline std::vector<uint8_t> EncodeLoc(const std::vector<Block>& blocks) {
    return LocFile::Encode(blocks);
}

// An opaque picture of one colour; with withAlpha the alpha plane is 255 everywhere.
inline std::vector<uint8_t> Picture(int32_t w, int32_t h, uint16_t colour, bool withAlpha = false) {
    // The loop indexes w * h pixels as one run, so it relies on the surface rows being packed with
    // no gap between them.
    Graphics::Surface16 s;
    (void)s.Create(w, h, withAlpha);
    for (int32_t i = 0; i < w * h; ++i) {
        s.Pixels()[i] = colour;
        // Without withAlpha the alpha plane is never touched.
        if (withAlpha)
            s.Plane()[i] = 255;
    }
    std::vector<uint8_t> out;
    (void)Graphics::EncodeImage(s, out);
    return out;
}

// A picture button: grey, with a transparent top-left corner (10 x 10) and a black pixel at
// (20, 20), so that tests can touch both kinds of miss.
inline std::vector<uint8_t> ButtonPicture() {
    Graphics::Surface16 s;
    (void)s.Create(ButtonWidth, ButtonHeight, true);
    for (int32_t y = 0; y < ButtonHeight; ++y) {
        for (int32_t x = 0; x < ButtonWidth; ++x) {
            // Row-major index. For x = 5, y = 2 it is 2 * 80 + 5 = 165.
            const size_t i = static_cast<size_t>(y * ButtonWidth + x);
            s.Pixels()[i] = 0x8410;
            // Alpha is 0 only where x < 10 and y < 10, which leaves 100 transparent pixels in the
            // corner.
            s.Plane()[i] = x < 10 && y < 10 ? 0 : 255;
        }
    }
    // Index 20 * 80 + 20 = 1620. Only the colour changes here; its alpha stays 255.
    s.Pixels()[20 * ButtonWidth + 20] = 0;
    std::vector<uint8_t> out;
    (void)Graphics::EncodeImage(s, out);
    return out;
}

// A font of printable ASCII whose glyphs are 6 x 10 filled boxes.
inline void WriteFont(const std::filesystem::path& base, uint16_t colour) {
    // 95 glyphs cover the characters from space (32) through 126.
    constexpr int32_t Glyphs = 95;
    Utils::FontMetrics m;
    m.ranges.push_back({0, Glyphs, 32});
    for (int32_t g = 0; g < Glyphs; ++g) {
        // Glyph g spans columns 6g to 6g + 6 of the strip. Glyph 1, for example, spans 6 to 12,
        // and the strip is 6 * 95 = 570 wide.
        m.extents.push_back({static_cast<uint16_t>(6 * g), static_cast<uint16_t>(6 * g + 6)});
        m.kernIndex.push_back({0, 0});
    }
    // The line height is two rows taller than the 10-row glyphs.
    m.lineHeight = 12;
    std::vector<uint8_t> fnt;
    (void)Utils::EncodeFontMetrics(m, fnt);
    // The extension is appended to base, so base must have none. No folders are created here, so
    // Write makes "Fonts" before the first call.
    std::ofstream(base.string() + ".fnt", std::ios::binary)
        .write(reinterpret_cast<const char*>(fnt.data()), static_cast<std::streamsize>(fnt.size()));
    // The glyph strip is 570 x 10 and fully opaque in the font colour.
    const std::vector<uint8_t> strip = Picture(6 * Glyphs, 10, colour, true);
    std::ofstream(base.string() + ".mgf", std::ios::binary)
        .write(reinterpret_cast<const char*>(strip.data()),
               static_cast<std::streamsize>(strip.size()));
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The parent folders are created first so that nested names such as "menu\menu.mgf" can be
    // written.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The path on disk of a name inside the file tree ("menu\menu.mgf").
inline std::filesystem::path TreePath(const std::filesystem::path& folder, std::u16string name) {
    std::string narrow;
    for (char16_t c : name)
        narrow.push_back(c == u'\\' ? '/' : static_cast<char>(c));
    return folder / narrow;
}

// A whole file as bytes (empty when it is missing).
inline std::string ReadWhole(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports a missing file through error instead of throwing, which
    // gives the empty result.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// Loads the texts of a built pack's "eng.loc" into table; false when they do not load.
inline bool LoadTexts(const std::filesystem::path& packDir, TextTable& table) {
    const std::string bytes = ReadWhole(packDir / "eng.loc");
    // A missing file gives an empty span, and Load's answer on empty input decides the result.
    return table.Load(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Writes the whole pack (without "Settings.dat") into folder.
inline void Write(const std::filesystem::path& folder) {
    WriteBytes(folder / "trigo.dat", TrigTables::Generate());
    WriteBytes(folder / "eng.loc", EncodeLoc(Blocks()));
    // WriteFont creates no folders, so this must come before the four WriteFont calls.
    std::filesystem::create_directories(folder / "Fonts");
    WriteFont(folder / "Fonts/Font", 0xFFFF);
    WriteFont(folder / "Fonts/SelectedFont", 0xFFE0);
    WriteFont(folder / "Fonts/fontsmall", 0xC618);
    WriteFont(folder / "Fonts/font20", 0xFFFF);
    // Each effect file is an eight-byte stub: "RIFF" followed by four zero bytes.
    for (int32_t id = 0; id < SoundBank::EffectCount; ++id)
        WriteBytes(TreePath(folder, SoundBank::FileName(id)), {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    for (int32_t i = 0; i < ImageTable::Count; ++i) {
        const char16_t* name = ImageTable::FileName(i);
        // Indices without a file name are skipped.
        if (name == nullptr)
            continue;
        std::vector<uint8_t> bytes;
        switch (i) {
        case ImageTable::MenuScreen:
            // The menu screen is 240 x 320 without an alpha plane, the same size as the surface
            // the game fixture renders into.
            bytes = Picture(240, 320, 0x0010);
            break;
        case ImageTable::Arrows:
            bytes = Picture(20, 132, 0x07E0, true);
            break;
        case ImageTable::BarOff:
        case ImageTable::BarOn:
            // Each On/Off pair shares one size; i picks the colour.
            bytes = Picture(200, 26, i == ImageTable::BarOn ? 0xF800 : 0x4208, true);
            break;
        case ImageTable::VolumeEmpty:
        case ImageTable::VolumeFull:
            bytes = Picture(150, 39, i == ImageTable::VolumeFull ? 0x07E0 : 0x2104, true);
            break;
        case ImageTable::StartOff:
        case ImageTable::StartOn:
        case ImageTable::ExitOff:
        case ImageTable::ExitOn:
            // The Start and Exit images use the transparent-corner button, so touches on them can
            // miss in either way ButtonPicture sets up.
            bytes = ButtonPicture();
            break;
        case ImageTable::KeysButtons:
        case ImageTable::KeysNumbers:
            bytes = Picture(176, 56, 0x4208, true);
            break;
        case ImageTable::KeysOnButtons:
            bytes = Picture(53, 69, 0xFFFF, true);
            break;
        default:
            // Every other named image is a 16 x 16 grey square.
            bytes = Picture(16, 16, 0x8410, true);
            break;
        }
        WriteBytes(TreePath(folder, name), bytes);
    }
}

} // namespace BowlingPack
