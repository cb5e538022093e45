// The comics' things to use: boats, the train, food, toys, camp and fair.
#include "tools/datapack/comics/ComicPropArt.h"

#include <algorithm>
#include <cmath>

namespace Comics::PropArt {

void Boat(cairo_t* cr, const Stage& s, const std::string& look) {
    // A small fishing boat at the waterline; "sailor" has someone aboard waving.
    if (look == "sailor") {
        // The sailor stands right of the cabin (x 4 to 16, against the cabin's -24 to -2). The
        // body box ends at y -23, just above the deck line at -22.
        Disc(cr, 10, -46, 7, SKIN);
        Rect(cr, 4, -39, 12, 16, Mix(AMBER, WHITE, 0.2), 1.5);
        Line(cr, 16, -36, 26, -52, Mix(AMBER, WHITE, 0.2), 4);
        // Cairo angles grow clockwise on screen, so an arc from PI to 2·PI passes through straight
        // up. Closing it gives an upper half-disc: the cap over the head at y -46.
        cairo_arc(cr, 10, -50, 8, PI, 2 * PI);
        cairo_close_path(cr);
        FillInk(cr, AMBER, 1.5);
    }
    Rect(cr, -24, -40, 22, 20, WHITE);
    // The window is LIGHT at night and a pale sky tint otherwise; Train's windows use the same
    // test.
    Rect(cr, -20, -36, 8, 8, s.Night() ? LIGHT : Mix(SKY, WHITE, 0.3), 1.5);
    // The hull is a trapezoid: the deck line at y -22 runs from x -48 to 50 and narrows to -40..38
    // at y 4, so the keel sits 4 units below the anchor.
    cairo_move_to(cr, -48, -22);
    cairo_line_to(cr, 50, -22);
    cairo_line_to(cr, 38, 4);
    cairo_line_to(cr, -40, 4);
    cairo_close_path(cr);
    FillInk(cr, RED);
    Line(cr, -44, -14, 46, -14, WHITE, 3);
}

// The look changes only the main sail's shape and the jib's colour; any look other than "slack"
// draws the full sail.
void Sailboat(cairo_t* cr, const Stage&, const std::string& look) {
    // The mast stands aft so people can sit in the bow; "slack" is a sail without wind.
    Line(cr, -30, -22, -30, -150, DARK_WOOD, 4);
    if (look == "slack") {
        // The slack sail is a thin sliver. It runs down one curve to (-28, -30), across to (-2,
        // -32), then back up a second curve that ends on its starting point.
        cairo_move_to(cr, -28, -146);
        cairo_curve_to(cr, -20, -110, -26, -70, -28, -30);
        cairo_line_to(cr, -2, -32);
        cairo_curve_to(cr, -8, -70, -4, -110, -28, -146);
    } else {
        // The full sail bellies out to about x 30 on the bow side before meeting the boom line at
        // y -30.
        cairo_move_to(cr, -28, -146);
        cairo_curve_to(cr, 20, -110, 30, -70, 20, -30);
        cairo_line_to(cr, -28, -30);
        cairo_close_path(cr);
    }
    FillInk(cr, WHITE);
    // The jib sits on the other side of the mast, reaching out to x -66, and is washed towards
    // white when slack.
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
    // The deck spans x -70 to 118 while the mast stands at -30, leaving 148 units of deck ahead of
    // the mast and 40 behind it.
    FillInk(cr, TEAL);
    Line(cr, -64, -16, 110, -16, WHITE, 3);
}

void Train(cairo_t* cr, const Stage& s, const std::string& look) {
    // An engine facing right with two carriages behind it, 300 units long; "pip" has a dog
    // looking out of the first carriage's window.
    auto wheels = [&](double from, double to) {
        // Places a wheel every 28 units from `from` while wx ≤ to. For example (left + 16, left +
        // 84) gives wheels at +16, +44 and +72, because +100 passes the limit.
        for (double wx = from; wx <= to; wx += 28)
            Disc(cr, wx, -8, 8, INK);
    };
    for (int c = 0; c < 2; ++c) {
        // Carriage c starts at x -150 + 102·c. The two 96-wide bodies therefore span -150..-54 and
        // -48..48, with a 6-unit gap between them.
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
        // The ear is a disc squeezed to half width and tilted 0.3 rad. save and restore keep that
        // transform off the eye, nose and mouth drawn next.
        cairo_save(cr);
        cairo_translate(cr, cx - 8, cy - 2);
        cairo_rotate(cr, 0.3);
        cairo_scale(cr, 0.5, 1);
        Disc(cr, 0, 0, 7, INK, false);
        cairo_restore(cr);
        Disc(cr, cx + 3, cy - 2, 1.6, INK, false);
        Disc(cr, cx + 8, cy + 2, 2.2, INK, false);
        // Angles 0.1·PI to 0.9·PI pass through straight down on screen, so this stroked arc is a
        // smile under the nose.
        cairo_arc(cr, cx + 4, cy + 4, 3, 0.1 * PI, 0.9 * PI);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Engine.
    Rect(cr, 60, -96, 34, 82, RED);
    // The cab spans x 60..94 and the boiler continues from 94 to 150, with the chimney on top at
    // 130..142. The headlamp disc sits at (148, -30), near the point TrainGlow lights.
    Rect(cr, 66, -88, 22, 20, s.Night() ? LIGHT : Mix(SKY, WHITE, 0.5), 1.5);
    RoundedRect(cr, 94, -66, 56, 52, 8);
    FillInk(cr, RED);
    Rect(cr, 130, -86, 12, 20, INK);
    Rect(cr, 56, -100, 42, 6, INK);
    Disc(cr, 148, -30, 5, LIGHT);
    wheels(72, 140);
    // A single rail runs under the whole train, x -154 to 154. It is drawn last, so it crosses the
    // wheels, whose radius-8 discs reach from y -16 to 0.
    Rect(cr, -154, -6, 308, 4, INK, 1);
}
void TrainGlow(cairo_t* cr, const Stage& s, const std::string&) {
    // The headlamp halo needs night or evening. The steam below is drawn in every glow pass,
    // whatever the time.
    if (s.Night() || s.panel->time == "evening")
        Glow(cr, 150, -30, 24, LIGHT);
    // A puff of steam.
    SetColour(cr, 0xC0FFFFFFu);
    // Each puff is filled on its own, so the next cairo_arc starts a fresh path instead of being
    // joined by a line to the previous circle. i = 0, 1, 2 gives radii 9, 12 and 15, rising up and
    // back from above the chimney to (104, -120).
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 136 - i * 16, -96 - i * 12, 9 + i * 3, 0, 2 * PI);
        cairo_fill(cr);
    }
}

void Clock(cairo_t* cr, const Stage&, const std::string&) {
    Rect(cr, -3, -110, 6, 110, INK);
    Disc(cr, 0, -122, 18, WHITE);
    // Draws twelve ticks from radius 14 to 16 around the face centre (0, -122), one every PI/6.
    for (int i = 0; i < 12; ++i)
        Line(cr, 14 * std::cos(i * PI / 6), -122 + 14 * std::sin(i * PI / 6),
             16 * std::cos(i * PI / 6), -122 + 16 * std::sin(i * PI / 6), INK, 1.5);
    // Ten o'clock.
    Line(cr, 0, -122, 0, -136, INK, 2);
    // The hour hand points 8 left and 4 up, about 27 degrees above horizontal. With the minute
    // hand straight up, the clock reads ten.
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
    // The handle is an open three-segment path, stroked rather than filled, rising 8 units above
    // the case top at y -34.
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
    // Only even i of ten slices is drawn, giving five red stripes. Each slice takes a tenth of the
    // bottom edge (15 wide) and of the shorter top edge (12 wide), so the stripes slant with the
    // perspective. For example, i = 2 spans x -45..-30 at the bottom and -36..-24 at the top.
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
    // All the stripe subpaths are filled by this one call, with no outline.
    cairo_fill(cr);
}

void Bread(cairo_t* cr, const Stage&, const std::string& look) {
    // "giant" scales the loaf by 4; any other look draws it at scale 1.
    const double s = look == "giant" ? 4 : 1;
    // The path is built under the scale, and the scale is dropped before FillInk. Cairo fixes path
    // points as they are added, so the shape stays scaled but the 2.5 outline width does not grow.
    cairo_save(cr);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -20, 0);
    cairo_curve_to(cr, -24, -20, 24, -20, 20, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillInk(cr, Mix(AMBER, WOOD, 0.3), 2.5);
    SetColour(cr, Mix(AMBER, WHITE, 0.45));
    // The slashes are scaled by hand instead, with width 2·√s: 2 for a normal loaf and 4 for the
    // giant one. With s = 4 the middle slash runs from (-16, -48) to (16, -24).
    cairo_set_line_width(cr, 2 * std::sqrt(s));
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, (i * 10 - 4) * s, -12 * s);
        cairo_line_to(cr, (i * 10 + 4) * s, -6 * s);
    }
    cairo_stroke(cr);
}

void Basket(cairo_t* cr, const Stage&, const std::string& look) {
    // cairo_new_sub_path stops cairo_arc from drawing a line from any current point to the arc's
    // start. The handle is the upper half-circle of radius 18 over the rim at y -26.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -26, 18, PI, 2 * PI);
    SetColour(cr, DARK_WOOD);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The fruit is drawn after the handle but before the body, so the basket front hides
    // everything below the rim line at y -26. The red disc, for instance, reaches down to y -21
    // and is cut off there.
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
    // Any look other than "pie" draws the layered cake.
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
    // Six ants sit 20 apart from x -50 to 50, with the odd ones 3 units higher so the line
    // wobbles. The even ones (i = 0, 2, 4) carry a pale crumb above them.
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
    // Both rails lean 20 units right over their 130 height and stand 24 apart.
    Line(cr, -14, 0, 6, -130, WOOD, 4);
    Line(cr, 10, 0, 30, -130, WOOD, 4);
    // Rungs sit at t = i/7 of the height for i = 1..6, skipping both ends. Each rung is placed on
    // both rails at that t, e.g. i = 1 gives y ≈ -18.6 from x ≈ -11.1 to 12.9.
    for (int i = 1; i < 7; ++i) {
        const double t = i / 7.0;
        Line(cr, -14 + 20 * t, -130 * t, 10 + 20 * t, -130 * t, WOOD, 3);
    }
}

void Apple(cairo_t* cr, const Stage&, const std::string& look) {
    Disc(cr, 0, -8, 8, RED);
    Line(cr, 0, -16, 2, -21, DARK_WOOD, 2);
    // "falling" adds three vertical strokes above the stem, at x -6, 0 and 6.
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
    // Seven stones every 10 units from x -30 to 30, drawn after the logs so they lie in front.
    for (int i = 0; i < 7; ++i)
        Disc(cr, -30 + i * 10, 0, 4, STONE);
}
void CampfireGlow(cairo_t* cr, const Stage&, const std::string& look) {
    // The flames exist only in this glow pass. "sticks" gets neither glow nor flame, and every
    // other look burns.
    if (look == "sticks")
        return;
    Glow(cr, 0, -20, 70, AMBER);
    const uint32_t colours[] = {RED, AMBER, LIGHT};
    for (int layer = 0; layer < 3; ++layer) {
        // The layers use s = 1, 0.7 and 0.4, each painted over the last, from red outside to LIGHT
        // inside. The base line y -6 is not scaled, so all layers share it while the tip drops
        // from y -56 to -22.4.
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
    // The door is a darker triangle from the peak down to the base between x -24 and 10, drawn
    // over the tent body.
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
    // The tube's frame sits 6 units above the tripod top and is turned -0.55 rad, which lifts the
    // +x end on screen. The amber piece at x 28..36 sits at that raised end, and restore brings
    // back the prop frame.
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
    // The body is a radius-19 circle squeezed to 0.85 width and centred 58 up. Its bottom at y -39
    // meets the string's top at y -40.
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
    // The upper-right and lower-left quarters are painted red over the amber diamond, giving a
    // chequered face.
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
    // The tail hangs below the anchor, into positive y, down to y 50.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -20, 16, 10, 30, -14, 50);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Three bows sit on the tail at y 14, 28 and 42, with x -10, -4 and -6. Each is a crossed
        // four-point path whose two triangles meet at its centre.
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
    // The stages build on each other through early returns. A look matching none of the four names
    // draws the "full" snowman, because only "capped" adds more after it.
    if (look == "base")
        return;
    // The middle ball spans y -56 to -100, so it overlaps the base ball, whose top is at y -60, by
    // 4 units.
    Disc(cr, 0, -78, 22, WHITE);
    if (look == "two")
        return;
    Disc(cr, 0, -114, 16, WHITE);
    Disc(cr, -6, -118, 2.5, INK, false);
    Disc(cr, 6, -118, 2.5, INK, false);
    // The nose is a thin triangle pointing right, out to x 16.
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
        // The cap is an upper half-disc over the head with a brim box running right from x 0 to
        // 22.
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

// Only the string is drawn in this pass; the lanterns themselves come from LanternsGlow.
void Lanterns(cairo_t* cr, const Stage&, const std::string&) {
    // A string of paper lanterns 240 units wide, sagging between its ends.
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    // The control points at x -40 and 40 sit a third of the way along, so x = -120 + 240·t. The
    // sag is 90·t·(1−t), which is 22.5 at the middle.
    cairo_move_to(cr, -120, 0);
    cairo_curve_to(cr, -40, 30, 40, 30, 120, 0);
    cairo_stroke(cr);
}
void LanternsGlow(cairo_t* cr, const Stage& s, const std::string&) {
    const uint32_t colours[] = {RED, AMBER, TEAL};
    // Seven lanterns sit at the midpoints of seven equal spans, t = (i + 0.5)/7. Their centres
    // follow 135·t·(1−t) + 4 and are drawn 10 lower. For i = 3 (t = 0.5, x = 0) the centre is at y
    // 47.75.
    for (int i = 0; i < 7; ++i) {
        const double t = (i + 0.5) / 7, lx = -120 + 240 * t;
        const double ly = 3 * (1 - t) * t * 30 * 2 * 0.75 + 4;
        // Halos need night or evening, but the lanterns are drawn in every glow pass.
        if (s.Night() || s.panel->time == "evening")
            Glow(cr, lx, ly + 10, 20, LIGHT);
        cairo_save(cr);
        cairo_translate(cr, lx, ly + 10);
        // Each lantern is a radius-8 disc stretched to 9.6 tall, coloured red, amber and teal in
        // turn by i mod 3.
        cairo_scale(cr, 1, 1.2);
        Disc(cr, 0, 0, 8, colours[i % 3]);
        cairo_restore(cr);
    }
}

// As in Lanterns, control points a third of the way along keep x linear in t. The string sags
// 72·t·(1−t), 18 at the middle.
void Bunting(cairo_t* cr, const Stage&, const std::string&) {
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, -150, 0);
    cairo_curve_to(cr, -50, 24, 50, 24, 150, 0);
    cairo_stroke(cr);
    const uint32_t colours[] = {RED, AMBER, TEAL, GREEN};
    for (int i = 0; i < 12; ++i) {
        // Twelve pennants sit at the span midpoints, with their top edge at 57.6·t·(1−t) + 1 and
        // the point 16 lower. For i = 5, t ≈ 0.458, giving x ≈ -12.5 and y ≈ 15.3.
        const double t = (i + 0.5) / 12, fx = -150 + 300 * t;
        const double fy = 24 * 0.75 * 4 * t * (1 - t) * 0.8 + 1;
        cairo_move_to(cr, fx - 8, fy);
        cairo_line_to(cr, fx + 8, fy);
        cairo_line_to(cr, fx, fy + 16);
        cairo_close_path(cr);
        FillInk(cr, colours[i % 4], 1);
    }
}

// The draw pass leaves fireworks blank; they appear only through FireworksGlow.
void Fireworks(cairo_t* cr, const Stage&, const std::string&) {
    (void)cr;
}
void FireworksGlow(cairo_t* cr, const Stage&, const std::string&) {
    // Three bursts: the amber main one of radius 34 on the anchor, a red one to the left and a
    // teal one to the right, both a little lower.
    const struct {
        double x, y, r;
        uint32_t colour;
    } bursts[] = {{0, 0, 34, AMBER}, {-70, 20, 24, RED}, {66, 14, 26, TEAL}};
    for (const auto& b : bursts) {
        // Each burst gets a glow 1.3 times its radius and twelve rays every 30 degrees from 0.35
        // to 1 times the radius, stroked together. Twelve dots follow at 1.1 times the radius. For
        // the main burst the rays run 11.9 to 34, the dots sit at 37.4 and the glow reaches 44.2.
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
        // Each dot is filled on its own so that cairo_arc does not link it to the previous dot
        // into one polygon.
        for (int i = 0; i < 12; ++i) {
            const double a = i * PI / 6;
            cairo_arc(cr, b.x + b.r * 1.1 * std::cos(a), b.y + b.r * 1.1 * std::sin(a), 2, 0,
                      2 * PI);
            cairo_fill(cr);
        }
    }
}

void Fence(cairo_t* cr, const Stage&, const std::string&) {
    // Eight pickets, each 12 wide with a point 8 above its shoulders, spaced 20 apart from x -80;
    // the last spans 60 to 72.
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, -80 + i * 20, 0);
        cairo_line_to(cr, -80 + i * 20, -40);
        cairo_line_to(cr, -74 + i * 20, -48);
        cairo_line_to(cr, -68 + i * 20, -40);
        cairo_line_to(cr, -68 + i * 20, 0);
        cairo_close_path(cr);
        FillInk(cr, WHITE, 1.5);
    }
    // The two rails, x -84 to 88, are drawn after the pickets so they pass in front of them.
    Rect(cr, -84, -32, 172, 6, WHITE, 1.5);
    Rect(cr, -84, -14, 172, 6, WHITE, 1.5);
}

void Sacks(cairo_t* cr, const Stage&, const std::string&) {
    // Two sacks stand on the ground centred at x -26 and -2 and touch at x -14. The third sack, at
    // x 10, rests on them at y -30, 4 units into their tops, and is drawn last so it lies in
    // front.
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
    // new_sub_path keeps the handle arc from being joined by a line to any current point. The
    // handle spans the rim's full 28-unit width.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -24, 14, PI, 2 * PI);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Cap(cairo_t* cr, const Stage&, const std::string& look) {
    // The tilt for "flying" is inside save and restore, so it turns only the cap. The speed lines
    // drawn afterwards stay in the untilted prop frame, trailing left from x -18 to -32.
    cairo_save(cr);
    if (look == "flying")
        cairo_rotate(cr, -0.5);
    // The crown is an upper half-disc of radius 11 centred 2 up, with the peak as a box running
    // right from x 0 to 16.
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

} // namespace Comics::PropArt
