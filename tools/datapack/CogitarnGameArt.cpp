// The puzzle pack's pictures of each game: the Sudoku board, marks and pencils; the Pentomino
// squares and chooser overlays; the logic grid's symbols and hints.
#include "tools/datapack/CogitarnArtKit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace CogitarnArt {
namespace {

// Maps a row or column index 0–8 to its pixel offset: every cell is SU_CELL wide, and a SU_GAP is
// added after each full box, so index 3 starts at 3 × SU_CELL + SU_GAP and the gap sits between
// indices 2 and 3.
int32_t CellOrigin(int32_t index) {
    return index * SU_CELL + (index / 3) * SU_GAP;
}

} // namespace

// Paints the board in layers: white ground, tinted boxes, thin cell lines, heavy box bars and the
// outer border. Each later layer covers the edges of the earlier ones.
void DrawBoard(cairo_t* cr) {
    SetColour(cr, WHITE);
    cairo_paint(cr);
    // Alternate 3 × 3 boxes get a faint tint, so boxes read at a glance without the lines.
    for (int br = 0; br < 3; ++br)
        for (int bc = 0; bc < 3; ++bc)
            if ((br + bc) % 2 == 1) {
                SetColour(cr, Mix(WHITE, PAPER, 0.9));
                // The box starts at its first cell's origin. Its three cells have no gaps inside,
                // so 3 × SU_CELL covers it exactly and leaves the box gap untinted.
                cairo_rectangle(cr, CellOrigin(bc * 3), CellOrigin(br * 3), 3 * SU_CELL,
                                3 * SU_CELL);
                cairo_fill(cr);
            }
    // Thin lines on every cell edge inside a box...
    SetColour(cr, Mix(WHITE, INK, 0.45));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 9; ++i) {
        // Index 0 is the board edge, and 3 and 6 start a box where a heavy bar is drawn instead,
        // so only six thin lines per direction remain.
        if (i % 3 == 0)
            continue;
        // The half-pixel offset centres a 1-pixel line on one pixel column, so it covers that
        // pixel instead of blurring across two.
        const double p = CellOrigin(i) + 0.5;
        cairo_move_to(cr, p, 0);
        cairo_line_to(cr, p, SU_BOARD);
        cairo_move_to(cr, 0, p);
        cairo_line_to(cr, SU_BOARD, p);
    }
    cairo_stroke(cr);
    // ...and heavy ones over the gaps between boxes and around the board.
    SetColour(cr, INK);
    for (int i = 1; i < 3; ++i) {
        // CellOrigin(3) − SU_GAP is where the gap before box 1 begins; the bar reaches one pixel
        // past each side, so it also hides the thin edges of the cells next to it.
        const double p = CellOrigin(i * 3) - SU_GAP;
        cairo_rectangle(cr, p - 1, 0, SU_GAP + 2, SU_BOARD);
        cairo_rectangle(cr, 0, p - 1, SU_BOARD, SU_GAP + 2);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    // A 3-pixel stroke centred 1.5 pixels in fills exactly pixels 0 to 3 inside each board edge.
    cairo_rectangle(cr, 1.5, 1.5, SU_BOARD - 3, SU_BOARD - 3);
    cairo_stroke(cr);
}

// Lays digits 1–9 on a 3 × 3 grid of SU_MARK_TILE tiles: digit d goes in column (d−1) % 3 and row
// (d−1) / 3, so 5 lands in the middle and 7 bottom left. The baseline is 12 pixels below the tile
// top.
void DrawSmallDigits(cairo_t* cr, const Faces& faces, bool crossed) {
    for (int d = 1; d <= 9; ++d) {
        const double x = ((d - 1) % 3) * SU_MARK_TILE, y = ((d - 1) / 3) * SU_MARK_TILE;
        char text[2] = {static_cast<char>('0' + d), 0};
        SetColour(cr, crossed ? GREY : TEAL);
        CairoArt::Text(cr, faces.bold, 12, x + SU_MARK_TILE / 2.0, y + 12, text, true);
        if (crossed) {
            // A crossed digit is grey with a red slash from bottom left to top right, inset 1.5
            // pixels in its tile.
            SetColour(cr, RED);
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, x + 1.5, y + SU_MARK_TILE - 1.5);
            cairo_line_to(cr, x + SU_MARK_TILE - 1.5, y + 1.5);
            cairo_stroke(cr);
        }
    }
}

// Pencil buttons: plain, marked (teal with a corner dot) and crossed (a red cross on grey).
void DrawPencil(cairo_t* cr, int kind) {
    // Kind 0 is white, kind 1 a teal wash with a heavier teal border, and any other kind grey;
    // only kind 2 gets the red cross.
    const double s = SU_PENCIL;
    RoundedRect(cr, 1.5, 1.5, s - 3, s - 3, 6);
    SetColour(cr, kind == 0 ? WHITE : kind == 1 ? Mix(WHITE, TEAL, 0.45) : 0xFFE4E5E8);
    cairo_fill_preserve(cr);
    SetColour(cr, kind == 1 ? TEAL : INK);
    cairo_set_line_width(cr, kind == 1 ? 3 : 2);
    cairo_stroke(cr);
    if (kind == 1) {
        SetColour(cr, TEAL);
        // The marked dot sits 9 pixels in from the top right corner, with radius 4.
        cairo_arc(cr, s - 9, 9, 4, 0, 2 * PI);
        cairo_fill(cr);
    } else if (kind == 2) {
        SetColour(cr, RED);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 6, 6);
        cairo_line_to(cr, s - 6, s - 6);
        cairo_move_to(cr, s - 6, 6);
        cairo_line_to(cr, 6, s - 6);
        cairo_stroke(cr);
    }
}

namespace {

// ---------------------------------------------------------------- Pentomino

} // namespace

// Fills the whole surface and draws a 1-pixel edge on its outermost pixels. Mark 1 adds a white
// hatch and mark 2 a dot of radius size / 6; any other mark adds nothing.
void DrawSquare(cairo_t* cr, int32_t size, uint32_t fill, uint32_t edge, int mark) {
    SetColour(cr, fill);
    cairo_paint(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, size - 1, size - 1);
    cairo_stroke(cr);
    if (mark == 1) { // overlapping: hatched
        SetColour(cr, WithAlpha(WHITE, 180));
        cairo_set_line_width(cr, 2);
        // Starting at −size lets diagonals that begin left of the square still cross its lower
        // left. Each one rises 45° from (d, size) to (d + size, 0), 5 pixels apart.
        for (int d = -size; d < size; d += 5) {
            cairo_move_to(cr, d, size);
            cairo_line_to(cr, d + size, 0);
        }
        cairo_stroke(cr);
    } else if (mark == 2) { // on the figure: a light dot
        SetColour(cr, WithAlpha(WHITE, 200));
        cairo_arc(cr, size / 2.0, size / 2.0, size / 6.0, 0, 2 * PI);
        cairo_fill(cr);
    }
}

// An unsolved chooser gets only a 4-pixel amber ring in its outer pixels. A solved one gets a
// green disc 20 pixels in from the top right with a white tick, plus the word at side / 2, 6
// pixels above the bottom.
void DrawChooserOverlay(cairo_t* cr, const Faces& faces, int32_t side, bool solved) {
    if (!solved) {
        SetColour(cr, AMBER);
        cairo_set_line_width(cr, 4);
        cairo_rectangle(cr, 2, 2, side - 4, side - 4);
        cairo_stroke(cr);
        return;
    }
    SetColour(cr, GREEN);
    cairo_arc(cr, side - 20, 20, 16, 0, 2 * PI);
    cairo_fill(cr);
    SetColour(cr, WHITE);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, side - 28, 20);
    cairo_line_to(cr, side - 22, 27);
    cairo_line_to(cr, side - 12, 13);
    cairo_stroke(cr);
    SetColour(cr, GREEN);
    CairoArt::Text(cr, faces.bold, 14, side / 2.0, side - 6, "solved", true);
}

namespace {

// ---------------------------------------------------------------- logic-grid symbols

// Each family has its own shape language; colours only help.
constexpr std::array<uint32_t, 6> FAMILY_COLOURS{INK, TEAL, 0xFF7A4A1E, RED, 0xFF6A5ACD, GREEN};

void DrawSymbol(cairo_t* cr, const Faces& faces, int family, int value, double w, double h) {
    // Every shape scales from r, 0.4 of the smaller side; line width grows as r / 6 but never
    // drops below 1.5.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    const double lw = std::max(1.5, r / 6);
    // family must be 0–5 to index the colours; families 2–5 also index their tables with value −
    // 1, so value must be 1–6.
    SetColour(cr, FAMILY_COLOURS[static_cast<size_t>(family)]);
    switch (family) {
    case 0: { // digits in rings
        cairo_set_line_width(cr, lw);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        cairo_stroke(cr);
        // Family 0 shows value as a single ASCII digit.
        char text[2] = {static_cast<char>('0' + value), 0};
        CairoArt::Text(cr, faces.bold, r * 1.35, cx, cy + r * 0.48, text, true);
        break;
    }
    case 1: // solid geometric shapes
        switch (value) {
        case 1:
            cairo_arc(cr, cx, cy, r, 0, 2 * PI);
            break;
        case 2:
            CairoArt::Polygon(cr, cx, cy + r * 0.15, r * 1.1, 3);
            break;
        case 3:
            // The square is 1.7 r wide, centred, so its corners stay close to the ring radius.
            cairo_rectangle(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7);
            break;
        case 4:
            CairoArt::Polygon(cr, cx, cy, r, 5);
            break;
        case 5:
            CairoArt::Polygon(cr, cx, cy, r, 6);
            break;
        default:
            CairoArt::Polygon(cr, cx, cy, r * 1.1, 5, r * 0.45);
            break;
        }
        cairo_fill(cr);
        break;
    case 2: { // dice faces: an outlined square with pips
        cairo_set_line_width(cr, lw * 0.8);
        RoundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.25);
        cairo_stroke(cr);
        // Pip offsets are in units of half r: −1, 0 and 1 give the columns and rows at cx − 0.5 r,
        // cx and cx + 0.5 r. Value 3, for example, is three pips on the diagonal.
        static const std::array<std::vector<std::pair<int, int>>, 6> pips{{
            {{0, 0}},
            {{-1, -1}, {1, 1}},
            {{-1, -1}, {0, 0}, {1, 1}},
            {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
            {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
            {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        }};
        for (auto [px, py] : pips[static_cast<size_t>(value - 1)]) {
            cairo_arc(cr, cx + px * r * 0.5, cy + py * r * 0.5, r * 0.17, 0, 2 * PI);
            cairo_fill(cr);
        }
        break;
    }
    case 3: { // arrows in six directions
        // Angles are in degrees, 60 apart. Cairo's y axis points down, so −90 points straight up.
        static const std::array<double, 6> angles{-90, -30, 30, 90, 150, 210};
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angles[static_cast<size_t>(value - 1)] * PI / 180);
        // The arrow is built pointing along +x: tip at (r, 0), head back to x = 0 at ±0.75 r,
        // shaft to x = −r at ±0.3 r. The rotation then turns it.
        cairo_move_to(cr, r, 0);
        cairo_line_to(cr, 0, -r * 0.75);
        cairo_line_to(cr, 0, -r * 0.3);
        cairo_line_to(cr, -r, -r * 0.3);
        cairo_line_to(cr, -r, r * 0.3);
        cairo_line_to(cr, 0, r * 0.3);
        cairo_line_to(cr, 0, r * 0.75);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Restoring drops the translate and rotate, so the caller's transform is unchanged for the
        // next symbol.
        cairo_restore(cr);
        break;
    }
    case 4: { // card suits, a note and a sun, set in DejaVu
        static const std::array<const char*, 6> glyphs{"\u2660", "\u2665", "\u2666",
                                                       "\u2663", "\u266A", "\u2600"};
        CairoArt::Text(cr, faces.sans, r * 2.2, cx, cy + r * 0.75,
                       glyphs[static_cast<size_t>(value - 1)], true);
        break;
    }
    default: { // Greek letters in a square frame
        static const std::array<const char*, 6> letters{"\u03B1", "\u03B2", "\u03B3",
                                                        "\u03B4", "\u03B5", "\u03B6"};
        cairo_set_line_width(cr, lw * 0.6);
        cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
        cairo_stroke(cr);
        CairoArt::Text(cr, faces.sans, r * 1.6, cx, cy + r * 0.5,
                       letters[static_cast<size_t>(value - 1)], true);
        break;
    }
    }
}

} // namespace

// Draws all 36 symbols in one row, tile index family × 6 + value − 1: family 2, value 4 is tile 15
// at x = 15 × tileW. The surface must be 36 tiles wide.
void DrawSymbolStrip(cairo_t* cr, const Faces& faces, int32_t tileW, int32_t tileH) {
    for (int family = 0; family < 6; ++family)
        for (int value = 1; value <= 6; ++value) {
            cairo_save(cr);
            // Each symbol is drawn around the origin of its own translated tile, and the save /
            // restore pair keeps the offsets from adding up.
            cairo_translate(cr, (family * 6 + value - 1) * tileW, 0);
            DrawSymbol(cr, faces, family, value, tileW, tileH);
            cairo_restore(cr);
        }
}

// Draws in the SYMB_W × SYMB_H symbol size. Kind 1 is the neighbour arrow, kind 2 the left-of
// mark, and any other kind the between brackets.
void DrawHint(cairo_t* cr, int kind) {
    const double w = SYMB_W, h = SYMB_H;
    SetColour(cr, RED);
    cairo_set_line_width(cr, 3);
    if (kind == 1) { // neighbours: a double-headed arrow
        cairo_move_to(cr, 6, h / 2);
        cairo_line_to(cr, w - 6, h / 2);
        cairo_stroke(cr);
        for (double tip : {2.0, w - 2}) {
            // Each head's back edge lies 7 pixels inward from its tip, towards the middle, so the
            // two heads point outward.
            const double back = tip < w / 2 ? tip + 7 : tip - 7;
            cairo_move_to(cr, tip, h / 2);
            cairo_line_to(cr, back, h / 2 - 6);
            cairo_line_to(cr, back, h / 2 + 6);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (kind == 2) { // left of: three dots and an arrow head
        for (int i = 0; i < 3; ++i) {
            // The three dots sit at x = 4, 10 and 16, each with radius 2.
            cairo_arc(cr, 4 + i * 6, h / 2, 2, 0, 2 * PI);
            cairo_fill(cr);
        }
        cairo_move_to(cr, w - 2, h / 2);
        cairo_line_to(cr, w - 10, h / 2 - 8);
        cairo_line_to(cr, w - 10, h / 2 + 8);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else { // between: brackets around the middle item, which shows through
        cairo_set_line_width(cr, 2.5);
        // Each bracket has 5-pixel arms top and bottom, 2 pixels in from the edges, leaving the
        // middle open.
        cairo_move_to(cr, 7, 2);
        cairo_line_to(cr, 2, 2);
        cairo_line_to(cr, 2, h - 2);
        cairo_line_to(cr, 7, h - 2);
        cairo_move_to(cr, w - 7, 2);
        cairo_line_to(cr, w - 2, 2);
        cairo_line_to(cr, w - 2, h - 2);
        cairo_line_to(cr, w - 7, h - 2);
        cairo_stroke(cr);
    }
}

} // namespace CogitarnArt
