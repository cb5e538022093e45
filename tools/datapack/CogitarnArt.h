#pragma once

#include "engine/graphics/Surface16.h"
#include "tools/datapack/ArtPalette.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The puzzle program's pictures, drawn with Cairo from the art direction's palette. Every number
// that the screens' code also uses (board cells, symbol tiles, square sizes) is a constant here
// and in the layout, and `datapack check cogitarn` compares the two.
namespace CogitarnArt {

// The palette's colours by their bare names, as every drawing function here uses them.
using namespace ArtPalette;

// The Sudoku board: cell pitch, extra gap after every third cell, and the board's side.
inline constexpr int32_t SU_CELL = 48;
inline constexpr int32_t SU_GAP = 2;
inline constexpr int32_t SU_BOARD = 9 * SU_CELL + 2 * SU_GAP;
// The pencil-mark tiles of "SmallDigits" (three by three of them fill a cell minus the offset).
inline constexpr int32_t SU_MARK_TILE = 14;
// Pencil buttons and the digit layer's choices.
inline constexpr int32_t SU_PENCIL = 44;

// Pentomino squares: the board and the pieces, and the chooser's thumbnails.
inline constexpr int32_t PM_SQUARE = 20;
inline constexpr int32_t PM_THUMB_SQUARE = 8;

// Logic-grid symbol tiles and their strips (six families of six).
inline constexpr int32_t SYMB_W = 28;
inline constexpr int32_t SYMB_H = 30;
inline constexpr int32_t BIG_SYMB_W = 76;
inline constexpr int32_t BIG_SYMB_H = 70;

// The TrueType files text in pictures is set with.
struct FontFiles {
    std::string sans;
    std::string sansBold;
    std::string mono;
};

struct Picture {
    // Registry name; empty for a picture the program opens by file name ("loading.mgf").
    std::string name;
    // Path below the picture's folder, with '/' between folders.
    std::string fileName;
    std::unique_ptr<Graphics::Surface16> surface;
};

// The style frames: one nine-piece source picture per element and state. The style file
// "uiconfig.xml" names them as "frame_<look>_<state>".
struct FrameLook {
    const char* look;
    const char* state;
};
[[nodiscard]] std::vector<FrameLook> FrameLooks();

// Every picture of the "Images" folder: screens, icons, frames, the game pictures. False with a
// message when a font cannot be opened or a picture cannot be made.
[[nodiscard]] bool DrawPictures(const FontFiles& fonts, std::vector<Picture>& out,
                                std::string& error);

} // namespace CogitarnArt
