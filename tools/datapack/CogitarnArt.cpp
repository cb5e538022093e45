#include "tools/datapack/CogitarnArt.h"

#include "tools/datapack/CairoCanvas.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

namespace CogitarnArt {

namespace {

using CairoArt::Canvas;
using CairoArt::Faces;
using CairoArt::Mix;
using CairoArt::RoundedRect;
using CairoArt::SetColour;
using CairoArt::WithAlpha;

constexpr double PI = std::numbers::pi;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t PALE_GREY = 0xFFD9DBDF;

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

// ---------------------------------------------------------------- screens

struct Screen {
    const char* name;
    uint32_t accent;
    int pattern; // 0 menu, 1 grid, 2 squares, 3 isometric, 4 dots, 5 frames
};
constexpr std::array<Screen, 6> SCREENS{{{"bgMenu", AMBER, 0},
                                         {"bgSudoku", TEAL, 1},
                                         {"bgPento", GREEN, 2},
                                         {"bgCube", RED, 3},
                                         {"bgLogic", 0xFF6A5ACD, 4},
                                         {"bgRewards", AMBER, 5}}};
// The title bar every screen has, and its accent line.
constexpr int32_t TITLE_BAR = 56;

void DrawBackground(cairo_t* cr, const Screen& screen, int32_t w, int32_t h) {
    SetColour(cr, PAPER);
    cairo_paint(cr);
    // A faint pattern of the game's own shape, far below the contrast of anything drawn on it.
    SetColour(cr, WithAlpha(Mix(PAPER, INK, 0.5), 22));
    cairo_set_line_width(cr, 1);
    switch (screen.pattern) {
    case 0:
        for (int y = TITLE_BAR + 20; y < h; y += 40)
            for (int x = (y / 40) % 2 * 20; x < w; x += 40) {
                cairo_arc(cr, x + 0.5, y + 0.5, 3, 0, 2 * PI);
                cairo_fill(cr);
            }
        break;
    case 1:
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
        for (int y = TITLE_BAR + 8; y < h; y += 32)
            for (int x = 8 + (y / 32) % 3 * 8; x < w; x += 48)
                cairo_rectangle(cr, x + 0.5, y + 0.5, 14, 14);
        cairo_stroke(cr);
        break;
    case 3:
        for (int x = -h; x < w + h; x += 30) {
            cairo_move_to(cr, x, TITLE_BAR);
            cairo_line_to(cr, x + (h - TITLE_BAR) * 0.577, h);
            cairo_move_to(cr, x, TITLE_BAR);
            cairo_line_to(cr, x - (h - TITLE_BAR) * 0.577, h);
        }
        cairo_stroke(cr);
        break;
    case 4:
        for (int y = TITLE_BAR + 12; y < h; y += 24)
            for (int x = 12; x < w; x += 24) {
                cairo_arc(cr, x, y, 2, 0, 2 * PI);
                cairo_fill(cr);
            }
        break;
    default:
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
    cairo_rectangle(cr, 0, TITLE_BAR, w, 4);
    cairo_fill(cr);
}

void DrawLoading(cairo_t* cr, const Faces& faces, int32_t w, int32_t h) {
    SetColour(cr, PAPER);
    cairo_paint(cr);
    SetColour(cr, INK);
    cairo_rectangle(cr, 0, 0, w, 200);
    cairo_fill(cr);
    const std::array<uint32_t, 5> colours{AMBER, TEAL, RED, GREEN, GREY};
    for (int i = 0; i < 5; ++i) {
        SetColour(cr, colours[static_cast<size_t>(i)]);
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
    for (int c : {0, 4, 8, 12, 20, 24, 28, 40, 44, 52, 60, 76, 80}) {
        const int r = c / 9, col = c % 9;
        cairo_rectangle(cr, 7 + col * 52.0 / 9, 7 + r * 52.0 / 9, 4, 4);
    }
    cairo_fill(cr);
}

void IconPento(cairo_t* cr) {
    // An F pentomino.
    const int cells[5][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}};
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
    const double cx = 32, top = 6, s = 26;
    const double dx = s * 0.866, dy = s * 0.5;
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
    RoundedRect(cr, 4, 8, 56, 48, 3);
    cairo_stroke(cr);
}

void IconExit(cairo_t* cr) {
    SetColour(cr, INK);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 8, 8, 28, 48);
    cairo_stroke(cr);
    SetColour(cr, RED);
    cairo_move_to(cr, 26, 32);
    cairo_line_to(cr, 54, 32);
    cairo_stroke(cr);
    cairo_move_to(cr, 58, 32);
    cairo_line_to(cr, 46, 22);
    cairo_line_to(cr, 46, 42);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- style frames

// How one element state looks. Every state differs in more than its hue: pressed frames sink
// (no shadow, a darker inner edge), disabled ones are hatched with a thin grey border.
struct FrameStyle {
    uint32_t fill;
    uint32_t border;
    double borderWidth;
    double radius;
    bool shadow;
    bool hatched;
    bool sunken;
};

constexpr FrameStyle STYLE_DEFAULT{WHITE, INK, 2, 6, true, false, false};
constexpr FrameStyle STYLE_ACTIVE{0xFFFFF6E3, TEAL, 3, 6, true, false, false};
constexpr FrameStyle STYLE_PRESSED{AMBER, INK, 3, 6, false, false, true};
constexpr FrameStyle STYLE_DISABLED{0xFFE4E5E8, GREY, 1, 6, false, true, false};

constexpr int32_t FRAME = 24; // nine-piece source pictures: corners and edges of 8

void DrawFrame(cairo_t* cr, const FrameStyle& s, double w, double h) {
    const double inset = s.borderWidth / 2 + (s.shadow ? 0 : 0.5);
    if (s.shadow) {
        SetColour(cr, WithAlpha(INK, 90));
        RoundedRect(cr, 1, 3, w - 2, h - 3, s.radius);
        cairo_fill(cr);
    }
    const double bottom = s.shadow ? h - 2 : h;
    RoundedRect(cr, inset, inset, w - 2 * inset, bottom - 2 * inset, s.radius);
    SetColour(cr, s.fill);
    cairo_fill_preserve(cr);
    if (s.hatched) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        SetColour(cr, WithAlpha(GREY, 110));
        cairo_set_line_width(cr, 1);
        for (double d = -h; d < w; d += 4) {
            cairo_move_to(cr, d, h);
            cairo_line_to(cr, d + h, 0);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    SetColour(cr, s.border);
    cairo_set_line_width(cr, s.borderWidth);
    cairo_stroke(cr);
    if (s.sunken) {
        SetColour(cr, WithAlpha(INK, 120));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, s.radius, s.borderWidth + 1.5);
        cairo_line_to(cr, w - s.radius, s.borderWidth + 1.5);
        cairo_stroke(cr);
    }
}

const FrameStyle& StyleFor(std::string_view state) {
    if (state == "active")
        return STYLE_ACTIVE;
    if (state == "pressed")
        return STYLE_PRESSED;
    if (state == "disabled")
        return STYLE_DISABLED;
    return STYLE_DEFAULT;
}

// A check box or radio dot drawn in a 40 × 40 cap, with the mark when on.
void DrawCheckCap(cairo_t* cr, const FrameStyle& s, bool on, bool round) {
    const uint32_t box = s.hatched ? 0xFFE4E5E8 : WHITE;
    if (round)
        cairo_arc(cr, 20, 20, 11, 0, 2 * PI);
    else
        RoundedRect(cr, 9, 9, 22, 22, 3);
    SetColour(cr, box);
    cairo_fill_preserve(cr);
    SetColour(cr, s.hatched ? GREY : INK);
    cairo_set_line_width(cr, s.hatched ? 1.5 : 2.5);
    cairo_stroke(cr);
    if (!on)
        return;
    SetColour(cr, s.hatched ? GREY : (s.sunken ? INK : GREEN));
    if (round) {
        cairo_arc(cr, 20, 20, 6, 0, 2 * PI);
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 13, 20);
        cairo_line_to(cr, 18, 26);
        cairo_line_to(cr, 28, 12);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
}

void DrawArrow(cairo_t* cr, const FrameStyle& s, bool up) {
    DrawFrame(cr, s, 24, 24);
    SetColour(cr, s.hatched ? GREY : INK);
    const double tip = up ? 7 : 16, base = up ? 15 : 8;
    cairo_move_to(cr, 12, tip);
    cairo_line_to(cr, 6, base);
    cairo_line_to(cr, 18, base);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The frame looks the style file uses, each with the states it has.
const std::vector<FrameLook>& LookTable() {
    static const std::vector<FrameLook> table = [] {
        std::vector<FrameLook> t;
        auto add = [&t](const char* look, std::initializer_list<const char*> states) {
            for (const char* s : states)
                t.push_back({look, s});
        };
        const auto buttonStates = {"default", "active", "pressed", "disabled"};
        const auto pressStates = {"default", "pressed", "disabled"};
        add("button", buttonStates);
        add("bigButton", buttonStates);
        add("check", pressStates);
        add("checkOn", pressStates);
        add("radio", pressStates);
        add("radioOn", pressStates);
        add("tab", pressStates);
        add("tabOn", pressStates);
        add("digitKey", pressStates);
        add("thumb", pressStates);
        add("arrowUp", pressStates);
        add("arrowDown", pressStates);
        add("key", {"default", "pressed"});
        add("listbase", {"default", "disabled"});
        add("sliderTrack", {"default", "disabled"});
        add("progress", {"default", "disabled"});
        add("panel", {"default"});
        add("msgBox", {"default"});
        add("help", {"default"});
        add("listHeader", {"default"});
        add("separator", {"default"});
        add("selection", {"default"});
        add("scroller", {"default"});
        add("edit", {"default"});
        add("selFrame", {"default"});
        add("veil", {"default"});
        add("suSame", {"default"});
        add("suArea", {"default"});
        add("usedUp", {"default"});
        return t;
    }();
    return table;
}

bool DrawFrameLook(const FrameLook& look, Collector& pictures) {
    const std::string look_(look.look);
    const FrameStyle& s = StyleFor(look.state);
    const std::string name = std::string("frame_") + look.look + "_" + look.state;
    const std::string file = std::string("frames/") + look.look + "_" + look.state + ".mgf";
    const bool check = look_ == "check" || look_ == "checkOn";
    const bool radio = look_ == "radio" || look_ == "radioOn";
    if (check || radio) {
        // One row: the 40 × 40 box cap, a middle that stretches, an 8-pixel end.
        Canvas c(56, 40);
        FrameStyle flat = s;
        flat.radius = 6;
        DrawFrame(c.Cr(), flat, 56, 40);
        DrawCheckCap(c.Cr(), s, look_ == "checkOn" || look_ == "radioOn", radio);
        return pictures.Add(name, file, c, true);
    }
    if (look_ == "arrowUp" || look_ == "arrowDown") {
        Canvas c(24, 24);
        DrawArrow(c.Cr(), s, look_ == "arrowUp");
        return pictures.Add(name, file, c, true);
    }
    if (look_ == "thumb") {
        // One column: 8-pixel caps and a middle with grip lines that tiles.
        Canvas c(24, 24);
        FrameStyle t = s;
        t.radius = 5;
        t.fill = s.sunken ? AMBER : (s.hatched ? s.fill : TEAL);
        DrawFrame(c.Cr(), t, 24, 24);
        return pictures.Add(name, file, c, true);
    }
    if (look_ == "suSame") {
        // Opaque, so the blitter lays the board's tints as plain fills and copies: the board
        // draws them one pixel inside each cell, where they cover no grid line. Cut in 4-pixel
        // pieces: a teal ring round a teal wash; a pencil mark gets the wash alone. In grey
        // the wash (about 210) lies between the hint's yellow (221 on white) and its wrong-digit
        // red (185), the ring (about 136) between the conflict red (93) and the amber selection
        // frame (170).
        Canvas c(12, 12);
        SetColour(c.Cr(), Mix(WHITE, TEAL, 0.37));
        cairo_paint(c.Cr());
        SetColour(c.Cr(), Mix(WHITE, TEAL, 0.95));
        cairo_set_line_width(c.Cr(), 2);
        cairo_rectangle(c.Cr(), 1, 1, 10, 10);
        cairo_stroke(c.Cr());
        return pictures.Add(name, file, c, false);
    }
    if (look_ == "suArea") {
        // An opaque light ink wash, quieter than the same-digit one and in grey well apart from
        // the hint's main yellow (about 230 against 221 on white), which it never shows beside.
        Canvas c(8, 8);
        SetColour(c.Cr(), Mix(WHITE, INK, 0.12));
        cairo_paint(c.Cr());
        return pictures.Add(name, file, c, false);
    }
    if (look_ == "usedUp") {
        // Two 16-pixel tiles: a paper veil that stretches over the control, and the same veil
        // with a green tick badge for the top right corner.
        Canvas c(32, 16);
        cairo_t* cr = c.Cr();
        SetColour(cr, WithAlpha(PAPER, 150));
        cairo_paint(cr);
        cairo_arc(cr, 24, 8, 6.5, 0, 2 * PI);
        SetColour(cr, GREEN);
        cairo_fill(cr);
        SetColour(cr, WHITE);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 21, 8.5);
        cairo_line_to(cr, 23.5, 11);
        cairo_line_to(cr, 27.5, 5.5);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        return pictures.Add(name, file, c, true);
    }
    Canvas c(FRAME, FRAME);
    cairo_t* cr = c.Cr();
    if (look_ == "bigButton") {
        FrameStyle b = s;
        b.radius = 8;
        if (!s.sunken && !s.hatched)
            b.fill = look.state == std::string("active") ? 0xFFFFF6E3 : 0xFFFFFCF5;
        DrawFrame(cr, b, FRAME, FRAME);
    } else if (look_ == "tab" || look_ == "tabOn") {
        FrameStyle t = s;
        t.radius = 4;
        if (look_ == "tabOn" && !s.hatched)
            t.fill = s.sunken ? Mix(AMBER, INK, 0.2) : AMBER;
        if (look_ == "tabOn")
            t.borderWidth = 3;
        DrawFrame(cr, t, FRAME, FRAME);
    } else if (look_ == "digitKey") {
        FrameStyle d = s;
        d.radius = 4;
        DrawFrame(cr, d, FRAME, FRAME);
    } else if (look_ == "key") {
        FrameStyle k = s;
        k.radius = 3;
        DrawFrame(cr, k, FRAME, FRAME);
    } else if (look_ == "panel" || look_ == "msgBox" || look_ == "help") {
        SetColour(cr, WithAlpha(INK, 70));
        RoundedRect(cr, 1, 2, FRAME - 1, FRAME - 2, 8);
        cairo_fill(cr);
        RoundedRect(cr, 1, 1, FRAME - 3, FRAME - 4, 8);
        SetColour(cr, look_ == "help" ? WHITE : 0xFFFBF8F2);
        cairo_fill_preserve(cr);
        SetColour(cr, look_ == "msgBox" ? AMBER : INK);
        cairo_set_line_width(cr, look_ == "msgBox" ? 3 : 2);
        cairo_stroke(cr);
    } else if (look_ == "listbase" || look_ == "edit" || look_ == "scroller" ||
               look_ == "sliderTrack") {
        const bool disabled = look.state == std::string("disabled");
        cairo_rectangle(cr, 1, 1, FRAME - 2, FRAME - 2);
        SetColour(cr, disabled
                          ? 0xFFE4E5E8
                          : (look_ == "scroller" || look_ == "sliderTrack" ? Mix(PAPER, INK, 0.12)
                                                                           : WHITE));
        cairo_fill_preserve(cr);
        SetColour(cr, disabled ? GREY : INK);
        cairo_set_line_width(cr, disabled ? 1 : 2);
        cairo_stroke(cr);
    } else if (look_ == "progress") {
        const bool disabled = look.state == std::string("disabled");
        cairo_rectangle(cr, 2, 2, FRAME - 4, FRAME - 4);
        SetColour(cr, disabled ? GREY : TEAL);
        cairo_fill(cr);
    } else if (look_ == "listHeader") {
        // Light, so the column titles in the list's own dark font read on it.
        SetColour(cr, PALE_GREY);
        cairo_paint(cr);
        SetColour(cr, AMBER);
        cairo_rectangle(cr, 0, FRAME - 3, FRAME, 3);
        cairo_fill(cr);
    } else if (look_ == "separator") {
        SetColour(cr, GREY);
        cairo_paint(cr);
    } else if (look_ == "selection") {
        SetColour(cr, WithAlpha(AMBER, 200));
        cairo_paint(cr);
        SetColour(cr, INK);
        cairo_rectangle(cr, 0, 0, FRAME, 2);
        cairo_rectangle(cr, 0, FRAME - 2, FRAME, 2);
        cairo_fill(cr);
    } else if (look_ == "veil") {
        SetColour(cr, WithAlpha(PAPER, 200));
        cairo_paint(cr);
    } else if (look_ == "selFrame") {
        // A thick amber ring with a clear middle, so the cell's digit shows through.
        SetColour(cr, AMBER);
        cairo_set_line_width(cr, 4);
        cairo_rectangle(cr, 2, 2, FRAME - 4, FRAME - 4);
        cairo_stroke(cr);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, 0.5, FRAME - 1, FRAME - 1);
        cairo_stroke(cr);
    } else {
        DrawFrame(cr, s, FRAME, FRAME);
    }
    return pictures.Add(name, file, c, true);
}

// ---------------------------------------------------------------- Sudoku

int32_t CellOrigin(int32_t index) {
    return index * SU_CELL + (index / 3) * SU_GAP;
}

void DrawBoard(cairo_t* cr) {
    SetColour(cr, WHITE);
    cairo_paint(cr);
    // Alternate 3 × 3 boxes get a faint tint, so boxes read at a glance without the lines.
    for (int br = 0; br < 3; ++br)
        for (int bc = 0; bc < 3; ++bc)
            if ((br + bc) % 2 == 1) {
                SetColour(cr, Mix(WHITE, PAPER, 0.9));
                cairo_rectangle(cr, CellOrigin(bc * 3), CellOrigin(br * 3), 3 * SU_CELL,
                                3 * SU_CELL);
                cairo_fill(cr);
            }
    // Thin lines on every cell edge inside a box...
    SetColour(cr, Mix(WHITE, INK, 0.45));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 9; ++i) {
        if (i % 3 == 0)
            continue;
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
        const double p = CellOrigin(i * 3) - SU_GAP;
        cairo_rectangle(cr, p - 1, 0, SU_GAP + 2, SU_BOARD);
        cairo_rectangle(cr, 0, p - 1, SU_BOARD, SU_GAP + 2);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 1.5, 1.5, SU_BOARD - 3, SU_BOARD - 3);
    cairo_stroke(cr);
}

void DrawSmallDigits(cairo_t* cr, const Faces& faces, bool crossed) {
    for (int d = 1; d <= 9; ++d) {
        const double x = ((d - 1) % 3) * SU_MARK_TILE, y = ((d - 1) / 3) * SU_MARK_TILE;
        char text[2] = {static_cast<char>('0' + d), 0};
        SetColour(cr, crossed ? GREY : TEAL);
        CairoArt::Text(cr, faces.bold, 12, x + SU_MARK_TILE / 2.0, y + 12, text, true);
        if (crossed) {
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
    const double s = SU_PENCIL;
    RoundedRect(cr, 1.5, 1.5, s - 3, s - 3, 6);
    SetColour(cr, kind == 0 ? WHITE : kind == 1 ? Mix(WHITE, TEAL, 0.45) : 0xFFE4E5E8);
    cairo_fill_preserve(cr);
    SetColour(cr, kind == 1 ? TEAL : INK);
    cairo_set_line_width(cr, kind == 1 ? 3 : 2);
    cairo_stroke(cr);
    if (kind == 1) {
        SetColour(cr, TEAL);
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

// ---------------------------------------------------------------- Pentomino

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

// ---------------------------------------------------------------- logic-grid symbols

// Each family has its own shape language; colours only help.
constexpr std::array<uint32_t, 6> FAMILY_COLOURS{INK, TEAL, 0xFF7A4A1E, RED, 0xFF6A5ACD, GREEN};

void DrawSymbol(cairo_t* cr, const Faces& faces, int family, int value, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    const double lw = std::max(1.5, r / 6);
    SetColour(cr, FAMILY_COLOURS[static_cast<size_t>(family)]);
    switch (family) {
    case 0: { // digits in rings
        cairo_set_line_width(cr, lw);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        cairo_stroke(cr);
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
        static const std::array<double, 6> angles{-90, -30, 30, 90, 150, 210};
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angles[static_cast<size_t>(value - 1)] * PI / 180);
        cairo_move_to(cr, r, 0);
        cairo_line_to(cr, 0, -r * 0.75);
        cairo_line_to(cr, 0, -r * 0.3);
        cairo_line_to(cr, -r, -r * 0.3);
        cairo_line_to(cr, -r, r * 0.3);
        cairo_line_to(cr, 0, r * 0.3);
        cairo_line_to(cr, 0, r * 0.75);
        cairo_close_path(cr);
        cairo_fill(cr);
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

void DrawSymbolStrip(cairo_t* cr, const Faces& faces, int32_t tileW, int32_t tileH) {
    for (int family = 0; family < 6; ++family)
        for (int value = 1; value <= 6; ++value) {
            cairo_save(cr);
            cairo_translate(cr, (family * 6 + value - 1) * tileW, 0);
            DrawSymbol(cr, faces, family, value, tileW, tileH);
            cairo_restore(cr);
        }
}

void DrawHint(cairo_t* cr, int kind) {
    const double w = SYMB_W, h = SYMB_H;
    SetColour(cr, RED);
    cairo_set_line_width(cr, 3);
    if (kind == 1) { // neighbours: a double-headed arrow
        cairo_move_to(cr, 6, h / 2);
        cairo_line_to(cr, w - 6, h / 2);
        cairo_stroke(cr);
        for (double tip : {2.0, w - 2}) {
            const double back = tip < w / 2 ? tip + 7 : tip - 7;
            cairo_move_to(cr, tip, h / 2);
            cairo_line_to(cr, back, h / 2 - 6);
            cairo_line_to(cr, back, h / 2 + 6);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (kind == 2) { // left of: three dots and an arrow head
        for (int i = 0; i < 3; ++i) {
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

} // namespace

std::vector<FrameLook> FrameLooks() {
    return LookTable();
}

bool DrawPictures(const FontFiles& fonts, std::vector<Picture>& out, std::string& error) {
    Faces faces;
    if (!faces.Open(fonts.sans, fonts.sansBold, fonts.mono, error))
        return false;
    Collector pictures(out, error);
    {
        Canvas c(480, 640);
        DrawLoading(c.Cr(), faces, 480, 640);
        if (!pictures.Add("", "loading.mgf", c, false))
            return false;
    }
    for (const Screen& screen : SCREENS) {
        Canvas c(480, 640);
        DrawBackground(c.Cr(), screen, 480, 640);
        if (!pictures.Add(screen.name, std::string("screens/") + screen.name + ".mgf", c, false))
            return false;
    }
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
    for (const FrameLook& look : LookTable())
        if (!DrawFrameLook(look, pictures))
            return false;
    {
        Canvas c(SU_BOARD, SU_BOARD);
        DrawBoard(c.Cr());
        if (!pictures.Add("SuBoard", "sudoku/board.mgf", c, false))
            return false;
    }
    for (int crossed = 0; crossed < 2; ++crossed) {
        Canvas c(3 * SU_MARK_TILE, 3 * SU_MARK_TILE);
        DrawSmallDigits(c.Cr(), faces, crossed == 1);
        if (!pictures.Add(crossed ? "SmallDigitsOFF" : "SmallDigits",
                          crossed ? "sudoku/smallDigitsOff.mgf" : "sudoku/smallDigits.mgf", c,
                          true))
            return false;
    }
    const std::array<const char*, 3> pencilNames{"pencil0", "1", "2"};
    for (int kind = 0; kind < 3; ++kind) {
        Canvas c(SU_PENCIL, SU_PENCIL);
        DrawPencil(c.Cr(), kind);
        if (!pictures.Add(pencilNames[static_cast<size_t>(kind)],
                          "sudoku/pencil" + std::to_string(kind) + ".mgf", c, true))
            return false;
    }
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
        const int32_t side = 19 * PM_THUMB_SQUARE;
        Canvas c(side, side);
        DrawChooserOverlay(c.Cr(), faces, side, solved == 1);
        if (!pictures.Add(solved ? "pmSolved" : "pmSelected",
                          solved ? "pentomino/solved.mgf" : "pentomino/selected.mgf", c, true))
            return false;
    }
    {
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
