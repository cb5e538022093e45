#pragma once

#include "tools/datapack/ArtPalette.h"
#include "tools/datapack/CairoCanvas.h"
#include "tools/datapack/comics/ComicScene.h"

#include <cairo.h>

#include <cstdint>

// What every drawing function of a panel is handed: the panel's rectangle on the page, where its
// ground line is, and the panel it draws. Props and characters are drawn in local units: the
// origin at their foot, y growing downwards, one unit a pixel at size 100.
namespace Comics {

struct Stage {
    cairo_t* cr = nullptr;
    const CairoArt::Faces* faces = nullptr;
    const Panel* panel = nullptr;
    double x = 0, y = 0, w = 0, h = 0;
    double ground = 0; // page y of the ground line

    [[nodiscard]] bool Night() const { return panel->time == "night"; }
    [[nodiscard]] double PageX(double percent) const { return x + w * percent / 100; }
    [[nodiscard]] double PageY(double percent) const {
        return ground - (ground - y) * percent / 100;
    }
};

// The colours: the program's palette, and the few natural colours mixed towards it.
using namespace ArtPalette;
inline constexpr uint32_t WHITE = 0xFFFFFFFF;
inline constexpr uint32_t SKY = 0xFF8EC3E8;
inline constexpr uint32_t WATER = 0xFF3F7FB5;
inline constexpr uint32_t WOOD = 0xFF8B5A2B;
inline constexpr uint32_t DARK_WOOD = 0xFF5E3A1A;
inline constexpr uint32_t SAND = 0xFFE9D3A0;
inline constexpr uint32_t STONE = 0xFFB4B0A8;
inline constexpr uint32_t LEAF = 0xFF3E9A5E;
inline constexpr uint32_t LIGHT = 0xFFFFE9A8; // lamp light, lit windows
inline constexpr uint32_t SKIN = 0xFFF1C8A0;
inline constexpr uint32_t SKIN_DARK = 0xFFC98E63;

// Local drawing: moves the origin to (px, py) on the page, scales by size and mirrors when asked.
// Pair with cairo_restore.
inline void BeginLocal(cairo_t* cr, double px, double py, double scale, bool mirror) {
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, mirror ? -scale : scale, scale);
}

// Fills the current path and outlines it in ink, the look of everything in the comics.
inline void FillInk(cairo_t* cr, uint32_t fill, double line = 2) {
    CairoArt::SetColour(cr, fill);
    cairo_fill_preserve(cr);
    CairoArt::SetColour(cr, INK);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t colour,
                 double width) {
    CairoArt::SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

inline void Disc(cairo_t* cr, double cx, double cy, double r, uint32_t fill, bool outline = true) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 6.283185307179586);
    if (outline)
        FillInk(cr, fill);
    else {
        CairoArt::SetColour(cr, fill);
        cairo_fill(cr);
    }
}

} // namespace Comics
