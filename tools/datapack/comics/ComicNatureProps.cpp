// The comics' nature: plants, rocks, water, the sky and animals.
#include "tools/datapack/comics/ComicPropArt.h"

#include <algorithm>
#include <cmath>

namespace Comics::PropArt {

// The tree stands on the origin, with y negative going up. The trunk narrows from 16 wide at the
// ground to 12 wide at height 70. The crown is three circles filled together, then a fourth circle
// filled plainly in the leaf colour over its middle.
void Tree(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, -6, -70);
    cairo_line_to(cr, 6, -70);
    cairo_line_to(cr, 8, 0);
    cairo_close_path(cr);
    FillInk(cr, WOOD);
    // "dark" blends the leaves 0.35 towards INK. Every other look keeps the plain leaf colour.
    const uint32_t leaf = look == "dark" ? Mix(LEAF, INK, 0.35) : LEAF;
    // new_sub_path clears the current point, so cairo_arc does not join each circle to the
    // previous path with a line.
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
        // The eight apples sit at fixed spots, so a tree looks the same every time it is drawn.
        const double spots[][2] = {{-30, -88}, {-12, -120}, {14, -100}, {30, -80},
                                   {4, -132},  {-20, -104}, {28, -112}, {-4, -80}};
        for (const auto& p : spots)
            Disc(cr, p[0], p[1], 6, RED, true);
    }
    if (look == "kite") {
        // A kite caught in the branches, its tail hanging.
        cairo_save(cr);
        // save and restore limit the 0.5 rad turn to the diamond, which is centred in the crown at
        // (18, −118).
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
        // The tail is drawn in unrotated coordinates, hanging from (6, −96) down to (4, −40).
        cairo_move_to(cr, 6, -96);
        cairo_curve_to(cr, 20, -70, -10, -60, 4, -40);
        cairo_stroke(cr);
        // There are three bows on the tail, at y −82, −66 and −50, with x going 9, 2, 9. Each bow
        // is a bowtie made of two crossing diagonals.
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

// A pine ignores look; only night darkens it. There are three tiers, each 55 tall, with bases at
// −12, −42 and −72 and half-widths 36, 28 and 20. They are drawn from the bottom up, so each tier
// covers the one below it.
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

// With "eyes" the leaves are much darker (0.45 against 0.15), so that BushGlow's eyes stand out.
// The rectangle fills the gap between the circles down to near the ground.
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
// The eyes sit at x −6 and 8 at height 30. Each pupil is shifted 1 to the right.
void BushGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look != "eyes")
        return;
    for (double ex : {-6.0, 8.0}) {
        Glow(cr, ex, -30, 10, LIGHT);
        Disc(cr, ex, -30, 4, LIGHT, false);
        Disc(cr, ex + 1, -30, 1.6, INK, false);
    }
}

// The tail is painted first, so the grass and flowers drawn after it cover its base.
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
        // These are three short dashes beside the tip of the tail, each set 4 right and 5 lower
        // than the one before.
        SetColour(cr, INK);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 32 + i * 4, -62 + i * 5);
            cairo_line_to(cr, 38 + i * 4, -64 + i * 5);
        }
        cairo_stroke(cr);
    }
    // There are 15 blades, 8.5 apart from −60 to 59. Their height is 34 plus i·7 mod 13: i = 1
    // gives 41 and i = 2 gives 35.
    for (int i = 0; i < 15; ++i) {
        const double fx = -60 + i * 8.5, top = -34 - (i * 7 % 13);
        // The blade colours cycle through three blends, at 0, 1/3 and 2/3.
        SetColour(cr, Mix(LEAF, GREEN, (i % 3) / 3.0));
        cairo_move_to(cr, fx - 5, 0);
        cairo_line_to(cr, fx, top);
        cairo_line_to(cr, fx + 5, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    const uint32_t colours[] = {RED, AMBER, WHITE, 0xFF9B6BD1};
    // There are seven flowers, 17 apart. Their heights come from i·11 mod 17, and their petal
    // colours cycle through the four listed by i mod 4. Each flower has five petals set 72° apart
    // at radius 4.
    for (int i = 0; i < 7; ++i) {
        const double fx = -52 + i * 17, fy = -30 - (i * 11 % 17);
        Line(cr, fx, 0, fx, fy, GREEN, 1.5);
        for (int k = 0; k < 5; ++k)
            Disc(cr, fx + 4 * std::cos(k * 2 * PI / 5), fy + 4 * std::sin(k * 2 * PI / 5), 3.2,
                 colours[i % 4], false);
        Disc(cr, fx, fy, 2, AMBER, false);
    }
}

// The mound is the upper half of a circle of radius 26 squashed to 0.4, so it is 52 wide and about
// 10 tall. Restoring before FillInk keeps the scale from squashing the outline.
void Plant(cairo_t* cr, const Stage&, const std::string& look) {
    // seed, sprout, small (a bud), giant (a sunflower taller than the children).
    cairo_save(cr);
    cairo_scale(cr, 1, 0.4);
    cairo_arc(cr, 0, 0, 26, PI, 2 * PI);
    cairo_restore(cr);
    FillInk(cr, Mix(WOOD, INK, 0.2));
    if (look == "seed")
        return;
    // Any look other than seed, sprout or small is 190 tall, but only "giant" also gets the extra
    // leaves and the flower head.
    const double height = look == "sprout" ? 18 : look == "small" ? 34 : 190;
    Line(cr, 0, -4, 0, -height, GREEN, look == "giant" ? 6 : 3);
    const int leaves = look == "giant" ? 4 : 1;
    for (int i = 0; i < leaves; ++i) {
        // Leaves alternate sides by mirroring x. A giant's four leaves sit at −10, −48, −86 and
        // −124, which is height/5 = 38 apart.
        const double ly = -10 - i * (height / 5), side = i % 2 ? -1 : 1;
        cairo_save(cr);
        cairo_translate(cr, 0, ly);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        // The leaf tip reaches 26 out on a giant and 13 out otherwise.
        cairo_curve_to(cr, 8, -12, 22, -10, 26 * (look == "giant" ? 1.0 : 0.5), -4);
        cairo_curve_to(cr, 16, 2, 6, 2, 0, 0);
        FillInk(cr, LEAF, 1.5);
        cairo_restore(cr);
    }
    if (look == "small")
        Disc(cr, 0, -height - 4, 5, GREEN);
    if (look == "giant") {
        // There are 14 petals, each 2π/14 apart, running from 14 to 40 out from the flower's
        // centre. The dark disc of radius 17 drawn afterwards covers their inner ends.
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

// The end grain is a disc squashed to half its width, centred on the log's right end at (48, −11).
void Log(cairo_t* cr, const Stage&, const std::string&) {
    RoundedRect(cr, -50, -22, 100, 22, 10);
    FillInk(cr, WOOD);
    cairo_save(cr);
    cairo_translate(cr, 48, -11);
    cairo_scale(cr, 0.5, 1);
    Disc(cr, 0, 0, 11, Mix(WOOD, SAND, 0.5));
    cairo_restore(cr);
}

// Three boards are stacked, each set 4 further right, 8 higher and 0.2 lighter towards SAND.
void Planks(cairo_t* cr, const Stage&, const std::string&) {
    for (int i = 0; i < 3; ++i)
        Rect(cr, -48 + i * 4, -8 - i * 8, 96, 8, Mix(WOOD, SAND, 0.2 * i));
}

// The puddle is a radius-48 disc squashed to 0.22, so it is 96 wide and about 21 tall.
void Puddle(cairo_t* cr, const Stage&, const std::string& look) {
    cairo_save(cr);
    cairo_scale(cr, 1, 0.22);
    Disc(cr, 0, 0, 48, Mix(WATER, SKY, 0.4));
    cairo_restore(cr);
    if (look == "splash") {
        SetColour(cr, Mix(WATER, WHITE, 0.3));
        // Seven jets run from i = −3 to 3. Each ends in a drop at (20i, −16 + 4|i|), so the middle
        // drop rises to 16 and the outer ones drop to 4.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 8, -4);
            cairo_curve_to(cr, i * 12, -20, i * 16, -26, i * 20, -16 + std::abs(i) * 4);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            Disc(cr, i * 20, -16 + std::abs(i) * 4, 4, Mix(WATER, WHITE, 0.3), false);
        }
    }
}

// There are six arcs over the upper half, with radii from 150 down to 115. They are 7 apart, the
// same as the line width, so neighbouring bands touch.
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

// The midday sun has ten rays, 36° apart, running from radius 26 to 36. A setting sun is a redder
// disc with no rays.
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
    // The inner circle runs the opposite way. Where the two circles overlap, their windings cancel
    // under cairo's default fill rule, and that part stays unfilled.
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
    // The craters are placed as fractions of r, so they grow with the larger rising moon.
    for (const auto& c : {std::pair{-0.3, -0.2}, std::pair{0.25, 0.3}, std::pair{0.35, -0.35}}) {
        cairo_arc(cr, c.first * r, c.second * r, r * 0.14, 0, 2 * PI);
        cairo_fill(cr);
    }
}
// The glow is drawn first and the moon over it. Moon does not use its Stage, so an empty one is
// passed.
void MoonGlow(cairo_t* cr, const Stage&, const std::string& look) {
    Glow(cr, 0, 0, look == "rising" ? 80 : 46, LIGHT);
    Moon(cr, Stage{}, look);
}

// Nothing is drawn here; the whole star, including its trail, comes from StarGlow.
void Star(cairo_t* cr, const Stage&, const std::string& look) {
    (void)cr;
    (void)look;
}
void StarGlow(cairo_t* cr, const Stage&, const std::string& look) {
    if (look == "shooting") {
        // The trail fades from opaque at the star to clear at (−110, 50), over a thin triangle
        // that ends at (−110, 48). Destroying the pattern after the fill is allowed because cairo
        // keeps its own reference while the pattern is the source.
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
    // A shooting star is drawn with larger values than a still one.
    CairoArt::Polygon(cr, 0, 0, look == "shooting" ? 11 : 9, 5, look == "shooting" ? 4.5 : 3.6);
    SetColour(cr, LIGHT);
    cairo_fill(cr);
    // Six small stars spread outwards in a spiral, 2.1 rad apart. The first sits at (30, 0). They
    // reuse the LIGHT source set above.
    if (look == "many")
        for (int i = 0; i < 6; ++i) {
            const double sx = std::cos(i * 2.1) * (30 + i * 9),
                         sy = std::sin(i * 2.1) * (16 + i * 4);
            CairoArt::Polygon(cr, sx, sy, 6, 5, 2.4);
            cairo_fill(cr);
        }
}

// The three puffs and the rectangle beneath them make a cloud with a flat base and no outline.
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

// Any look other than "sit" draws the flying bird. "sandwich" only adds the sandwich in its beak.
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
    // Both wings form one closed outline that meets the body at (0, −8) and (0, 0).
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

// The body is the lower half of a circle, closed by a curve along the back. It is scaled 1.4 by
// 0.8, and the scale is restored before the outline is drawn.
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

// The same wing path is drawn twice, with x mirrored the second time. The left wing is amber and
// the right one is blended towards red.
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

// The rotation is applied before the scale, so a jumping fish is tilted −0.6 rad at either size.
// The spray is drawn after restore, upright and at full size.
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

// The fish is turned −1.2 rad, with its origin at the boot's opening (−2, −40). Fish does not use
// its Stage, so an empty one is passed.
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
    // Three drops of water are drawn at y 6, just below the ground line the boot stands on.
    SetColour(cr, Mix(WATER, WHITE, 0.5));
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, -14 + i * 14, 6, 2.5, 0, 2 * PI);
        cairo_fill(cr);
    }
}

} // namespace Comics::PropArt
