/*
 * Draws every picture of the puzzle program and passes each one to a Collector in a fixed order:
 * the loading screen, six screen backgrounds, six icons, the frames, then the Sudoku, Pentomino
 * and logic-grid art. Each picture gets its own Canvas, sized by the constants in CogitarnArt.h.
 * After drawing, Collector::Add checks Cairo's status and converts the canvas. The first failure
 * ends DrawPictures with the collector's message. The backgrounds and squares are stored opaque,
 * and the icons, marks and overlays keep their alpha. The fonts are opened before anything is
 * drawn, because several pictures contain text.
 */
#include "tools/datapack/CogitarnArt.h"

#include "tools/datapack/CogitarnArtKit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

namespace CogitarnArt {

namespace {

// ---------------------------------------------------------------- screens

struct Screen {
    // Both the registry name and the file stem under "screens/".
    const char* name;
    // Colour of the four-pixel line under the title bar.
    uint32_t accent;
    int pattern; // 0 menu, 1 grid, 2 squares, 3 isometric, 4 dots, 5 frames
};
// The order here is the order in which the screens land in out.
constexpr std::array<Screen, 6> SCREENS{{{"bgMenu", AMBER, 0},
                                         {"bgSudoku", TEAL, 1},
                                         {"bgPento", GREEN, 2},
                                         {"bgCube", RED, 3},
                                         {"bgLogic", 0xFF6A5ACD, 4},
                                         {"bgRewards", AMBER, 5}}};
// The title bar every screen has, and its accent line.
constexpr int32_t TITLE_BAR = 56;

// Paints the paper first, then the pattern, and the title bar last, so the bar covers whatever the
// pattern drew under it.
void DrawBackground(cairo_t* cr, const Screen& screen, int32_t w, int32_t h) {
    SetColour(cr, PAPER);
    cairo_paint(cr);
    // A faint pattern of the game's own shape, far below the contrast of anything drawn on it.
    SetColour(cr, WithAlpha(Mix(PAPER, INK, 0.5), 22));
    // The half-pixel offsets below put the 1-pixel lines on pixel centres, so they stay sharp.
    cairo_set_line_width(cr, 1);
    switch (screen.pattern) {
    case 0:
        // Dots every 40 pixels, with every other row shifted by 20. For example, y 76 gives 76 /
        // 40 = 1, so its row starts at x 20, and y 116 gives 2, so its row starts at 0.
        for (int y = TITLE_BAR + 20; y < h; y += 40)
            for (int x = (y / 40) % 2 * 20; x < w; x += 40) {
                cairo_arc(cr, x + 0.5, y + 0.5, 3, 0, 2 * PI);
                cairo_fill(cr);
            }
        break;
    case 1:
        // A square grid at a 24-pixel pitch below the title bar.
        for (int x = 0; x < w; x += 24) {
            cairo_move_to(cr, x + 0.5, TITLE_BAR);
            cairo_line_to(cr, x + 0.5, h);
        }
        for (int y = TITLE_BAR; y < h; y += 24) {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, w, y + 0.5);
        }
        cairo_stroke(cr);
        break;
    case 2:
        // 14-pixel squares on rows 32 apart, each row shifted by 0, 8 or 16. For example, y 64
        // gives 64 / 32 = 2, and 2 % 3 = 2, so that row starts at x 24. The pitch along a row is
        // 48.
        for (int y = TITLE_BAR + 8; y < h; y += 32)
            for (int x = 8 + (y / 32) % 3 * 8; x < w; x += 48)
                cairo_rectangle(cr, x + 0.5, y + 0.5, 14, 14);
        cairo_stroke(cr);
        break;
    case 3:
        // The lines start as far left as x = -h so that slanted lines also cover the left edge.
        // The factor 0.577 tilts each line about 30 degrees from vertical, one each way from every
        // start point, which gives an isometric lattice.
        for (int x = -h; x < w + h; x += 30) {
            cairo_move_to(cr, x, TITLE_BAR);
            cairo_line_to(cr, x + (h - TITLE_BAR) * 0.577, h);
            cairo_move_to(cr, x, TITLE_BAR);
            cairo_line_to(cr, x - (h - TITLE_BAR) * 0.577, h);
        }
        cairo_stroke(cr);
        break;
    case 4:
        // Dots of radius 2 centred on a 24-pixel grid.
        for (int y = TITLE_BAR + 12; y < h; y += 24)
            for (int x = 12; x < w; x += 24) {
                cairo_arc(cr, x, y, 2, 0, 2 * PI);
                cairo_fill(cr);
            }
        break;
    default:
        // Outlined 36 by 28 frames on rows 64 apart and at an 80-pixel pitch, with every other row
        // shifted by 40.
        for (int y = TITLE_BAR + 16; y < h; y += 64)
            for (int x = 16 + (y / 64) % 2 * 40; x < w; x += 80)
                cairo_rectangle(cr, x + 0.5, y + 0.5, 36, 28);
        cairo_stroke(cr);
        break;
    }
    // The title bar: ink with the game's accent below it.
    SetColour(cr, INK);
    cairo_rectangle(cr, 0, 0, w, TITLE_BAR);
    cairo_fill(cr);
    SetColour(cr, screen.accent);
    // The accent line sits directly under the bar, from y 56 to 60.
    cairo_rectangle(cr, 0, TITLE_BAR, w, 4);
    cairo_fill(cr);
}

// Draws an ink band 200 pixels high with the title and subtitle centred on baselines 120 and 165.
// Below it are five rounded tiles and "Loading…" at 72% of the height.
void DrawLoading(cairo_t* cr, const Faces& faces, int32_t w, int32_t h) {
    SetColour(cr, PAPER);
    cairo_paint(cr);
    SetColour(cr, INK);
    cairo_rectangle(cr, 0, 0, w, 200);
    cairo_fill(cr);
    const std::array<uint32_t, 5> colours{AMBER, TEAL, RED, GREEN, GREY};
    for (int i = 0; i < 5; ++i) {
        SetColour(cr, colours[static_cast<size_t>(i)]);
        // Tiles 60 wide at a pitch of 76 span x 60 to 424 of the 480-pixel width.
        RoundedRect(cr, 60 + i * 76, 300, 60, 60, 10);
        cairo_fill(cr);
    }
    SetColour(cr, WHITE);
    CairoArt::Text(cr, faces.bold, 56, w / 2.0, 120, "Cogitarn", true);
    SetColour(cr, Mix(WHITE, AMBER, 0.5));
    CairoArt::Text(cr, faces.sans, 20, w / 2.0, 165, "Four puzzles and a gallery", true);
    SetColour(cr, INK);
    CairoArt::Text(cr, faces.sans, 22, w / 2.0, h * 0.72, "Loading\u2026", true);
}

// ---------------------------------------------------------------- icons

void IconSudoku(cairo_t* cr) {
    // The icons are 64 by 64. This board fills the box from 6 to 58.
    SetColour(cr, WHITE);
    RoundedRect(cr, 6, 6, 52, 52, 4);
    cairo_fill_preserve(cr);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 9; ++i) {
        cairo_set_line_width(cr, i % 3 == 0 ? 2.5 : 1);
        const double p = 6 + 52.0 * i / 9;
        cairo_move_to(cr, p, 6);
        cairo_line_to(cr, p, 58);
        cairo_move_to(cr, 6, p);
        cairo_line_to(cr, 58, p);
        cairo_stroke(cr);
    }
    SetColour(cr, TEAL);
    // Cell numbers run row by row from 0 to 80: 40 gives row 4, column 4, the centre. Each cell
    // gets a 4-pixel square one pixel inside its top-left corner.
    for (int c : {0, 4, 8, 12, 20, 24, 28, 40, 44, 52, 60, 76, 80}) {
        const int r = c / 9, col = c % 9;
        cairo_rectangle(cr, 7 + col * 52.0 / 9, 7 + r * 52.0 / 9, 4, 4);
    }
    // One fill covers every rectangle added in the loop.
    cairo_fill(cr);
}

void IconPento(cairo_t* cr) {
    // An F pentomino.
    const int cells[5][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}};
    // Each cell is filled and outlined on its own, so shared edges are stroked twice.
    for (const auto& c : cells) {
        SetColour(cr, GREEN);
        cairo_rectangle(cr, 8 + c[0] * 16, 8 + c[1] * 16, 16, 16);
        cairo_fill_preserve(cr);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void IconCube(cairo_t* cr) {
    // dx and dy are s times cos 30° and sin 30°, the isometric offsets. The top vertex is at (32,
    // 6).
    const double cx = 32, top = 6, s = 26;
    const double dx = s * 0.866, dy = s * 0.5;
    // Splits the parallelogram from (x0, y0), spanned by the vectors a and b, into 3 by 3
    // stickers. Each sticker is filled and then outlined.
    auto face = [&](double x0, double y0, double ax, double ay, double bx, double by,
                    uint32_t colour) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double x = x0 + ax * i / 3 + bx * j / 3;
                const double y = y0 + ay * i / 3 + by * j / 3;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + ax / 3, y + ay / 3);
                cairo_line_to(cr, x + ax / 3 + bx / 3, y + ay / 3 + by / 3);
                cairo_line_to(cr, x + bx / 3, y + by / 3);
                cairo_close_path(cr);
                SetColour(cr, colour);
                cairo_fill_preserve(cr);
                SetColour(cr, INK);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
    };
    face(cx, top, dx, dy, -dx, dy, RED);               // top
    face(cx - dx, top + dy, dx, dy, 0, s, 0xFF3B6FD8); // left
    // The right face starts at the nearest vertex, (32, 32), and the cube reaches down to y 58.
    face(cx, top + 2 * dy, dx, -dy, 0, s, 0xFFF2C230); // right
}

void IconLogic(cairo_t* cr) {
    SetColour(cr, WHITE);
    cairo_rectangle(cr, 6, 6, 52, 52);
    cairo_fill_preserve(cr);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double x = 15 + j * 17, y = 15 + i * 17;
            // Picking the shape by (i + j) % 3 puts each shape once in every row and every column:
            // circle, triangle, square.
            switch ((i + j) % 3) {
            case 0:
                SetColour(cr, TEAL);
                cairo_arc(cr, x, y, 6, 0, 2 * PI);
                break;
            case 1:
                SetColour(cr, AMBER);
                CairoArt::Polygon(cr, x, y, 7, 3);
                break;
            default:
                SetColour(cr, RED);
                cairo_rectangle(cr, x - 5, y - 5, 10, 10);
                break;
            }
            cairo_fill(cr);
        }
}

// A framed picture: amber frame, sky, green hills and a sun, with the outline drawn last over all
// of them.
void IconRewards(cairo_t* cr) {
    SetColour(cr, AMBER);
    RoundedRect(cr, 4, 8, 56, 48, 3);
    cairo_fill(cr);
    SetColour(cr, 0xFFBFE3F0);
    cairo_rectangle(cr, 11, 15, 42, 34);
    cairo_fill(cr);
    SetColour(cr, GREEN);
    cairo_move_to(cr, 11, 49);
    cairo_line_to(cr, 25, 30);
    cairo_line_to(cr, 35, 41);
    cairo_line_to(cr, 42, 34);
    cairo_line_to(cr, 53, 49);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, 0xFFF2C230);
    cairo_arc(cr, 44, 23, 4, 0, 2 * PI);
    cairo_fill(cr);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 2);
    // The path is built again because the earlier cairo_fill used it up.
    RoundedRect(cr, 4, 8, 56, 48, 3);
    cairo_stroke(cr);
}

void IconExit(cairo_t* cr) {
    SetColour(cr, INK);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 8, 8, 28, 48);
    cairo_stroke(cr);
    SetColour(cr, RED);
    // The shaft stops at x 54, and the arrow head reaches x 58.
    cairo_move_to(cr, 26, 32);
    cairo_line_to(cr, 54, 32);
    cairo_stroke(cr);
    cairo_move_to(cr, 58, 32);
    cairo_line_to(cr, 46, 22);
    cairo_line_to(cr, 46, 42);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

// Stops at the first failed step. Pictures added before that step stay in out.
bool DrawPictures(const FontFiles& fonts, std::vector<Picture>& out, std::string& error) {
    Faces faces;
    if (!faces.Open(fonts.sans, fonts.sansBold, fonts.mono, error))
        return false;
    Collector pictures(out, error);
    {
        Canvas c(480, 640);
        DrawLoading(c.Cr(), faces, 480, 640);
        // The empty name marks the one picture that is opened by its file name.
        if (!pictures.Add("", "loading.mgf", c, false))
            return false;
    }
    for (const Screen& screen : SCREENS) {
        Canvas c(480, 640);
        DrawBackground(c.Cr(), screen, 480, 640);
        if (!pictures.Add(screen.name, std::string("screens/") + screen.name + ".mgf", c, false))
            return false;
    }
    // The name is also the file stem under "icons/". Icons keep their alpha.
    const std::array<std::pair<const char*, void (*)(cairo_t*)>, 6> icons{
        {{"icoSudoku", IconSudoku},
         {"icoPento", IconPento},
         {"icoCube", IconCube},
         {"icoLogic", IconLogic},
         {"icoRewards", IconRewards},
         {"icoExit", IconExit}}};
    for (const auto& [name, draw] : icons) {
        Canvas c(64, 64);
        draw(c.Cr());
        if (!pictures.Add(name, std::string("icons/") + name + ".mgf", c, true))
            return false;
    }
    for (const FrameLook& look : FrameLooks())
        if (!DrawFrameLook(look, pictures))
            return false;
    {
        Canvas c(SU_BOARD, SU_BOARD);
        DrawBoard(c.Cr());
        if (!pictures.Add("SuBoard", "sudoku/board.mgf", c, false))
            return false;
    }
    // Pass 0 draws the plain marks and pass 1 the crossed ones, each on a sheet of three by three
    // tiles.
    for (int crossed = 0; crossed < 2; ++crossed) {
        Canvas c(3 * SU_MARK_TILE, 3 * SU_MARK_TILE);
        DrawSmallDigits(c.Cr(), faces, crossed == 1);
        if (!pictures.Add(crossed ? "SmallDigitsOFF" : "SmallDigits",
                          crossed ? "sudoku/smallDigitsOff.mgf" : "sudoku/smallDigits.mgf", c,
                          true))
            return false;
    }
    // Kind 0 is registered as "pencil0" and kinds 1 and 2 as "1" and "2". Their files are pencil0
    // to pencil2.
    const std::array<const char*, 3> pencilNames{"pencil0", "1", "2"};
    for (int kind = 0; kind < 3; ++kind) {
        Canvas c(SU_PENCIL, SU_PENCIL);
        DrawPencil(c.Cr(), kind);
        if (!pictures.Add(pencilNames[static_cast<size_t>(kind)],
                          "sudoku/pencil" + std::to_string(kind) + ".mgf", c, true))
            return false;
    }
    // The arguments for DrawSquare for each picture. The mark follows DrawSquare's meaning: 0
    // none, 1 hatched, 2 a dot.
    struct SquareArt {
        const char* name;
        int32_t size;
        uint32_t fill;
        uint32_t edge;
        int mark;
    };
    const std::array<SquareArt, 8> squares{{
        {"figSq", PM_SQUARE, TEAL, INK, 0},
        {"figSq3", PM_SQUARE, RED, INK, 1},
        {"figSq4", PM_SQUARE, GREEN, INK, 2},
        {"figSq2", PM_SQUARE, Mix(PAPER, INK, 0.18), Mix(PAPER, INK, 0.35), 0},
        {"Corner", PM_SQUARE, INK, INK, 0},
        {"Corner2", PM_SQUARE, INK, INK, 0},
        {"figSqSmall", PM_THUMB_SQUARE, Mix(PAPER, INK, 0.3), Mix(PAPER, INK, 0.45), 0},
        {"CornerSmall", PM_THUMB_SQUARE, INK, INK, 0},
    }};
    for (const SquareArt& s : squares) {
        Canvas c(s.size, s.size);
        DrawSquare(c.Cr(), s.size, s.fill, s.edge, s.mark);
        if (!pictures.Add(s.name, std::string("pentomino/") + s.name + ".mgf", c, false))
            return false;
    }
    for (int solved = 0; solved < 2; ++solved) {
        // 19 thumbnail squares make a side of 152 pixels.
        const int32_t side = 19 * PM_THUMB_SQUARE;
        Canvas c(side, side);
        DrawChooserOverlay(c.Cr(), faces, side, solved == 1);
        if (!pictures.Add(solved ? "pmSolved" : "pmSelected",
                          solved ? "pentomino/solved.mgf" : "pentomino/selected.mgf", c, true))
            return false;
    }
    {
        // Six families of six make 36 tiles in one row: 1008 pixels for the small strip.
        Canvas c(36 * SYMB_W, SYMB_H);
        DrawSymbolStrip(c.Cr(), faces, SYMB_W, SYMB_H);
        if (!pictures.Add("Symb", "logic/symb.mgf", c, true))
            return false;
    }
    {
        Canvas c(36 * BIG_SYMB_W, BIG_SYMB_H);
        DrawSymbolStrip(c.Cr(), faces, BIG_SYMB_W, BIG_SYMB_H);
        if (!pictures.Add("bigSymb", "logic/bigSymb.mgf", c, true))
            return false;
    }
    // Kinds 1 to 3 become Hint1 to Hint3 under "logic/".
    for (int kind = 1; kind <= 3; ++kind) {
        Canvas c(SYMB_W, SYMB_H);
        DrawHint(c.Cr(), kind);
        const std::string name = "Hint" + std::to_string(kind);
        if (!pictures.Add(name, "logic/" + name + ".mgf", c, true))
            return false;
    }
    return true;
}

} // namespace CogitarnArt
