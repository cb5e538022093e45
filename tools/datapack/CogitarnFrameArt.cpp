// The puzzle pack's style frames: a nine-piece source picture per element and state, the looks
// the style file "uiconfig.xml" names.
#include "tools/datapack/CogitarnArtKit.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace CogitarnArt {
namespace {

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

} // namespace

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

std::vector<FrameLook> FrameLooks() {
    return LookTable();
}

} // namespace CogitarnArt
