#include "tools/datapack/comics/ComicProps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Comics {

namespace {

using CairoArt::Mix;
using CairoArt::RoundedRect;
using CairoArt::SetColour;
constexpr double PI = std::numbers::pi;

using DrawFn = void (*)(cairo_t*, const Stage&, const std::string&);

void Rect(cairo_t* cr, double x, double y, double w, double h, uint32_t fill, double line = 2) {
    cairo_rectangle(cr, x, y, w, h);
    FillInk(cr, fill, line);
}

void Glow(cairo_t* cr, double cx, double cy, double r, uint32_t colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    const double red = ((colour >> 16) & 0xFF) / 255.0, green = ((colour >> 8) & 0xFF) / 255.0,
                 blue = (colour & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgba(g, 0, red, green, blue, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, red, green, blue, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void CentredText(cairo_t* cr, const Stage& s, double size, double x, double y, const char* text,
                 uint32_t colour, bool bold = true) {
    SetColour(cr, colour);
    CairoArt::Text(cr, bold ? s.faces->bold : s.faces->sans, size, x, y, text, true);
}

// ------------------------------------------------------------- buildings and landmarks

void Lighthouse(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, -14, -150);
    cairo_line_to(cr, 14, -150);
    cairo_line_to(cr, 22, 0);
    cairo_close_path(cr);
    FillInk(cr, WHITE);
    SetColour(cr, RED);
    for (int band = 0; band < 3; ++band) {
        const double top = -40 - band * 45, bottom = top + 18;
        const double inset = 8.0 * (-top) / 150, inset2 = 8.0 * (-bottom) / 150;
        cairo_move_to(cr, -22 + inset2, bottom);
        cairo_line_to(cr, -22 + inset, top);
        cairo_line_to(cr, 22 - inset, top);
        cairo_line_to(cr, 22 - inset2, bottom);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    Rect(cr, -7, -22, 14, 22, DARK_WOOD); // door
    Rect(cr, -20, -156, 40, 6, INK);      // gallery
    Rect(cr, -12, -176, 24, 20, look == "lit" ? LIGHT : Mix(GREY, INK, 0.4));
    cairo_move_to(cr, -15, -176);
    cairo_line_to(cr, 0, -190);
    cairo_line_to(cr, 15, -176);
    cairo_close_path(cr);
    FillInk(cr, RED);
}
void LighthouseGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look != "lit")
        return;
    SetColour(cr, CairoArt::WithAlpha(LIGHT, 0x90));
    cairo_move_to(cr, 0, -166);
    cairo_line_to(cr, 230, -200);
    cairo_line_to(cr, 230, -132);
    cairo_close_path(cr);
    cairo_fill(cr);
    Glow(cr, 0, -166, 40, LIGHT);
}

void House(cairo_t* cr, const Stage&, const std::string& look) {
    Rect(cr, -55, -80, 110, 80, Mix(AMBER, WHITE, 0.55));
    cairo_move_to(cr, -66, -80);
    cairo_line_to(cr, 0, -125);
    cairo_line_to(cr, 66, -80);
    cairo_close_path(cr);
    FillInk(cr, RED);
    Rect(cr, 30, -118, 12, 22, Mix(RED, INK, 0.3)); // chimney
    const bool lit = look == "lit" || look == "open";
    Rect(cr, -45, -62, 26, 24, lit ? LIGHT : Mix(SKY, WHITE, 0.3));
    Rect(cr, 19, -62, 26, 24, lit ? LIGHT : Mix(SKY, WHITE, 0.3));
    Line(cr, -32, -62, -32, -38, INK, 2);
    Line(cr, 32, -62, 32, -38, INK, 2);
    if (look == "open") {
        Rect(cr, -11, -44, 22, 44, LIGHT);
        cairo_move_to(cr, -11, -44);
        cairo_line_to(cr, -22, -40);
        cairo_line_to(cr, -22, 4);
        cairo_line_to(cr, -11, 0);
        cairo_close_path(cr);
        FillInk(cr, TEAL);
    } else {
        Rect(cr, -11, -44, 22, 44, TEAL);
        Disc(cr, 6, -22, 2, AMBER, false);
    }
}
void HouseGlow(cairo_t* cr, const Stage& s, const std::string& look) {
    if (!s.Night() && s.panel->time != "evening")
        return;
    if (look == "lit" || look == "open") {
        Glow(cr, -32, -50, 26, LIGHT);
        Glow(cr, 32, -50, 26, LIGHT);
        if (look == "open")
            Glow(cr, 0, -22, 34, LIGHT);
    }
}

void Windmill(cairo_t* cr, const Stage& s, const std::string& look) {
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, -20, -130);
    cairo_line_to(cr, 20, -130);
    cairo_line_to(cr, 30, 0);
    cairo_close_path(cr);
    FillInk(cr, Mix(STONE, WHITE, 0.3));
    cairo_move_to(cr, -24, -130);
    cairo_line_to(cr, 0, -152);
    cairo_line_to(cr, 24, -130);
    cairo_close_path(cr);
    FillInk(cr, RED);
    Rect(cr, -9, -28, 18, 28, DARK_WOOD);
    Rect(cr, -6, -90, 12, 14, Mix(SKY, WHITE, 0.3));
    // Four sails on a hub; turning ones lean and leave swirls behind.
    const double turn = look == "still" ? PI / 4 : PI / 9;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, -132);
        cairo_rotate(cr, turn + i * PI / 2);
        Rect(cr, -2, -92, 4, 92, DARK_WOOD, 1.5);
        cairo_rectangle(cr, 2, -88, 18, 70);
        FillInk(cr, Mix(PAPER, WHITE, 0.5), 1.5);
        for (int k = 1; k < 4; ++k)
            Line(cr, 2, -88 + k * 17.5, 20, -88 + k * 17.5, GREY, 1);
        if (look == "cap" && i == 1) {
            // Theo's cap on the tip of a sail.
            cairo_arc(cr, 12, -94, 14, PI, 2 * PI);
            cairo_close_path(cr);
            FillInk(cr, RED);
            Rect(cr, 12, -97, 18, 5, RED, 1.5);
        }
        cairo_restore(cr);
    }
    Disc(cr, 0, -132, 6, INK);
    if (look != "still") {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -132, 104, -PI * 0.15 + i * PI, PI * 0.05 + i * PI);
            cairo_stroke(cr);
        }
    }
    (void)s;
}

void Station(cairo_t* cr, const Stage& s, const std::string&) {
    // A small station building with its name board.
    Rect(cr, -70, -90, 140, 90, Mix(RED, PAPER, 0.55));
    cairo_move_to(cr, -80, -90);
    cairo_line_to(cr, -60, -112);
    cairo_line_to(cr, 60, -112);
    cairo_line_to(cr, 80, -90);
    cairo_close_path(cr);
    FillInk(cr, INK);
    Rect(cr, -50, -82, 100, 20, WHITE);
    CentredText(cr, s, 14, 0, -67, "STATION", INK);
    Rect(cr, -12, -48, 24, 48, TEAL);
    Rect(cr, -55, -50, 26, 22, Mix(SKY, WHITE, 0.3));
    Rect(cr, 29, -50, 26, 22, Mix(SKY, WHITE, 0.3));
}

void Sign(cairo_t* cr, const Stage& s, const std::string& look) {
    const char* text = look == "soldout"   ? "SOLD OUT"
                       : look == "bakery"  ? "BAKERY"
                       : look == "library" ? "LIBRARY"
                       : look == "summit"  ? "SUMMIT"
                       : look == "market"  ? "MARKET"
                       : look == "pears"   ? "PEARS"
                       : look == "harbour" ? "HARBOUR"
                                           : "HOME";
    const double w = CairoArt::TextWidth(cr, s.faces->bold, 13, text) + 14;
    Rect(cr, -2, -60, 4, 60, DARK_WOOD);
    Rect(cr, -w / 2, -76, w, 22, look == "soldout" ? RED : WHITE);
    CentredText(cr, s, 13, 0, -60, text, look == "soldout" ? WHITE : INK);
}

void Bridge(cairo_t* cr, const Stage&, const std::string& look) {
    // A wooden footbridge over the river, 240 units across, its deck arching up.
    const bool broken = look == "broken";
    for (int side = -1; side <= 1; side += 2) {
        Rect(cr, side * 120 - 6, -30, 12, 40, DARK_WOOD);
    }
    auto deck = [&](double from, double to) {
        cairo_new_path(cr);
        for (double t = from; t <= to + 0.001; t += 0.05) {
            const double x = -120 + 240 * t;
            const double y = -30 - 30 * std::sin(t * PI);
            if (t == from)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        for (double t = to; t >= from - 0.001; t -= 0.05)
            cairo_line_to(cr, -120 + 240 * t, -22 - 30 * std::sin(t * PI));
        cairo_close_path(cr);
        FillInk(cr, WOOD);
        // Railing.
        SetColour(cr, DARK_WOOD);
        cairo_set_line_width(cr, 3);
        for (double t = from; t <= to + 0.001; t += 0.1) {
            const double x = -120 + 240 * t, y = -30 - 30 * std::sin(t * PI);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 22);
        }
        cairo_stroke(cr);
        cairo_new_path(cr);
        for (double t = from; t <= to + 0.001; t += 0.05)
            cairo_line_to(cr, -120 + 240 * t, -52 - 30 * std::sin(t * PI));
        cairo_stroke(cr);
    };
    if (broken) {
        deck(0, 0.35);
        deck(0.65, 1);
    } else {
        deck(0, 1);
    }
}

void Stall(cairo_t* cr, const Stage&, const std::string& look) {
    // A market stall: a table, two poles and a striped awning, with its goods.
    Rect(cr, -55, -40, 110, 40, WOOD);
    Line(cr, -52, -40, -52, -105, DARK_WOOD, 4);
    Line(cr, 52, -40, 52, -105, DARK_WOOD, 4);
    const uint32_t stripe = look == "fish" ? TEAL : look == "flowers" ? GREEN : RED;
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, -62 + i * 124.0 / 6, -120);
        cairo_line_to(cr, -62 + (i + 1) * 124.0 / 6, -120);
        cairo_line_to(cr, -62 + (i + 1) * 124.0 / 6, -100);
        cairo_arc(cr, -62 + (i + 0.5) * 124.0 / 6, -100, 62.0 / 6, 0, PI);
        cairo_close_path(cr);
        FillInk(cr, i % 2 ? WHITE : stripe, 1.5);
    }
    if (look == "soldout") {
        Rect(cr, -40, -56, 34, 16, Mix(WOOD, WHITE, 0.3));
        Rect(cr, 6, -56, 34, 16, Mix(WOOD, WHITE, 0.3));
        return;
    }
    for (int i = 0; i < 7; ++i) {
        const double gx = -42 + i * 14, gy = -46 - (i % 2) * 6;
        if (look == "apples") {
            Disc(cr, gx, gy, 7, RED);
        } else if (look == "pears") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, gx, gy + 1, 6.5, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, gx, gy - 7, 4.5, 0, 2 * PI);
            FillInk(cr, 0xFFB8C73A, 1.5);
        } else if (look == "fish") {
            cairo_save(cr);
            cairo_translate(cr, gx, gy);
            cairo_scale(cr, 1, 0.5);
            Disc(cr, 0, 0, 7, Mix(TEAL, WHITE, 0.4));
            cairo_restore(cr);
        } else if (look == "flowers") {
            Line(cr, gx, gy + 6, gx, gy - 10, GREEN, 2);
            Disc(cr, gx, gy - 12, 5, i % 2 ? AMBER : RED);
        } else { // toys
            if (i % 2)
                Disc(cr, gx, gy, 6, TEAL);
            else
                Rect(cr, gx - 6, gy - 6, 12, 12, AMBER, 1.5);
        }
    }
}

void Counter(cairo_t* cr, const Stage&, const std::string&) {
    // The bakery's counter with bread on the shelves behind.
    Rect(cr, -80, -150, 160, 8, WOOD);
    Rect(cr, -80, -115, 160, 8, WOOD);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, -60 + i * 30, -158);
        cairo_scale(cr, 1, 0.55);
        Disc(cr, 0, 0, 12, Mix(AMBER, WOOD, 0.3));
        cairo_restore(cr);
        Disc(cr, -60 + i * 30, -122, 7, Mix(AMBER, WHITE, 0.2));
    }
    Rect(cr, -90, -50, 180, 50, Mix(WOOD, WHITE, 0.2));
    Rect(cr, -96, -56, 192, 8, DARK_WOOD);
}

void Oven(cairo_t* cr, const Stage&, const std::string& look) {
    // A brick oven; "open" shows the bread inside, "giant" a loaf bursting out of it.
    cairo_move_to(cr, -50, 0);
    cairo_line_to(cr, -50, -70);
    cairo_arc(cr, 0, -70, 50, PI, 2 * PI);
    cairo_line_to(cr, 50, 0);
    cairo_close_path(cr);
    FillInk(cr, Mix(RED, STONE, 0.45));
    SetColour(cr, Mix(RED, INK, 0.35));
    cairo_set_line_width(cr, 1);
    for (int row = 1; row < 6; ++row) {
        cairo_move_to(cr, -50, -row * 18);
        cairo_line_to(cr, 50, -row * 18);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, -26, -20);
    cairo_line_to(cr, -26, -58);
    cairo_arc(cr, 0, -58, 26, PI, 2 * PI);
    cairo_line_to(cr, 26, -20);
    cairo_close_path(cr);
    FillInk(cr, look == "closed" ? INK : 0xFF5A2A14);
    if (look == "open") {
        cairo_save(cr);
        cairo_translate(cr, 0, -34);
        cairo_scale(cr, 1, 0.55);
        Disc(cr, 0, 0, 18, Mix(AMBER, WOOD, 0.3));
        cairo_restore(cr);
    }
    if (look == "giant") {
        cairo_save(cr);
        cairo_translate(cr, 6, -62);
        cairo_scale(cr, 1, 0.6);
        Disc(cr, 0, 0, 58, Mix(AMBER, WOOD, 0.3), true);
        cairo_restore(cr);
        SetColour(cr, Mix(AMBER, WHITE, 0.4));
        cairo_set_line_width(cr, 3);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 22 - 8, -82);
            cairo_line_to(cr, i * 22 + 10, -62);
        }
        cairo_stroke(cr);
    }
    Rect(cr, -56, -6, 112, 6, INK);
}
void OvenGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look == "open")
        Glow(cr, 0, -40, 30, AMBER);
}

void Bookshelf(cairo_t* cr, const Stage&, const std::string&) {
    Rect(cr, -60, -170, 120, 170, WOOD);
    const uint32_t spines[] = {RED, TEAL, AMBER, GREEN, INK, Mix(RED, AMBER, 0.5), GREY};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const double base = -8 - shelf * 42;
        Rect(cr, -56, base - 38, 112, 38, DARK_WOOD, 1);
        double x = -54;
        for (int b = 0; x < 50; ++b) {
            const double bw = 7 + (b * 7 + shelf * 3) % 6;
            const double bh = 26 + (b * 5 + shelf) % 9;
            Rect(cr, x, base - bh, bw, bh, spines[(b + shelf * 2) % 7], 1);
            x += bw + 1;
        }
    }
}

void Table(cairo_t* cr, const Stage&, const std::string& look) {
    Rect(cr, -50, -40, 100, 7, WOOD);
    Line(cr, -42, -33, -42, 0, DARK_WOOD, 5);
    Line(cr, 42, -33, 42, 0, DARK_WOOD, 5);
    if (look == "books") {
        Rect(cr, -30, -52, 34, 12, TEAL, 1.5);
        Rect(cr, -26, -62, 28, 10, RED, 1.5);
        Rect(cr, 12, -46, 26, 6, AMBER, 1.5);
    }
    if (look == "lamp") {
        Line(cr, 30, -40, 30, -70, INK, 3);
        cairo_move_to(cr, 18, -64);
        cairo_line_to(cr, 24, -82);
        cairo_line_to(cr, 36, -82);
        cairo_line_to(cr, 42, -64);
        cairo_close_path(cr);
        FillInk(cr, AMBER);
    }
}

void Sofa(cairo_t* cr, const Stage&, const std::string&) {
    RoundedRect(cr, -75, -70, 150, 45, 10);
    FillInk(cr, Mix(TEAL, INK, 0.2));
    RoundedRect(cr, -80, -38, 160, 30, 8);
    FillInk(cr, TEAL);
    RoundedRect(cr, -88, -55, 18, 47, 6);
    FillInk(cr, Mix(TEAL, INK, 0.2));
    RoundedRect(cr, 70, -55, 18, 47, 6);
    FillInk(cr, Mix(TEAL, INK, 0.2));
    Line(cr, -70, -8, -70, 0, DARK_WOOD, 4);
    Line(cr, 70, -8, 70, 0, DARK_WOOD, 4);
}

void Fireplace(cairo_t* cr, const Stage&, const std::string&) {
    Rect(cr, -50, -90, 100, 90, Mix(RED, STONE, 0.5));
    Rect(cr, -58, -98, 116, 10, DARK_WOOD);
    Rect(cr, -30, -56, 60, 56, INK);
}
void FireplaceGlow(cairo_t* cr, const Stage&, const std::string&) {
    Glow(cr, 0, -18, 45, AMBER);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 12 - 8, -4);
        cairo_curve_to(cr, i * 12 - 8, -20, i * 12, -26, i * 12, -36 + std::abs(i) * 8);
        cairo_curve_to(cr, i * 12, -26, i * 12 + 8, -20, i * 12 + 8, -4);
        cairo_close_path(cr);
        SetColour(cr, i == 0 ? AMBER : RED);
        cairo_fill(cr);
    }
}

// ------------------------------------------------------------------ nature

void Tree(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, -6, -70);
    cairo_line_to(cr, 6, -70);
    cairo_line_to(cr, 8, 0);
    cairo_close_path(cr);
    FillInk(cr, WOOD);
    const uint32_t leaf = look == "dark" ? Mix(LEAF, INK, 0.35) : LEAF;
    cairo_new_sub_path(cr);
    cairo_arc(cr, -24, -86, 30, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 24, -86, 30, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -118, 34, 0, 2 * PI);
    FillInk(cr, leaf);
    SetColour(cr, leaf);
    cairo_arc(cr, 0, -96, 34, 0, 2 * PI);
    cairo_fill(cr);
    if (look == "apples") {
        const double spots[][2] = {{-30, -88}, {-12, -120}, {14, -100}, {30, -80},
                                   {4, -132},  {-20, -104}, {28, -112}, {-4, -80}};
        for (const auto& p : spots)
            Disc(cr, p[0], p[1], 6, RED, true);
    }
    if (look == "kite") {
        // A kite caught in the branches, its tail hanging.
        cairo_save(cr);
        cairo_translate(cr, 18, -118);
        cairo_rotate(cr, 0.5);
        cairo_move_to(cr, 0, -22);
        cairo_line_to(cr, 15, 0);
        cairo_line_to(cr, 0, 26);
        cairo_line_to(cr, -15, 0);
        cairo_close_path(cr);
        FillInk(cr, AMBER);
        cairo_restore(cr);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 6, -96);
        cairo_curve_to(cr, 20, -70, -10, -60, 4, -40);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            const double by = -82 + i * 16, bx = (i == 1) ? 2 : 9;
            cairo_move_to(cr, bx - 5, by - 4);
            cairo_line_to(cr, bx + 5, by + 4);
            cairo_line_to(cr, bx + 5, by - 4);
            cairo_line_to(cr, bx - 5, by + 4);
            cairo_close_path(cr);
            FillInk(cr, RED, 1);
        }
    }
}

void Pine(cairo_t* cr, const Stage& s, const std::string&) {
    Rect(cr, -5, -16, 10, 16, DARK_WOOD);
    const uint32_t leaf = s.Night() ? Mix(LEAF, INK, 0.4) : Mix(LEAF, INK, 0.2);
    for (int i = 0; i < 3; ++i) {
        const double base = -12 - i * 30, half = 36 - i * 8;
        cairo_move_to(cr, -half, base);
        cairo_line_to(cr, 0, base - 55);
        cairo_line_to(cr, half, base);
        cairo_close_path(cr);
        FillInk(cr, leaf);
    }
}

void Bush(cairo_t* cr, const Stage&, const std::string& look) {
    const uint32_t leaf = Mix(LEAF, INK, look == "eyes" ? 0.45 : 0.15);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -22, -20, 22, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 20, -22, 24, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -38, 24, 0, 2 * PI);
    FillInk(cr, leaf);
    SetColour(cr, leaf);
    cairo_rectangle(cr, -30, -26, 56, 24);
    cairo_fill(cr);
}
void BushGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look != "eyes")
        return;
    for (double ex : {-6.0, 8.0}) {
        Glow(cr, ex, -30, 10, LIGHT);
        Disc(cr, ex, -30, 4, LIGHT, false);
        Disc(cr, ex + 1, -30, 1.6, INK, false);
    }
}

void Flowers(cairo_t* cr, const Stage&, const std::string& look) {
    // A patch of tall grass and flowers, 120 units wide; "tail" has a dog's tail poking out.
    if (look == "tail") {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 10, -30);
        cairo_curve_to(cr, 10, -50, 20, -56, 24, -66);
        cairo_curve_to(cr, 26, -56, 16, -48, 16, -30);
        cairo_close_path(cr);
        SetColour(cr, WHITE);
        cairo_fill_preserve(cr);
        SetColour(cr, INK);
        cairo_stroke(cr);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 32 + i * 4, -62 + i * 5);
            cairo_line_to(cr, 38 + i * 4, -64 + i * 5);
        }
        cairo_stroke(cr);
    }
    for (int i = 0; i < 15; ++i) {
        const double fx = -60 + i * 8.5, top = -34 - (i * 7 % 13);
        SetColour(cr, Mix(LEAF, GREEN, (i % 3) / 3.0));
        cairo_move_to(cr, fx - 5, 0);
        cairo_line_to(cr, fx, top);
        cairo_line_to(cr, fx + 5, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    const uint32_t colours[] = {RED, AMBER, WHITE, 0xFF9B6BD1};
    for (int i = 0; i < 7; ++i) {
        const double fx = -52 + i * 17, fy = -30 - (i * 11 % 17);
        Line(cr, fx, 0, fx, fy, GREEN, 1.5);
        for (int k = 0; k < 5; ++k)
            Disc(cr, fx + 4 * std::cos(k * 2 * PI / 5), fy + 4 * std::sin(k * 2 * PI / 5), 3.2,
                 colours[i % 4], false);
        Disc(cr, fx, fy, 2, AMBER, false);
    }
}

void Plant(cairo_t* cr, const Stage&, const std::string& look) {
    // seed, sprout, small (a bud), giant (a sunflower taller than the children).
    cairo_save(cr);
    cairo_scale(cr, 1, 0.4);
    cairo_arc(cr, 0, 0, 26, PI, 2 * PI);
    cairo_restore(cr);
    FillInk(cr, Mix(WOOD, INK, 0.2));
    if (look == "seed")
        return;
    const double height = look == "sprout" ? 18 : look == "small" ? 34 : 190;
    Line(cr, 0, -4, 0, -height, GREEN, look == "giant" ? 6 : 3);
    const int leaves = look == "giant" ? 4 : 1;
    for (int i = 0; i < leaves; ++i) {
        const double ly = -10 - i * (height / 5), side = i % 2 ? -1 : 1;
        cairo_save(cr);
        cairo_translate(cr, 0, ly);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 8, -12, 22, -10, 26 * (look == "giant" ? 1.0 : 0.5), -4);
        cairo_curve_to(cr, 16, 2, 6, 2, 0, 0);
        FillInk(cr, LEAF, 1.5);
        cairo_restore(cr);
    }
    if (look == "small")
        Disc(cr, 0, -height - 4, 5, GREEN);
    if (look == "giant") {
        for (int k = 0; k < 14; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 0, -height);
            cairo_rotate(cr, k * 2 * PI / 14);
            cairo_move_to(cr, 0, -14);
            cairo_curve_to(cr, 8, -24, 4, -36, 0, -40);
            cairo_curve_to(cr, -4, -36, -8, -24, 0, -14);
            FillInk(cr, AMBER, 1.2);
            cairo_restore(cr);
        }
        Disc(cr, 0, -height, 17, DARK_WOOD);
    }
}

void Rock(cairo_t* cr, const Stage&, const std::string&) {
    cairo_move_to(cr, -34, 0);
    cairo_curve_to(cr, -36, -24, -16, -34, 0, -32);
    cairo_curve_to(cr, 22, -32, 36, -18, 34, 0);
    cairo_close_path(cr);
    FillInk(cr, STONE);
}

void Log(cairo_t* cr, const Stage&, const std::string&) {
    RoundedRect(cr, -50, -22, 100, 22, 10);
    FillInk(cr, WOOD);
    cairo_save(cr);
    cairo_translate(cr, 48, -11);
    cairo_scale(cr, 0.5, 1);
    Disc(cr, 0, 0, 11, Mix(WOOD, SAND, 0.5));
    cairo_restore(cr);
}

void Planks(cairo_t* cr, const Stage&, const std::string&) {
    for (int i = 0; i < 3; ++i)
        Rect(cr, -48 + i * 4, -8 - i * 8, 96, 8, Mix(WOOD, SAND, 0.2 * i));
}

void Puddle(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_save(cr);
    cairo_scale(cr, 1, 0.22);
    Disc(cr, 0, 0, 48, Mix(WATER, SKY, 0.4));
    cairo_restore(cr);
    if (look == "splash") {
        SetColour(cr, Mix(WATER, WHITE, 0.3));
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 8, -4);
            cairo_curve_to(cr, i * 12, -20, i * 16, -26, i * 20, -16 + std::abs(i) * 4);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            Disc(cr, i * 20, -16 + std::abs(i) * 4, 4, Mix(WATER, WHITE, 0.3), false);
        }
    }
}

void Rainbow(cairo_t* cr, const Stage&, const std::string&) {
    const uint32_t bands[] = {RED, AMBER, 0xFFF2D94E, GREEN, 0xFF3A7BD5, 0xFF6A5ACD};
    cairo_set_line_width(cr, 7);
    for (int i = 0; i < 6; ++i) {
        SetColour(cr, bands[i] & 0xD0FFFFFFu);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 150 - i * 7, PI, 2 * PI);
        cairo_stroke(cr);
    }
}

void Sun(cairo_t* cr, const Stage&, const std::string& look) {
    const uint32_t colour = look == "setting" ? Mix(AMBER, RED, 0.3) : 0xFFF6C945;
    if (look != "setting") {
        SetColour(cr, colour);
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 10; ++i) {
            cairo_move_to(cr, 26 * std::cos(i * PI / 5), 26 * std::sin(i * PI / 5));
            cairo_line_to(cr, 36 * std::cos(i * PI / 5), 36 * std::sin(i * PI / 5));
        }
        cairo_stroke(cr);
    }
    Disc(cr, 0, 0, 20, colour, false);
}

void Moon(cairo_t* cr, const Stage&, const std::string& look) {
    // "rising": large and warm at the horizon; "full"; "crescent".
    const double r = look == "rising" ? 42 : 22;
    const uint32_t colour = look == "rising" ? Mix(LIGHT, AMBER, 0.45) : 0xFFF8F1D0;
    if (look == "crescent") {
        cairo_arc(cr, 0, 0, r, 0, 2 * PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 9, -5, r * 0.85, 2 * PI, 0);
        SetColour(cr, colour);
        cairo_fill(cr);
        return;
    }
    Disc(cr, 0, 0, r, colour, false);
    SetColour(cr, Mix(colour, GREY, 0.25));
    for (const auto& c : {std::pair{-0.3, -0.2}, std::pair{0.25, 0.3}, std::pair{0.35, -0.35}}) {
        cairo_arc(cr, c.first * r, c.second * r, r * 0.14, 0, 2 * PI);
        cairo_fill(cr);
    }
}
void MoonGlow(cairo_t* cr, const Stage&, const std::string& look) {
    Glow(cr, 0, 0, look == "rising" ? 80 : 46, LIGHT);
    Moon(cr, Stage{}, look);
}

void Star(cairo_t* cr, const Stage&, const std::string& look) {
    (void)cr;
    (void)look;
}
void StarGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look == "shooting") {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, -110, 50);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
        cairo_set_source(cr, g);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, -110, 48);
        cairo_line_to(cr, 0, 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    Glow(cr, 0, 0, 22, LIGHT);
    CairoArt::Polygon(cr, 0, 0, look == "shooting" ? 11 : 9, 5, look == "shooting" ? 4.5 : 3.6);
    SetColour(cr, LIGHT);
    cairo_fill(cr);
    if (look == "many")
        for (int i = 0; i < 6; ++i) {
            const double sx = std::cos(i * 2.1) * (30 + i * 9),
                         sy = std::sin(i * 2.1) * (16 + i * 4);
            CairoArt::Polygon(cr, sx, sy, 6, 5, 2.4);
            cairo_fill(cr);
        }
}

void Cloud(cairo_t* cr, const Stage&, const std::string& look) {
    const uint32_t colour = look == "grey" ? Mix(GREY, WHITE, 0.3) : WHITE;
    cairo_new_sub_path(cr);
    cairo_arc(cr, -24, -12, 16, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -20, 22, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 26, -12, 16, 0, 2 * PI);
    SetColour(cr, colour);
    cairo_fill(cr);
    cairo_rectangle(cr, -24, -12, 50, 12);
    cairo_fill(cr);
}

void Gull(cairo_t* cr, const Stage&, const std::string& look) {
    // "sit" on its feet, "fly", "sandwich" flying off with one.
    if (look == "sit") {
        cairo_save(cr);
        cairo_translate(cr, 0, -14);
        cairo_scale(cr, 1.3, 0.8);
        Disc(cr, 0, 0, 10, WHITE);
        cairo_restore(cr);
        cairo_move_to(cr, -12, -18);
        cairo_line_to(cr, -22, -16);
        cairo_line_to(cr, -4, -10);
        cairo_close_path(cr);
        FillInk(cr, GREY, 1.5);
        Disc(cr, 10, -24, 7, WHITE);
        cairo_move_to(cr, 16, -25);
        cairo_line_to(cr, 24, -23);
        cairo_line_to(cr, 16, -21);
        cairo_close_path(cr);
        FillInk(cr, AMBER, 1);
        Disc(cr, 11, -26, 1.4, INK, false);
        Line(cr, -2, -6, -3, 0, AMBER, 2);
        Line(cr, 3, -6, 4, 0, AMBER, 2);
        return;
    }
    cairo_move_to(cr, -34, -10);
    cairo_curve_to(cr, -20, -26, -8, -22, 0, -8);
    cairo_curve_to(cr, 8, -22, 20, -26, 34, -10);
    cairo_curve_to(cr, 20, -16, 8, -12, 0, 0);
    cairo_curve_to(cr, -8, -12, -20, -16, -34, -10);
    FillInk(cr, WHITE, 1.5);
    Disc(cr, 4, -4, 5, WHITE);
    cairo_move_to(cr, 8, -4);
    cairo_line_to(cr, 15, -2);
    cairo_line_to(cr, 8, 0);
    cairo_close_path(cr);
    FillInk(cr, AMBER, 1);
    if (look == "sandwich") {
        cairo_move_to(cr, 12, 0);
        cairo_line_to(cr, 30, 4);
        cairo_line_to(cr, 14, 12);
        cairo_close_path(cr);
        FillInk(cr, Mix(AMBER, WHITE, 0.5), 1.5);
        Line(cr, 14, 4, 26, 6, GREEN, 2);
    }
}

void Duck(cairo_t* cr, const Stage&, const std::string&) {
    cairo_save(cr);
    cairo_scale(cr, 1.4, 0.8);
    cairo_arc(cr, 0, -10, 12, 0, PI);
    cairo_line_to(cr, -12, -14);
    cairo_curve_to(cr, -6, -18, 6, -18, 12, -10);
    cairo_restore(cr);
    FillInk(cr, Mix(AMBER, WHITE, 0.2), 1.5);
    Disc(cr, 10, -22, 7, GREEN);
    cairo_move_to(cr, 16, -23);
    cairo_line_to(cr, 24, -21);
    cairo_line_to(cr, 16, -19);
    cairo_close_path(cr);
    FillInk(cr, AMBER, 1);
    Disc(cr, 12, -24, 1.3, INK, false);
}

void Butterfly(cairo_t* cr, const Stage&, const std::string&) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 6, -14, 16, -12, 14, -2);
        cairo_curve_to(cr, 14, 4, 8, 8, 0, 0);
        FillInk(cr, side < 0 ? AMBER : Mix(AMBER, RED, 0.3), 1.2);
        cairo_restore(cr);
    }
    Line(cr, 0, -6, 0, 6, INK, 2);
}

void Fish(cairo_t* cr, const Stage&, const std::string& look) {
    // "small", "big", "jumping" (arcing out of water).
    const double s = look == "big" ? 1.8 : 1;
    cairo_save(cr);
    if (look == "jumping")
        cairo_rotate(cr, -0.6);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -14, -8);
    cairo_curve_to(cr, -6, -18, 10, -16, 14, -8);
    cairo_curve_to(cr, 10, 0, -6, 2, -14, -8);
    cairo_line_to(cr, -22, -16);
    cairo_line_to(cr, -22, 0);
    cairo_close_path(cr);
    FillInk(cr, Mix(TEAL, WHITE, 0.3), 1.5);
    Disc(cr, 8, -10, 1.6, INK, false);
    cairo_restore(cr);
    if (look == "jumping") {
        SetColour(cr, WHITE);
        cairo_set_line_width(cr, 2);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, -20 + i * 6, 10);
            cairo_line_to(cr, -24 + i * 10, 2);
        }
        cairo_stroke(cr);
    }
}

void Boot(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_move_to(cr, -10, -40);
    cairo_line_to(cr, 6, -40);
    cairo_line_to(cr, 6, -14);
    cairo_line_to(cr, 26, -10);
    cairo_curve_to(cr, 30, -8, 30, 0, 26, 0);
    cairo_line_to(cr, -10, 0);
    cairo_close_path(cr);
    FillInk(cr, Mix(WOOD, INK, 0.4));
    Line(cr, -10, -4, 28, -4, INK, 2);
    if (look == "fish") {
        cairo_save(cr);
        cairo_translate(cr, -2, -40);
        cairo_rotate(cr, -1.2);
        Fish(cr, Stage{}, "small");
        cairo_restore(cr);
    }
    SetColour(cr, Mix(WATER, WHITE, 0.5));
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, -14 + i * 14, 6, 2.5, 0, 2 * PI);
        cairo_fill(cr);
    }
}

// ----------------------------------------------------------- things to use

void Boat(cairo_t* cr, const Stage& s, const std::string& look) {
    // A small fishing boat at the waterline; "sailor" has someone aboard waving.
    if (look == "sailor") {
        Disc(cr, 10, -46, 7, SKIN);
        Rect(cr, 4, -39, 12, 16, Mix(AMBER, WHITE, 0.2), 1.5);
        Line(cr, 16, -36, 26, -52, Mix(AMBER, WHITE, 0.2), 4);
        cairo_arc(cr, 10, -50, 8, PI, 2 * PI);
        cairo_close_path(cr);
        FillInk(cr, AMBER, 1.5);
    }
    Rect(cr, -24, -40, 22, 20, WHITE);
    Rect(cr, -20, -36, 8, 8, s.Night() ? LIGHT : Mix(SKY, WHITE, 0.3), 1.5);
    cairo_move_to(cr, -48, -22);
    cairo_line_to(cr, 50, -22);
    cairo_line_to(cr, 38, 4);
    cairo_line_to(cr, -40, 4);
    cairo_close_path(cr);
    FillInk(cr, RED);
    Line(cr, -44, -14, 46, -14, WHITE, 3);
}

void Sailboat(cairo_t* cr, const Stage&, const std::string& look) {
    // The mast stands aft so people can sit in the bow; "slack" is a sail without wind.
    Line(cr, -30, -22, -30, -150, DARK_WOOD, 4);
    if (look == "slack") {
        cairo_move_to(cr, -28, -146);
        cairo_curve_to(cr, -20, -110, -26, -70, -28, -30);
        cairo_line_to(cr, -2, -32);
        cairo_curve_to(cr, -8, -70, -4, -110, -28, -146);
    } else {
        cairo_move_to(cr, -28, -146);
        cairo_curve_to(cr, 20, -110, 30, -70, 20, -30);
        cairo_line_to(cr, -28, -30);
        cairo_close_path(cr);
    }
    FillInk(cr, WHITE);
    cairo_move_to(cr, -32, -140);
    cairo_curve_to(cr, -60, -100, -66, -60, -60, -34);
    cairo_line_to(cr, -32, -34);
    cairo_close_path(cr);
    FillInk(cr, look == "slack" ? Mix(AMBER, WHITE, 0.3) : AMBER);
    // A long foredeck: the crew sits ahead of the mast.
    cairo_move_to(cr, -70, -26);
    cairo_line_to(cr, 118, -26);
    cairo_line_to(cr, 96, 4);
    cairo_line_to(cr, -58, 4);
    cairo_close_path(cr);
    FillInk(cr, TEAL);
    Line(cr, -64, -16, 110, -16, WHITE, 3);
}

void Train(cairo_t* cr, const Stage& s, const std::string& look) {
    // An engine facing right with two carriages behind it, 300 units long; "pip" has a dog
    // looking out of the first carriage's window.
    auto wheels = [&](double from, double to) {
        for (double wx = from; wx <= to; wx += 28)
            Disc(cr, wx, -8, 8, INK);
    };
    for (int c = 0; c < 2; ++c) {
        const double left = -150 + c * 102;
        RoundedRect(cr, left, -78, 96, 64, 6);
        FillInk(cr, c == 0 ? TEAL : Mix(TEAL, PAPER, 0.3));
        for (int wdw = 0; wdw < 3; ++wdw)
            Rect(cr, left + 8 + wdw * 30, -68, 22, 22, s.Night() ? LIGHT : Mix(SKY, WHITE, 0.5),
                 1.5);
        wheels(left + 16, left + 84);
    }
    if (look == "pip") {
        // Pip in the middle window of the second carriage.
        const double cx = -48 + 8 + 30 + 11, cy = -54;
        Disc(cr, cx, cy, 9, WHITE);
        cairo_save(cr);
        cairo_translate(cr, cx - 8, cy - 2);
        cairo_rotate(cr, 0.3);
        cairo_scale(cr, 0.5, 1);
        Disc(cr, 0, 0, 7, INK, false);
        cairo_restore(cr);
        Disc(cr, cx + 3, cy - 2, 1.6, INK, false);
        Disc(cr, cx + 8, cy + 2, 2.2, INK, false);
        cairo_arc(cr, cx + 4, cy + 4, 3, 0.1 * PI, 0.9 * PI);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Engine.
    Rect(cr, 60, -96, 34, 82, RED);
    Rect(cr, 66, -88, 22, 20, s.Night() ? LIGHT : Mix(SKY, WHITE, 0.5), 1.5);
    RoundedRect(cr, 94, -66, 56, 52, 8);
    FillInk(cr, RED);
    Rect(cr, 130, -86, 12, 20, INK);
    Rect(cr, 56, -100, 42, 6, INK);
    Disc(cr, 148, -30, 5, LIGHT);
    wheels(72, 140);
    Rect(cr, -154, -6, 308, 4, INK, 1);
}
void TrainGlow(cairo_t* cr, const Stage& s, const std::string&) {
    if (s.Night() || s.panel->time == "evening")
        Glow(cr, 150, -30, 24, LIGHT);
    // A puff of steam.
    SetColour(cr, 0xC0FFFFFFu);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 136 - i * 16, -96 - i * 12, 9 + i * 3, 0, 2 * PI);
        cairo_fill(cr);
    }
}

void Clock(cairo_t* cr, const Stage&, const std::string&) {
    Rect(cr, -3, -110, 6, 110, INK);
    Disc(cr, 0, -122, 18, WHITE);
    for (int i = 0; i < 12; ++i)
        Line(cr, 14 * std::cos(i * PI / 6), -122 + 14 * std::sin(i * PI / 6),
             16 * std::cos(i * PI / 6), -122 + 16 * std::sin(i * PI / 6), INK, 1.5);
    // Ten o'clock.
    Line(cr, 0, -122, 0, -136, INK, 2);
    Line(cr, 0, -122, -8, -126, INK, 3);
}

void Bench(cairo_t* cr, const Stage&, const std::string&) {
    Rect(cr, -55, -56, 110, 8, WOOD);
    Rect(cr, -55, -42, 110, 8, WOOD);
    Rect(cr, -58, -30, 116, 8, WOOD);
    Line(cr, -48, -22, -48, 0, INK, 4);
    Line(cr, 48, -22, 48, 0, INK, 4);
}

void Suitcase(cairo_t* cr, const Stage&, const std::string&) {
    RoundedRect(cr, -20, -34, 40, 34, 4);
    FillInk(cr, RED);
    cairo_move_to(cr, -8, -34);
    cairo_line_to(cr, -8, -42);
    cairo_line_to(cr, 8, -42);
    cairo_line_to(cr, 8, -34);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Line(cr, -20, -18, 20, -18, Mix(RED, INK, 0.4), 2);
}

void Blanket(cairo_t* cr, const Stage&, const std::string&) {
    // A chequered picnic blanket seen from the side, 150 units long.
    cairo_move_to(cr, -75, 0);
    cairo_line_to(cr, -60, -14);
    cairo_line_to(cr, 60, -14);
    cairo_line_to(cr, 75, 0);
    cairo_close_path(cr);
    FillInk(cr, WHITE);
    SetColour(cr, RED);
    for (int i = 0; i < 10; ++i) {
        if (i % 2)
            continue;
        const double a = -75 + i * 15, b = -60 + i * 12;
        cairo_move_to(cr, a, 0);
        cairo_line_to(cr, b, -14);
        cairo_line_to(cr, b + 12, -14);
        cairo_line_to(cr, a + 15, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void Bread(cairo_t* cr, const Stage&, const std::string& look) {
    const double s = look == "giant" ? 4 : 1;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -20, 0);
    cairo_curve_to(cr, -24, -20, 24, -20, 20, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillInk(cr, Mix(AMBER, WOOD, 0.3), 2.5);
    SetColour(cr, Mix(AMBER, WHITE, 0.45));
    cairo_set_line_width(cr, 2 * std::sqrt(s));
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, (i * 10 - 4) * s, -12 * s);
        cairo_line_to(cr, (i * 10 + 4) * s, -6 * s);
    }
    cairo_stroke(cr);
}

void Basket(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -26, 18, PI, 2 * PI);
    SetColour(cr, DARK_WOOD);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (look == "full") {
        Disc(cr, -10, -28, 7, RED);
        Disc(cr, 4, -30, 8, Mix(AMBER, WHITE, 0.4));
        Disc(cr, 14, -27, 6, GREEN);
    }
    cairo_move_to(cr, -24, -26);
    cairo_line_to(cr, 24, -26);
    cairo_line_to(cr, 18, 0);
    cairo_line_to(cr, -18, 0);
    cairo_close_path(cr);
    FillInk(cr, Mix(WOOD, SAND, 0.4));
    Line(cr, -21, -14, 21, -14, WOOD, 2);
}

void Cake(cairo_t* cr, const Stage&, const std::string& look) {
    if (look == "pie") {
        cairo_move_to(cr, -26, -14);
        cairo_curve_to(cr, -20, -30, 20, -30, 26, -14);
        cairo_close_path(cr);
        FillInk(cr, Mix(AMBER, WOOD, 0.2));
        for (int i = -1; i <= 1; ++i)
            Line(cr, i * 10 - 4, -24, i * 10 + 4, -18, WOOD, 2);
        Rect(cr, -30, -14, 60, 8, Mix(AMBER, WHITE, 0.3));
        Rect(cr, -34, -6, 68, 6, WHITE);
        return;
    }
    Rect(cr, -22, -30, 44, 24, Mix(AMBER, WHITE, 0.5));
    Rect(cr, -22, -34, 44, 8, WHITE);
    Disc(cr, 0, -38, 5, RED);
    Rect(cr, -30, -6, 60, 6, WHITE);
}

void Ants(cairo_t* cr, const Stage&, const std::string&) {
    for (int i = 0; i < 6; ++i) {
        const double ax = -50 + i * 20, ay = -(i % 2) * 3;
        Disc(cr, ax - 3, ay - 3, 2.5, INK, false);
        Disc(cr, ax + 2, ay - 3, 2, INK, false);
        Disc(cr, ax + 6, ay - 4, 2, INK, false);
        if (i % 2 == 0)
            Disc(cr, ax + 8, ay - 10, 3, Mix(AMBER, WHITE, 0.5));
    }
}

void Ladder(cairo_t* cr, const Stage&, const std::string&) {
    Line(cr, -14, 0, 6, -130, WOOD, 4);
    Line(cr, 10, 0, 30, -130, WOOD, 4);
    for (int i = 1; i < 7; ++i) {
        const double t = i / 7.0;
        Line(cr, -14 + 20 * t, -130 * t, 10 + 20 * t, -130 * t, WOOD, 3);
    }
}

void Apple(cairo_t* cr, const Stage&, const std::string& look) {
    Disc(cr, 0, -8, 8, RED);
    Line(cr, 0, -16, 2, -21, DARK_WOOD, 2);
    if (look == "falling") {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.5);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 6, -26);
            cairo_line_to(cr, i * 6, -38);
        }
        cairo_stroke(cr);
    }
}

void Campfire(cairo_t* cr, const Stage&, const std::string&) {
    Line(cr, -26, -2, 24, -10, DARK_WOOD, 7);
    Line(cr, -24, -10, 26, -2, WOOD, 7);
    for (int i = 0; i < 7; ++i)
        Disc(cr, -30 + i * 10, 0, 4, STONE);
}
void CampfireGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look == "sticks")
        return;
    Glow(cr, 0, -20, 70, AMBER);
    const uint32_t colours[] = {RED, AMBER, LIGHT};
    for (int layer = 0; layer < 3; ++layer) {
        const double s = 1 - layer * 0.3;
        cairo_move_to(cr, -18 * s, -6);
        cairo_curve_to(cr, -22 * s, -26 * s, -6 * s, -30 * s, -4 * s, -50 * s);
        cairo_curve_to(cr, 4 * s, -36 * s, 12 * s, -40 * s, 10 * s, -56 * s);
        cairo_curve_to(cr, 26 * s, -34 * s, 22 * s, -20 * s, 18 * s, -6);
        cairo_close_path(cr);
        SetColour(cr, colours[layer]);
        cairo_fill(cr);
    }
}

void Tent(cairo_t* cr, const Stage&, const std::string&) {
    cairo_move_to(cr, -60, 0);
    cairo_line_to(cr, -10, -80);
    cairo_line_to(cr, 50, 0);
    cairo_close_path(cr);
    FillInk(cr, AMBER);
    cairo_move_to(cr, -10, -80);
    cairo_line_to(cr, 10, 0);
    cairo_line_to(cr, -24, 0);
    cairo_close_path(cr);
    FillInk(cr, Mix(AMBER, INK, 0.45));
}

void Telescope(cairo_t* cr, const Stage&, const std::string&) {
    Line(cr, 0, -50, -20, 0, INK, 3);
    Line(cr, 0, -50, 18, 0, INK, 3);
    Line(cr, 0, -50, 0, 0, INK, 3);
    cairo_save(cr);
    cairo_translate(cr, 0, -56);
    cairo_rotate(cr, -0.55);
    RoundedRect(cr, -26, -6, 58, 12, 4);
    FillInk(cr, TEAL);
    Rect(cr, 28, -8, 8, 16, AMBER);
    cairo_restore(cr);
}

void Balloon(cairo_t* cr, const Stage&, const std::string& look) {
    // A party balloon flying free; its anchor is the end of its string.
    const uint32_t colour = look == "teal" ? TEAL : look == "amber" ? AMBER : RED;
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 8, -14, -8, -26, 0, -40);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -58);
    cairo_scale(cr, 0.85, 1);
    Disc(cr, 0, 0, 19, colour);
    cairo_restore(cr);
    Disc(cr, -6, -66, 4, 0x80FFFFFFu, false);
}

void Kite(cairo_t* cr, const Stage&, const std::string&) {
    // The anchor is where the string ties on, at the kite's foot.
    cairo_move_to(cr, 0, -70);
    cairo_line_to(cr, 22, -40);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, -22, -40);
    cairo_close_path(cr);
    FillInk(cr, AMBER);
    cairo_move_to(cr, 0, -70);
    cairo_line_to(cr, 22, -40);
    cairo_line_to(cr, 0, -40);
    cairo_close_path(cr);
    FillInk(cr, RED);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -22, -40);
    cairo_line_to(cr, 0, -40);
    cairo_close_path(cr);
    FillInk(cr, RED);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -20, 16, 10, 30, -14, 50);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        const double bx = i == 1 ? -4 : -10 + i * 2, by = 14 + i * 14;
        cairo_move_to(cr, bx - 5, by - 4);
        cairo_line_to(cr, bx + 5, by + 4);
        cairo_line_to(cr, bx + 5, by - 4);
        cairo_line_to(cr, bx - 5, by + 4);
        cairo_close_path(cr);
        FillInk(cr, TEAL, 1);
    }
}

void Snowman(cairo_t* cr, const Stage&, const std::string& look) {
    // "base" one ball, "two" two balls, "full" with a face and arms, "capped" wearing a red cap.
    Disc(cr, 0, -30, 30, WHITE);
    if (look == "base")
        return;
    Disc(cr, 0, -78, 22, WHITE);
    if (look == "two")
        return;
    Disc(cr, 0, -114, 16, WHITE);
    Disc(cr, -6, -118, 2.5, INK, false);
    Disc(cr, 6, -118, 2.5, INK, false);
    cairo_move_to(cr, 0, -113);
    cairo_line_to(cr, 16, -110);
    cairo_line_to(cr, 0, -108);
    cairo_close_path(cr);
    FillInk(cr, AMBER, 1);
    for (int i = 0; i < 3; ++i)
        Disc(cr, 0, -88 + i * 10, 2.5, INK, false);
    Line(cr, -20, -82, -44, -100, DARK_WOOD, 3);
    Line(cr, 20, -82, 44, -98, DARK_WOOD, 3);
    if (look == "capped") {
        cairo_arc(cr, 0, -126, 15, PI, 2 * PI);
        cairo_close_path(cr);
        FillInk(cr, RED);
        Rect(cr, 0, -128, 22, 5, RED, 1.5);
    }
}

void Snowball(cairo_t* cr, const Stage&, const std::string&) {
    Disc(cr, 0, -12, 12, WHITE);
}

void Post(cairo_t* cr, const Stage&, const std::string&) {
    RoundedRect(cr, -9, -40, 18, 40, 5);
    FillInk(cr, Mix(WOOD, INK, 0.2));
    Line(cr, -9, -26, 9, -26, INK, 2);
}

void Flag(cairo_t* cr, const Stage&, const std::string&) {
    Line(cr, 0, 0, 0, -80, INK, 3);
    cairo_move_to(cr, 2, -80);
    cairo_line_to(cr, 42, -70);
    cairo_line_to(cr, 2, -58);
    cairo_close_path(cr);
    FillInk(cr, RED);
}

void Lanterns(cairo_t* cr, const Stage&, const std::string&) {
    // A string of paper lanterns 240 units wide, sagging between its ends.
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, -120, 0);
    cairo_curve_to(cr, -40, 30, 40, 30, 120, 0);
    cairo_stroke(cr);
}
void LanternsGlow(cairo_t* cr, const Stage& s, const std::string&) {
    const uint32_t colours[] = {RED, AMBER, TEAL};
    for (int i = 0; i < 7; ++i) {
        const double t = (i + 0.5) / 7, lx = -120 + 240 * t;
        const double ly = 3 * (1 - t) * t * 30 * 2 * 0.75 + 4;
        if (s.Night() || s.panel->time == "evening")
            Glow(cr, lx, ly + 10, 20, LIGHT);
        cairo_save(cr);
        cairo_translate(cr, lx, ly + 10);
        cairo_scale(cr, 1, 1.2);
        Disc(cr, 0, 0, 8, colours[i % 3]);
        cairo_restore(cr);
    }
}

void Bunting(cairo_t* cr, const Stage&, const std::string&) {
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, -150, 0);
    cairo_curve_to(cr, -50, 24, 50, 24, 150, 0);
    cairo_stroke(cr);
    const uint32_t colours[] = {RED, AMBER, TEAL, GREEN};
    for (int i = 0; i < 12; ++i) {
        const double t = (i + 0.5) / 12, fx = -150 + 300 * t;
        const double fy = 24 * 0.75 * 4 * t * (1 - t) * 0.8 + 1;
        cairo_move_to(cr, fx - 8, fy);
        cairo_line_to(cr, fx + 8, fy);
        cairo_line_to(cr, fx, fy + 16);
        cairo_close_path(cr);
        FillInk(cr, colours[i % 4], 1);
    }
}

void Fireworks(cairo_t* cr, const Stage&, const std::string&) {
    (void)cr;
}
void FireworksGlow(cairo_t* cr, const Stage&, const std::string&) {
    const struct {
        double x, y, r;
        uint32_t colour;
    } bursts[] = {{0, 0, 34, AMBER}, {-70, 20, 24, RED}, {66, 14, 26, TEAL}};
    for (const auto& b : bursts) {
        Glow(cr, b.x, b.y, b.r * 1.3, b.colour);
        SetColour(cr, b.colour);
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < 12; ++i) {
            const double a = i * PI / 6;
            cairo_move_to(cr, b.x + b.r * 0.35 * std::cos(a), b.y + b.r * 0.35 * std::sin(a));
            cairo_line_to(cr, b.x + b.r * std::cos(a), b.y + b.r * std::sin(a));
        }
        cairo_stroke(cr);
        SetColour(cr, LIGHT);
        for (int i = 0; i < 12; ++i) {
            const double a = i * PI / 6;
            cairo_arc(cr, b.x + b.r * 1.1 * std::cos(a), b.y + b.r * 1.1 * std::sin(a), 2, 0,
                      2 * PI);
            cairo_fill(cr);
        }
    }
}

void Fence(cairo_t* cr, const Stage&, const std::string&) {
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, -80 + i * 20, 0);
        cairo_line_to(cr, -80 + i * 20, -40);
        cairo_line_to(cr, -74 + i * 20, -48);
        cairo_line_to(cr, -68 + i * 20, -40);
        cairo_line_to(cr, -68 + i * 20, 0);
        cairo_close_path(cr);
        FillInk(cr, WHITE, 1.5);
    }
    Rect(cr, -84, -32, 172, 6, WHITE, 1.5);
    Rect(cr, -84, -14, 172, 6, WHITE, 1.5);
}

void Sacks(cairo_t* cr, const Stage&, const std::string&) {
    for (int i = 0; i < 3; ++i) {
        const double sx = -26 + i * 24 + (i == 2 ? -12 : 0), sy = i == 2 ? -30 : 0;
        cairo_move_to(cr, sx - 12, sy);
        cairo_curve_to(cr, sx - 16, sy - 24, sx - 8, sy - 32, sx - 4, sy - 34);
        cairo_line_to(cr, sx + 4, sy - 34);
        cairo_curve_to(cr, sx + 8, sy - 32, sx + 16, sy - 24, sx + 12, sy);
        cairo_close_path(cr);
        FillInk(cr, Mix(SAND, WHITE, 0.4), 1.5);
    }
}

void Bucket(cairo_t* cr, const Stage&, const std::string&) {
    cairo_move_to(cr, -14, -24);
    cairo_line_to(cr, 14, -24);
    cairo_line_to(cr, 10, 0);
    cairo_line_to(cr, -10, 0);
    cairo_close_path(cr);
    FillInk(cr, GREY);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -24, 14, PI, 2 * PI);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Cap(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_save(cr);
    if (look == "flying")
        cairo_rotate(cr, -0.5);
    cairo_arc(cr, 0, -2, 11, PI, 2 * PI);
    cairo_close_path(cr);
    FillInk(cr, RED);
    Rect(cr, 0, -4, 16, 4, RED, 1.5);
    cairo_restore(cr);
    if (look == "flying") {
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.5);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -18, -10 + i * 6);
            cairo_line_to(cr, -32, -12 + i * 6);
        }
        cairo_stroke(cr);
    }
}

struct Entry {
    const char* name;
    std::vector<std::string> looks;
    DrawFn draw;
    DrawFn glow;
};

const std::vector<Entry>& Table() {
    static const std::vector<Entry> table{
        {"lighthouse", {"dark", "lit"}, Lighthouse, LighthouseGlow},
        {"house", {"day", "lit", "open"}, House, HouseGlow},
        {"windmill", {"still", "turning", "cap"}, Windmill, nullptr},
        {"station", {"plain"}, Station, nullptr},
        {"sign",
         {"home", "soldout", "bakery", "library", "summit", "market", "pears", "harbour"},
         Sign,
         nullptr},
        {"bridge", {"whole", "broken"}, Bridge, nullptr},
        {"stall", {"apples", "pears", "fish", "flowers", "toys", "soldout"}, Stall, nullptr},
        {"counter", {"bread"}, Counter, nullptr},
        {"oven", {"closed", "open", "giant"}, Oven, OvenGlow},
        {"bookshelf", {"full"}, Bookshelf, nullptr},
        {"table", {"bare", "books", "lamp"}, Table, nullptr},
        {"sofa", {"plain"}, Sofa, nullptr},
        {"fireplace", {"lit"}, Fireplace, FireplaceGlow},
        {"tree", {"plain", "apples", "dark", "kite"}, Tree, nullptr},
        {"pine", {"plain"}, Pine, nullptr},
        {"bush", {"plain", "eyes"}, Bush, BushGlow},
        {"flowers", {"plain", "tail"}, Flowers, nullptr},
        {"plant", {"seed", "sprout", "small", "giant"}, Plant, nullptr},
        {"rock", {"plain"}, Rock, nullptr},
        {"log", {"plain"}, Log, nullptr},
        {"planks", {"plain"}, Planks, nullptr},
        {"puddle", {"plain", "splash"}, Puddle, nullptr},
        {"rainbow", {"plain"}, Rainbow, nullptr},
        {"sun", {"high", "setting"}, Sun, nullptr},
        {"moon", {"full", "rising", "crescent"}, Moon, MoonGlow},
        {"star", {"one", "shooting", "many"}, Star, StarGlow},
        {"cloud", {"white", "grey"}, Cloud, nullptr},
        {"gull", {"sit", "fly", "sandwich"}, Gull, nullptr},
        {"duck", {"plain"}, Duck, nullptr},
        {"butterfly", {"plain"}, Butterfly, nullptr},
        {"fish", {"small", "big", "jumping"}, Fish, nullptr},
        {"boot", {"empty", "fish"}, Boot, nullptr},
        {"boat", {"empty", "sailor"}, Boat, nullptr},
        {"sailboat", {"sailing", "slack"}, Sailboat, nullptr},
        {"train", {"plain", "pip"}, Train, TrainGlow},
        {"clock", {"ten"}, Clock, nullptr},
        {"bench", {"plain"}, Bench, nullptr},
        {"suitcase", {"plain"}, Suitcase, nullptr},
        {"picnic", {"plain"}, Blanket, nullptr},
        {"bread", {"loaf", "giant"}, Bread, nullptr},
        {"basket", {"full", "empty"}, Basket, nullptr},
        {"cake", {"cake", "pie"}, Cake, nullptr},
        {"ants", {"plain"}, Ants, nullptr},
        {"ladder", {"plain"}, Ladder, nullptr},
        {"apple", {"plain", "falling"}, Apple, nullptr},
        {"campfire", {"lit", "sticks"}, Campfire, CampfireGlow},
        {"tent", {"plain"}, Tent, nullptr},
        {"telescope", {"plain"}, Telescope, nullptr},
        {"balloon", {"red", "teal", "amber"}, Balloon, nullptr},
        {"kite", {"flying"}, Kite, nullptr},
        {"snowman", {"base", "two", "full", "capped"}, Snowman, nullptr},
        {"snowball", {"plain"}, Snowball, nullptr},
        {"post", {"plain"}, Post, nullptr},
        {"flag", {"plain"}, Flag, nullptr},
        {"lanterns", {"plain"}, Lanterns, LanternsGlow},
        {"bunting", {"plain"}, Bunting, nullptr},
        {"fireworks", {"plain"}, Fireworks, FireworksGlow},
        {"fence", {"plain"}, Fence, nullptr},
        {"sacks", {"plain"}, Sacks, nullptr},
        {"bucket", {"plain"}, Bucket, nullptr},
        {"cap", {"plain", "flying"}, Cap, nullptr},
    };
    return table;
}

const Entry* Find(const std::string& name) {
    for (const Entry& e : Table())
        if (name == e.name)
            return &e;
    return nullptr;
}

} // namespace

const std::vector<std::string>& PropNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : Table())
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& PropLooks(const std::string& name) {
    static const std::vector<std::string> none;
    const Entry* e = Find(name);
    return e ? e->looks : none;
}

bool IsProp(const std::string& name) {
    return Find(name) != nullptr;
}

Placement Place(const Stage& stage, const Prop& prop) {
    return {stage.PageX(prop.x), stage.PageY(prop.y), prop.size / 100};
}

void DrawProp(const Stage& stage, const Prop& prop) {
    const Entry* e = Find(prop.name);
    if (e == nullptr)
        return;
    const Placement at = Place(stage, prop);
    BeginLocal(stage.cr, at.x, at.y, at.scale, prop.flip);
    e->draw(stage.cr, stage, prop.look.empty() ? e->looks.front() : prop.look);
    cairo_restore(stage.cr);
}

void DrawPropGlow(const Stage& stage, const Prop& prop) {
    const Entry* e = Find(prop.name);
    if (e == nullptr || e->glow == nullptr)
        return;
    const Placement at = Place(stage, prop);
    BeginLocal(stage.cr, at.x, at.y, at.scale, prop.flip);
    e->glow(stage.cr, stage, prop.look.empty() ? e->looks.front() : prop.look);
    cairo_restore(stage.cr);
}

} // namespace Comics
