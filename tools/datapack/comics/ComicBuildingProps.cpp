// The comics' buildings, landmarks and furniture.
#include "tools/datapack/comics/ComicPropArt.h"

#include <algorithm>
#include <cmath>

namespace Comics::PropArt {

// The tower is a trapezoid 44 wide at its foot that narrows to 28 at height 150, with origin at
// its foot and y negative upwards. Only the "lit" look gives the lantern room the LIGHT colour;
// any other look darkens it.
void Lighthouse(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, -14, -150);
    cairo_line_to(cr, 14, -150);
    cairo_line_to(cr, 22, 0);
    cairo_close_path(cr);
    FillInk(cr, WHITE);
    SetColour(cr, RED);
    // The three red bands have tops at -40, -85 and -130. Each side is inset by the tower's taper,
    // 8 units over 150 of height, so the band edges lie on the walls. For the first band the top
    // inset is 8*40/150≈2.13 and the bottom inset, at -22, is 8*22/150≈1.17.
    for (int band = 0; band < 3; ++band) {
        const double top = -40 - band * 45, bottom = top + 18;
        const double inset = 8.0 * (-top) / 150, inset2 = 8.0 * (-bottom) / 150;
        cairo_move_to(cr, -22 + inset2, bottom);
        cairo_line_to(cr, -22 + inset, top);
        cairo_line_to(cr, 22 - inset, top);
        cairo_line_to(cr, 22 - inset2, bottom);
        cairo_close_path(cr);
    }
    // All three band outlines collect in one path, so a single fill paints them together.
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
// Draws nothing unless the look is "lit". The beam is a translucent wedge from the lantern at y
// -166 out to x 230, where it is 68 tall, plus a glow on the lantern.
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

// The house stands on the origin: a 110-wide wall, a roof peak at -125 and a chimney on the right.
void House(cairo_t* cr, const Stage&, const std::string& look) {
    Rect(cr, -55, -80, 110, 80, Mix(AMBER, WHITE, 0.55));
    cairo_move_to(cr, -66, -80);
    cairo_line_to(cr, 0, -125);
    cairo_line_to(cr, 66, -80);
    cairo_close_path(cr);
    FillInk(cr, RED);
    Rect(cr, 30, -118, 12, 22, Mix(RED, INK, 0.3)); // chimney
    // "open" counts as lit too, so its windows shine as well as its doorway.
    const bool lit = look == "lit" || look == "open";
    Rect(cr, -45, -62, 26, 24, lit ? LIGHT : Mix(SKY, WHITE, 0.3));
    Rect(cr, 19, -62, 26, 24, lit ? LIGHT : Mix(SKY, WHITE, 0.3));
    Line(cr, -32, -62, -32, -38, INK, 2);
    Line(cr, 32, -62, 32, -38, INK, 2);
    // An open door shows a lit doorway with the teal leaf swung out to the left. Otherwise the
    // door is closed and has a knob.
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
// Glows only at night or in the evening, and only for "lit" or "open". "open" adds a larger glow
// at the doorway.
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
        // Each sail is drawn in a frame rotated about the hub at y -132, 90° apart. The save and
        // restore stop one sail's rotation from reaching the next sail or the hub.
        cairo_save(cr);
        cairo_translate(cr, 0, -132);
        cairo_rotate(cr, turn + i * PI / 2);
        Rect(cr, -2, -92, 4, 92, DARK_WOOD, 1.5);
        cairo_rectangle(cr, 2, -88, 18, 70);
        FillInk(cr, Mix(PAPER, WHITE, 0.5), 1.5);
        for (int k = 1; k < 4; ++k)
            Line(cr, 2, -88 + k * 17.5, 20, -88 + k * 17.5, GREY, 1);
        // Only the second sail carries the cap, drawn in that sail's rotated frame so it rides the
        // tip.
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
    // Any look other than "still", "cap" included, gets two motion arcs. They sit opposite each
    // other (π apart), each spans 0.2π, and their radius of 104 puts them just beyond the 92-long
    // sails.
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
    // The board's text goes at the board's centre line, inside the white panel from -82 to -62.
    CentredText(cr, s, 14, 0, -67, "STATION", INK);
    Rect(cr, -12, -48, 24, 48, TEAL);
    Rect(cr, -55, -50, 26, 22, Mix(SKY, WHITE, 0.3));
    Rect(cr, 29, -50, 26, 22, Mix(SKY, WHITE, 0.3));
}

void Sign(cairo_t* cr, const Stage& s, const std::string& look) {
    // Any look that is not listed shows "HOME".
    const char* text = look == "soldout"   ? "SOLD OUT"
                       : look == "bakery"  ? "BAKERY"
                       : look == "library" ? "LIBRARY"
                       : look == "summit"  ? "SUMMIT"
                       : look == "market"  ? "MARKET"
                       : look == "pears"   ? "PEARS"
                       : look == "harbour" ? "HARBOUR"
                                           : "HOME";
    // The board is sized to the text: its bold width at size 13 plus 7 units of margin on each
    // side. A longer word therefore gives a wider board.
    const double w = CairoArt::TextWidth(cr, s.faces->bold, 13, text) + 14;
    Rect(cr, -2, -60, 4, 60, DARK_WOOD);
    Rect(cr, -w / 2, -76, w, 22, look == "soldout" ? RED : WHITE);
    CentredText(cr, s, 13, 0, -60, text, look == "soldout" ? WHITE : INK);
}

// The deck spans x -120 to 120 with a post at each end.
void Bridge(cairo_t* cr, const Stage&, const std::string& look) {
    // A wooden footbridge over the river, 240 units across, its deck arching up.
    const bool broken = look == "broken";
    for (int side = -1; side <= 1; side += 2) {
        Rect(cr, side * 120 - 6, -30, 12, 40, DARK_WOOD);
    }
    auto deck = [&](double from, double to) {
        cairo_new_path(cr);
        // Samples the upper edge at steps of 0.05 in t, with y = -30 - 30·sin(πt), so the middle
        // of the span rises to -60. The 0.001 slack lets the accumulated t still reach the end
        // value despite rounding.
        for (double t = from; t <= to + 0.001; t += 0.05) {
            const double x = -120 + 240 * t;
            const double y = -30 - 30 * std::sin(t * PI);
            // t starts exactly at from, so the first sample starts the path and the rest extend
            // it.
            if (t == from)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        // Returns along an edge 8 units lower, closing a plank band that follows the arch.
        for (double t = to; t >= from - 0.001; t -= 0.05)
            cairo_line_to(cr, -120 + 240 * t, -22 - 30 * std::sin(t * PI));
        cairo_close_path(cr);
        FillInk(cr, WOOD);
        // Railing.
        SetColour(cr, DARK_WOOD);
        cairo_set_line_width(cr, 3);
        // Railing posts stand every 0.1 of the span (24 units) and are 22 tall. The top rail then
        // follows the arch at -52.
        for (double t = from; t <= to + 0.001; t += 0.1) {
            const double x = -120 + 240 * t, y = -30 - 30 * std::sin(t * PI);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 22);
        }
        cairo_stroke(cr);
        cairo_new_path(cr);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move.
        for (double t = from; t <= to + 0.001; t += 0.05)
            cairo_line_to(cr, -120 + 240 * t, -52 - 30 * std::sin(t * PI));
        cairo_stroke(cr);
    };
    // A broken bridge keeps the outer 35% at each end: x -120 to -36 and 36 to 120, leaving a
    // 72-unit gap in the middle.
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
    // The awning stripe shows the goods: teal for fish, green for flowers and red for everything
    // else.
    const uint32_t stripe = look == "fish" ? TEAL : look == "flowers" ? GREEN : RED;
    // Six scallops, each 124/6≈20.7 wide, run from x -62 to 62. With y pointing down, the
    // half-circle from 0 to π hangs below the 20-tall strip, and every other scallop is white.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, -62 + i * 124.0 / 6, -120);
        cairo_line_to(cr, -62 + (i + 1) * 124.0 / 6, -120);
        cairo_line_to(cr, -62 + (i + 1) * 124.0 / 6, -100);
        cairo_arc(cr, -62 + (i + 0.5) * 124.0 / 6, -100, 62.0 / 6, 0, PI);
        cairo_close_path(cr);
        FillInk(cr, i % 2 ? WHITE : stripe, 1.5);
    }
    // Sold out shows two empty crates and returns before any goods are drawn.
    if (look == "soldout") {
        Rect(cr, -40, -56, 34, 16, Mix(WOOD, WHITE, 0.3));
        Rect(cr, 6, -56, 34, 16, Mix(WOOD, WHITE, 0.3));
        return;
    }
    // Seven goods sit 14 apart from x -42 to 42, with the odd ones raised by 6 so the row looks
    // heaped.
    for (int i = 0; i < 7; ++i) {
        const double gx = -42 + i * 14, gy = -46 - (i % 2) * 6;
        if (look == "apples") {
            Disc(cr, gx, gy, 7, RED);
        } else if (look == "pears") {
            // A pear is two circles in one path, a body and a smaller top, filled and outlined
            // together.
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
    // Five loaves on the top shelf, squashed to 0.55 of their height, and five rolls on the lower
    // shelf, all 30 apart from x -60.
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
    // Mortar lines every 18 units, stroked as one path.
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
    // A closed oven's mouth is drawn in ink. Every other look gives it a dark literal colour.
    FillInk(cr, look == "closed" ? INK : 0xFF5A2A14);
    if (look == "open") {
        cairo_save(cr);
        cairo_translate(cr, 0, -34);
        cairo_scale(cr, 1, 0.55);
        Disc(cr, 0, 0, 18, Mix(AMBER, WOOD, 0.3));
        cairo_restore(cr);
    }
    // The giant loaf is a 116-wide ellipse over the mouth with three diagonal slashes across its
    // crust.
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
// Only an open oven glows.
void OvenGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look == "open")
        Glow(cr, 0, -40, 30, AMBER);
}

void Bookshelf(cairo_t* cr, const Stage&, const std::string&) {
    Rect(cr, -60, -170, 120, 170, WOOD);
    const uint32_t spines[] = {RED, TEAL, AMBER, GREEN, INK, Mix(RED, AMBER, 0.5), GREY};
    // Four shelves stacked 42 apart, each a 38-tall recess.
    for (int shelf = 0; shelf < 4; ++shelf) {
        const double base = -8 - shelf * 42;
        Rect(cr, -56, base - 38, 112, 38, DARK_WOOD, 1);
        double x = -54;
        // Books are packed from x -54 until x reaches 50. Width cycles 7–12 and height 26–34 from
        // the book and shelf index, so every shelf differs without randomness. For example, shelf
        // 0 gives book 0 a size of 7×26 and book 1 a size of 8×31. Shifting the spine colour by
        // shelf*2 staggers the palette between shelves.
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
    // "books" and "lamp" are separate checks, so only the listed looks add anything to the bare
    // table.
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
// Glows whatever the look or time of day. Three flames are drawn, the middle one amber and
// tallest, with its tip at -36 against -28 for the side flames.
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

} // namespace Comics::PropArt
