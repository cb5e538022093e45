#pragma once

#include "bowling/view/PackLayout.h"
#include "tools/common/CommandLine.h"
#include "tools/datapack/ArtPalette.h"
#include "tools/datapack/PackCommands.h"

#include <array>
#include <cstdint>
#include <string>

// The bowling program's data pack: what `datapack build tolvarin` makes and `datapack check
// tolvarin` verifies, and the tables the build, the check and the preview share.
namespace TolvarinPack {

// The image table: file (folders separated by '/') and the size the program cuts it at.

struct TableEntry {
    const char* file; // null: reserved, no file
    PackLayout::Size size;
};

inline constexpr PackLayout::Size Reserved{0, 0};

inline constexpr std::array<TableEntry, 46> ImageTable = {{
    {"arrows.mgf", PackLayout::Arrows},
    {"menu/menu.mgf", PackLayout::Screen},
    {"menu/menubackground.mgf", PackLayout::MenuPanel},
    {"menu/menubarOFF.mgf", PackLayout::MenuBar},
    {"menu/menubarON.mgf", PackLayout::MenuBar},
    {"x.mgf", PackLayout::SwitchIcon},
    {"y.mgf", PackLayout::SwitchIcon},
    {"volumelevel0.mgf", PackLayout::VolumeBar},
    {"volumelevel1.mgf", PackLayout::VolumeBar},
    {"menu/help.mgf", PackLayout::MenuIcon},
    {"menu/highscore.mgf", PackLayout::MenuIcon},
    {"menu/multiplayer.mgf", PackLayout::MenuIcon},
    {"menu/newgame.mgf", PackLayout::MenuIcon},
    {"menu/options.mgf", PackLayout::MenuIcon},
    {nullptr, Reserved},
    {"PlayGrounds/pgsquare.mgf", PackLayout::LaneFrame},
    {"menu/StartButtonON.mgf", PackLayout::PictureButton},
    {"menu/StartButtonOFF.mgf", PackLayout::PictureButton},
    {"menu/ExitButtonON.mgf", PackLayout::PictureButton},
    {"menu/ExitButtonOFF.mgf", PackLayout::PictureButton},
    {"UnderLayer.mgf", PackLayout::UnderLayer},
    {"ball.mgf", PackLayout::BallStrip},
    {"skittles.mgf", PackLayout::StandingPins},
    {"SkittlesMove.mgf", PackLayout::FallingPins},
    {"ScoreDisplay/displaybkgr.mgf", PackLayout::ScoreBoard},
    {"ScoreDisplay/displaybkgr1.mgf", PackLayout::ScoreSheet},
    {"ScoreDisplay/displayScorebar.mgf", PackLayout::ScoreBar},
    {"ScoreDisplay/letters.mgf", PackLayout::ScoreLetters},
    {"greenlight.mgf", PackLayout::Lamp},
    {"redlight.mgf", PackLayout::Lamp},
    {"bticon.mgf", PackLayout::LinkIcon},
    {"PlayGrounds/1.mgf", PackLayout::Screen},
    {"PlayGrounds/2.mgf", PackLayout::Screen},
    {"PlayGrounds/3.mgf", PackLayout::Screen},
    {"PlayGrounds/4.mgf", PackLayout::Screen},
    {"PlayGrounds/1m.mgf", PackLayout::LaneThumbnail},
    {"PlayGrounds/2m.mgf", PackLayout::LaneThumbnail},
    {"PlayGrounds/3m.mgf", PackLayout::LaneThumbnail},
    {"PlayGrounds/4m.mgf", PackLayout::LaneThumbnail},
    {"SkittleLine/skittleMover1.mgf", PackLayout::PinSetterBar},
    {"SkittleLine/skittleMover3.mgf", PackLayout::PinSetterBar},
    {"SkittleLine/skittleMover4.mgf", PackLayout::PinSetterBar},
    {"keysButtons.mgf", PackLayout::Keyboard},
    {"keysNumbers.mgf", PackLayout::Keyboard},
    {"KeysOnButtons.mgf", PackLayout::KeyHighlights},
    {nullptr, Reserved},
}};

// The fonts: base name, face, pixel size, colour. Captions are light on the dark menus; the
// selected font is bold as well as amber, so a lit caption differs in weight, not only colour.
struct FontSpec {
    const char* name;
    const char* face;
    int32_t pixels;
    uint32_t colour;
};
inline constexpr std::array<FontSpec, 4> Fonts = {{
    {"Font", "DejaVuSans.ttf", 12, ArtPalette::PAPER},
    {"SelectedFont", "DejaVuSans-Bold.ttf", 12, ArtPalette::AMBER},
    {"fontsmall", "DejaVuSans.ttf", 10, ArtPalette::PAPER},
    {"font20", "DejaVuSans-Bold.ttf", 20, ArtPalette::PAPER},
}};
// Latin-1, the typographic marks (dashes, quotes, ellipsis) and the arrows.
inline constexpr const char* FontCharacters =
    "32-126,160-255,0x2013-0x2014,0x2018-0x2019,0x201C-0x201D,"
    "0x2026,0x2190-0x2193";

inline constexpr std::array<const char*, 4> SoundFiles = {
    "Sound/BallRoll.wav", "Sound/SkittleFall1.wav", "Sound/SkittleFall4.wav",
    "Sound/SkittleFall7.wav"};

// The least number of blocks: the menus use numbers up to 53.
inline constexpr int32_t MinimumBlocks = 54;
// Blocks drawn with the small font (volume label, help, page label, prompt, score rows, and
// the default name, which the rows show); all others with the regular and the selected font.
inline constexpr std::array<int32_t, 6> SmallFontBlocks = {14, 30, 31, 39, 43, 44};
inline constexpr int32_t DefaultNameBlock = 44;
inline constexpr int32_t PageLabelBlock = 31;
inline constexpr int32_t HelpBlock = 30;
inline constexpr int32_t MaxNameLength = 9;
inline constexpr int32_t MaxPageLabel = 15;

// The folder of the message animations and the archive they are stored in.
inline const std::string AnimFolder = "Anim/";
inline const std::string AnimArchive = "Anim/anim.mdf";

// Builds the whole pack into outDir; false with a message in error.
[[nodiscard]] bool Build(const DataPack::Inputs& in, const std::string& outDir, std::string& error);

// datapack check tolvarin DIR.
int RunCheck(Tool::Args args);

} // namespace TolvarinPack
