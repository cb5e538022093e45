#pragma once

#include "tools/datapack/CairoCanvas.h"
#include "tools/datapack/CogitarnArt.h"

#include <cairo.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

// What the puzzle pack's picture files share: a few colours beyond the palette, the collector
// every picture goes through, and the pictures each file draws for DrawPictures.
namespace CogitarnArt {

using CairoArt::Canvas;
using CairoArt::Faces;
using CairoArt::Mix;
using CairoArt::RoundedRect;
using CairoArt::SetColour;
using CairoArt::WithAlpha;

inline constexpr double PI = std::numbers::pi;
inline constexpr uint32_t WHITE = 0xFFFFFFFF;
inline constexpr uint32_t PALE_GREY = 0xFFD9DBDF;

// Collects pictures, stopping at the first failure.
class Collector {
public:
    Collector(std::vector<Picture>& out, std::string& error) : out(out), error(error) {}

    bool Add(std::string name, std::string fileName, const Canvas& canvas, bool withAlpha) {
        if (!canvas.Ok()) {
            error = "Cairo could not draw " + fileName;
            return false;
        }
        auto surface = canvas.ToSurface(withAlpha);
        if (!surface) {
            error = "out of memory drawing " + fileName;
            return false;
        }
        out.push_back({std::move(name), std::move(fileName), std::move(surface)});
        return true;
    }

private:
    std::vector<Picture>& out;
    std::string& error;
};

// The style frames (CogitarnFrameArt.cpp).

// Every state of one frame look, each as a picture "frame_<look>_<state>"; false on a failure.
bool DrawFrameLook(const FrameLook& look, Collector& pictures);

// The games' own pictures: Sudoku, Pentomino and the logic grid (CogitarnGameArt.cpp).

// The Sudoku board: its cells, the thicker lines between the boxes and the frame.
void DrawBoard(cairo_t* cr);
// The pencil marks 1 to 9 in a three by three strip of tiles, plain or crossed out.
void DrawSmallDigits(cairo_t* cr, const Faces& faces, bool crossed);
// Pencil buttons: plain, marked (teal with a corner dot) and crossed (a red cross on grey).
void DrawPencil(cairo_t* cr, int kind);
// One Pentomino square of the given side, fill and edge; mark 1 hatches it (overlapping), 2 adds
// a light dot (on the figure).
void DrawSquare(cairo_t* cr, int32_t size, uint32_t fill, uint32_t edge, int mark);
// The overlay laid on a figure's thumbnail in the chooser: selected, or solved.
void DrawChooserOverlay(cairo_t* cr, const Faces& faces, int32_t side, bool solved);
// The logic grid's six families of six symbols in one strip of tiles.
void DrawSymbolStrip(cairo_t* cr, const Faces& faces, int32_t tileW, int32_t tileH);
// The logic grid's hint marks: 1 neighbours (a double arrow), 2 left of (dots and an arrow
// head), 3 between (brackets around the middle item).
void DrawHint(cairo_t* cr, int kind);

} // namespace CogitarnArt
