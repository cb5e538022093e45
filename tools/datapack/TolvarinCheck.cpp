// `datapack check tolvarin DIR`: reads a built pack through the program's own file tree and
// decoders, and names every picture, font, sound, table or text the program would refuse or
// draw wrongly.
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/view/LocFile.h"
#include "bowling/view/PackLayout.h"
#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Mdf2Writer.h"
#include "platform/Png.h"
#include "platform/Wav.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/FontRender.h"
#include "tools/datapack/ImageCommands.h"
#include "tools/datapack/PackCommands.h"
#include "tools/datapack/TolvarinArt.h"
#include "tools/datapack/TolvarinPack.h"
#include "tools/datapack/TolvarinTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace TolvarinPack;
using namespace TolvarinTexts;
using PackLayout::Size;
using Tool::Args;
using Tool::Fail;

class Checker {
public:
    // The folder path is converted to the program's own string type; nothing is read until Run has
    // called Init on this file tree.
    explicit Checker(const std::string& dir) : files(String::FromUtf8(dir)) {}

    // Every check adds to the problem list instead of stopping, so one run reports every fault.
    // Only an unreadable folder ends the run early. Returns 0 only when the list is empty;
    // otherwise all problems go to stderr and the count goes to Fail.
    int Run() {
        if (files.Init() != 0)
            return Fail("cannot read the folder");
        CheckPictures();
        CheckAnimations();
        CheckSounds();
        CheckTrig();
        // The result is stored before the condition below. Because the && tests LoadTexts first,
        // this order makes sure the fonts are still loaded, and their problems reported, when
        // eng.loc is missing.
        const bool fontsLoaded = LoadFonts();
        // CheckTexts indexes both the fonts and the blocks, so it runs only when every font loaded
        // and eng.loc decoded.
        if (LoadTexts() && fontsLoaded)
            CheckTexts();
        for (const std::string& p : problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        if (!problems.empty())
            return Fail(std::to_string(problems.size()) + " problem(s) in the tolvarin pack");
        std::printf("tolvarin pack OK: %d pictures, %zu animations, %zu fonts, %zu sounds, "
                    "%zu text blocks\n",
                    pictureCount, TolvarinArt::Animations.size(), Fonts.size(), SoundFiles.size(),
                    blocks.size());
        return 0;
    }

private:
    // Pack entries are named with backslashes, so "Fonts/a.fnt" becomes "Fonts\a.fnt" before the
    // lookup.
    static String PackName(const std::string& file) {
        std::string name = file;
        std::replace(name.begin(), name.end(), '/', '\\');
        return String::FromUtf8(name);
    }

    // The limit caps how many bytes ReadAll may take. On any failure the file is recorded as a
    // problem and the caller gets false, so it can skip that file.
    bool Read(const std::string& file, int32_t limit, std::vector<uint8_t>& bytes) {
        if (!files.ReadAll(files.Root(), PackName(file), limit, bytes)) {
            problems.push_back(file + ": missing or unreadable");
            return false;
        }
        return true;
    }

    // Capped at 64 << 20 bytes (64 MiB). Returns null when the file cannot be read. A file that
    // fails to decode is reported here, but the result is still returned, so callers test it
    // themselves.
    std::unique_ptr<Graphics::Surface16> Picture(const std::string& file) {
        std::vector<uint8_t> bytes;
        if (!Read(file, 64 << 20, bytes))
            return nullptr;
        auto picture = Graphics::DecodeImage(bytes);
        if (!picture || picture->IsEmpty())
            problems.push_back(file + ": not a picture the program can decode");
        return picture;
    }

    // Entries whose file is null need no picture and are skipped. The index i is used both in
    // messages and to pick out the picture buttons.
    void CheckPictures() {
        for (size_t i = 0; i < ImageTable.size(); ++i) {
            const TableEntry& e = ImageTable[i];
            if (e.file == nullptr)
                continue;
            const auto picture = Picture(e.file);
            if (!picture)
                continue;
            ++pictureCount;
            if (picture->Width() != e.size.width || picture->Height() != e.size.height)
                problems.push_back(std::string(e.file) + " (entry " + std::to_string(i) +
                                   "): " + std::to_string(picture->Width()) + " x " +
                                   std::to_string(picture->Height()) + ", the program needs " +
                                   std::to_string(e.size.width) + " x " +
                                   std::to_string(e.size.height));
            // Picture buttons take touches only on visible, non-black pixels: their middle
            // must be one, or the button could not be pressed.
            if (i >= 16 && i <= 19 && !picture->IsEmpty()) {
                // The middle pixel: for a 40 x 20 picture this is (20, 10).
                const uint32_t p = picture->GetPixel(picture->Width() / 2, picture->Height() / 2);
                // A zero top byte counts as invisible, and zero low 24 bits count as black; either
                // one fails the button.
                if ((p >> 24) == 0 || (p & 0xFFFFFF) == 0)
                    problems.push_back(std::string(e.file) + ": its middle does not take touches");
            }
        }
    }

    // A strip passes only if it is one frame wide and its height is a whole number of frames of
    // exactly the frame height. For example, 8 frames of 200 x 60 need 200 x 480; 200 x 470 fails
    // the remainder test.
    void CheckAnimations() {
        const Size frame = PackLayout::AnimationFrame;
        for (const TolvarinArt::Animation& a : TolvarinArt::Animations) {
            const auto picture = Picture(a.file);
            if (!picture || picture->IsEmpty())
                continue;
            if (picture->Width() != frame.width || picture->Height() % a.frames != 0 ||
                picture->Height() / a.frames != frame.height)
                problems.push_back(std::string(a.file) + ": " + std::to_string(picture->Width()) +
                                   " x " + std::to_string(picture->Height()) + " is not " +
                                   std::to_string(a.frames) + " frames of " +
                                   std::to_string(frame.width) + " x " +
                                   std::to_string(frame.height));
        }
    }

    // Capped at 8 MiB. WavProblem returns an empty string for a sound the program accepts,
    // otherwise the reason, which is appended to the file name.
    void CheckSounds() {
        for (const char* file : SoundFiles) {
            std::vector<uint8_t> b;
            if (!Read(file, 8 << 20, b))
                continue;
            const std::string problem = Platform::WavProblem(b);
            if (!problem.empty())
                problems.push_back(std::string(file) + ": " + problem);
        }
    }

    // The table file is given to the same TrigTables loader the simulation uses. If the loader
    // refuses it, the byte count is reported.
    void CheckTrig() {
        std::vector<uint8_t> bytes;
        if (!Read("trigo.dat", 1 << 20, bytes))
            return;
        TrigTables tables;
        if (!tables.Load(std::span<const uint8_t>(bytes)))
            problems.push_back("trigo.dat: " + std::to_string(bytes.size()) +
                               " bytes, not the tables the simulation loads");
    }

    // fonts[i] is filled for each i below Fonts.size(), so the four-slot array must be at least
    // that long. A missing Fonts folder marks every font as missing.
    bool LoadFonts() {
        bool all = true;
        Folder* folder = files.FindFolder(files.Root(), u"Fonts");
        for (size_t i = 0; i < Fonts.size(); ++i) {
            if (folder == nullptr ||
                !fonts[i].Load(files, folder, String::FromUtf8(Fonts[i].name))) {
                problems.push_back(std::string("Fonts/") + Fonts[i].name +
                                   ".fnt/.mgf: missing or not a font");
                all = false;
            }
        }
        return all;
    }

    // Capped at 4 MiB. The decoder's own error text becomes the problem.
    bool LoadTexts() {
        std::vector<uint8_t> bytes;
        if (!Read("eng.loc", 4 << 20, bytes))
            return false;
        std::string error;
        if (!DecodeLoc(bytes, blocks, error)) {
            problems.push_back(error);
            return false;
        }
        return true;
    }

    std::string BlockName(size_t i) const { return "eng.loc block " + std::to_string(i); }

    // Checks that text fits w x h with font (a box of 0 does not limit that direction).
    void CheckFits(size_t block, const Utils::BitmapFont& font, const std::u16string& text,
                   int32_t offsetX, int32_t offsetY, int32_t w, int32_t h, const char* what) {
        // The measured size plus the offset is compared with the box. For example, text 90 wide at
        // x 20 in a box 100 wide fails, because 110 > 100.
        const Utils::TextSize size = font.MeasureText(std::u16string_view(text));
        if ((w > 0 && offsetX + size.width > w) || (h > 0 && offsetY + size.height > h))
            problems.push_back(BlockName(block) + ": " + what + " measures " +
                               std::to_string(size.width) + " x " + std::to_string(size.height) +
                               " at (" + std::to_string(offsetX) + ", " + std::to_string(offsetY) +
                               "), more than " + std::to_string(w) + " x " + std::to_string(h));
    }

    // The fonts are used in a fixed order: slot 0 is Font, slot 1 is SelectedFont, slot 2 is
    // fontsmall. The glyph pass covers every block. The layout checks that follow index named
    // blocks, so they need MinimumBlocks.
    void CheckTexts() {
        const Utils::BitmapFont& regular = fonts[0];
        const Utils::BitmapFont& selected = fonts[1];
        const Utils::BitmapFont& small = fonts[2];
        if (static_cast<int32_t>(blocks.size()) < MinimumBlocks)
            problems.push_back("eng.loc: " + std::to_string(blocks.size()) +
                               " blocks, the program needs " + std::to_string(MinimumBlocks));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const std::u16string& text = blocks[i].text;
            if (text.empty() || text == u"Undefined")
                problems.push_back(BlockName(i) + ": no text");
            // Blocks listed as small are checked against fontsmall, the others against both Font
            // and SelectedFont. DefaultNameBlock is checked against all three fonts even if it is
            // listed as small.
            const bool smallBlock = std::find(SmallFontBlocks.begin(), SmallFontBlocks.end(),
                                              static_cast<int32_t>(i)) != SmallFontBlocks.end();
            std::vector<std::pair<const char*, const Utils::BitmapFont*>> drawnWith;
            if (smallBlock)
                drawnWith.emplace_back("fontsmall", &small);
            if (!smallBlock || static_cast<int32_t>(i) == DefaultNameBlock) {
                drawnWith.emplace_back("Font", &regular);
                drawnWith.emplace_back("SelectedFont", &selected);
            }
            // Line breaks are skipped because they are not drawn as glyphs. A missing character is
            // reported once per occurrence and per font, so repeated letters repeat the message.
            for (char16_t c : text) {
                if (c == u'\r' || c == u'\n')
                    continue;
                for (const auto& [name, font] : drawnWith) {
                    if (font->GlyphIndex(c) == Utils::BitmapFont::NO_GLYPH) {
                        char code[16];
                        // The code is printed as four hex digits: e-acute, for example, shows as
                        // U+00E9.
                        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                        problems.push_back(BlockName(i) + ": " + name + " has no " + code);
                    }
                }
            }
        }
        // The checks below index blocks by number, so they cannot run on a short file.
        if (static_cast<int32_t>(blocks.size()) < MinimumBlocks)
            return;

        // The default name must be storable (at most nine characters, no line breaks).
        const std::u16string& name = blocks[DefaultNameBlock].text;
        // The length is counted in UTF-16 units, the unit size() returns for a u16string.
        if (name.empty() || static_cast<int32_t>(name.size()) > MaxNameLength ||
            name.find_first_of(u"\r\n") != std::u16string::npos)
            problems.push_back(BlockName(DefaultNameBlock) + ": the default name must have 1 to " +
                               std::to_string(MaxNameLength) + " characters");

        // The page label: two integer conversions, at most 15 characters for any page count
        // the help can have.
        const int32_t pages = static_cast<int32_t>(Paragraphs(blocks[HelpBlock].text).size());
        std::u16string label;
        // The page count fills both conversions, which gives the widest label the help can
        // produce. For example, 12 paragraphs expand the label with 12 and 12.
        if (!ExpandPageLabel(blocks[PageLabelBlock].text, pages, pages, label))
            problems.push_back(BlockName(PageLabelBlock) +
                               ": the page label needs exactly two integer conversions");
        else if (static_cast<int32_t>(label.size()) > MaxPageLabel)
            problems.push_back(BlockName(PageLabelBlock) + ": the page label has " +
                               std::to_string(label.size()) + " characters, at most " +
                               std::to_string(MaxPageLabel) + " are shown");

        // Help pages fit the panel above the arrows.
        const TextBlock& help = blocks[HelpBlock];
        // The right edge of the panel: with a panel 200 wide this is 8 + 200 - 4 = 204.
        const int32_t panelRight = 8 + PackLayout::MenuPanel.width - 4;
        // The smaller b of blocks 46 and 47 is the higher of the two on screen, less a 2-pixel
        // gap. For example, b values of 290 and 288 give 286.
        const int32_t bottom = std::min(blocks[46].b, blocks[47].b) - 2;
        // Each paragraph is one page, measured from the help block's (a, b) in the small font.
        for (const std::u16string& page : Paragraphs(help.text))
            CheckFits(HelpBlock, small, page, help.a, help.b, panelRight, bottom, "a help page");

        // Captions on picture buttons (offset and size in the block) and on menu bars (at 32
        // from the bar's left, the icon before it), in both the normal and the lit font.
        for (int32_t b : {4, 5, 13, 16, PackLayout::ConnectorBlock::Connect,
                          PackLayout::ConnectorBlock::SearchAgain}) {
            // On a button, the caption starts at (a, b) inside a box of c x d, and must fit in
            // both the normal and the selected font.
            const TextBlock& t = blocks[static_cast<size_t>(b)];
            for (const Utils::BitmapFont* f : {&regular, &selected})
                CheckFits(static_cast<size_t>(b), *f, t.text, t.a, t.b, t.c, t.d,
                          "the button caption");
        }
        for (int32_t b :
             {0, 1, 2, 3, 11, PackLayout::ConnectorBlock::Host, PackLayout::ConnectorBlock::Join}) {
            // On a menu bar, the caption starts 32 in from the bar's left at y 0, inside the bar's
            // c x d.
            const TextBlock& t = blocks[static_cast<size_t>(b)];
            for (const Utils::BitmapFont* f : {&regular, &selected})
                CheckFits(static_cast<size_t>(b), *f, t.text, 32, 0, t.c, t.d, "the menu caption");
        }
        // Texts drawn at their block's (a, b) stay on the screen.
        for (int32_t b : {6,  8,  9,  12, 14, 17, 20, 23, 24, 25, 26, 27, 28, 31,
                          32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 49, 50, 51}) {
            // These blocks are drawn in the small font if they are listed as small, and in the
            // regular font otherwise. They are bounded only by the screen size.
            const TextBlock& t = blocks[static_cast<size_t>(b)];
            const bool smallBlock = std::find(SmallFontBlocks.begin(), SmallFontBlocks.end(), b) !=
                                    SmallFontBlocks.end();
            CheckFits(static_cast<size_t>(b), smallBlock ? small : regular, t.text, t.a, t.b,
                      PackLayout::Screen.width, PackLayout::Screen.height, "the text");
        }
    }

    FileSystem files;
    std::vector<std::string> problems;
    // Filled by LoadFonts in the order of Fonts; CheckTexts reads slots 0 to 2.
    std::array<Utils::BitmapFont, 4> fonts;
    std::vector<TextBlock> blocks;
    // Counts only pictures that could be read; it appears in the final summary.
    int32_t pictureCount = 0;
};

} // namespace

namespace TolvarinPack {

// Takes exactly one positional argument, which must be an existing folder; anything else fails
// before a Checker is built.
int RunCheck(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Fail("usage: check tolvarin DIR");
    if (!std::filesystem::is_directory(pos[0]))
        return Fail(pos[0] + ": not a folder");
    Checker checker(pos[0]);
    return checker.Run();
}

} // namespace TolvarinPack
