/*
 * Draws comic pages with cairo: DrawPage paints the page and title band, then places each panel in
 * a box from PanelBoxes and hands it to DrawPanel. DrawPanel clips to the panel and paints in
 * layers from back to front: the setting's sky and ground, back props, back weather, actors, front
 * props, a night or evening tint, prop glows, front weather, effect words, and finally the caption
 * and speech bubbles. The border is stroked after the clip is lifted. One Scatter is seeded from
 * the panel's canonical text and shared by the setting and both weather passes. Because of that,
 * the order of calls and the number of draws each step makes fix every scattered detail, so the
 * same panel always gives the same picture.
 */
#include "tools/datapack/comics/ComicArt.h"

#include "tools/datapack/comics/ComicCast.h"
#include "tools/datapack/comics/ComicLayout.h"
#include "tools/datapack/comics/ComicProps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace Comics {

namespace {

using CairoArt::Mix;
using CairoArt::RoundedRect;
using CairoArt::SetColour;
constexpr double PI = std::numbers::pi;

// Scenery details (stars, raindrops, flakes) are scattered from a seed made of the panel's own
// text, so the same source always gives the same picture.
class Scatter {
public:
    // Folds each byte of the text into the state by xor and then a multiply that wraps modulo
    // 2^32. Empty text leaves the initial state.
    explicit Scatter(const std::string& text) {
        for (unsigned char c : text)
            state = (state ^ c) * 16777619u;
    }
    // Takes one wrapping linear congruential step, then maps bits 8 to 23 of the new state onto
    // [0, 1]. A field of 0 gives 0.0 and 0xFFFF gives exactly 1.0, so callers can get either end
    // of their range.
    double Unit() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 65535.0;
    }

private:
    uint32_t state = 2166136261u;
};

// Only these five names count as indoor. Any other name, including an empty or unknown one, is
// drawn outdoors by Setting and gets weather from Weather.
bool Indoor(const std::string& setting) {
    return setting == "home" || setting == "kitchen" || setting == "bakery" ||
           setting == "library" || setting == "room";
}

// Colours are 0xAARRGGBB words, but only the low 24 bits are read here, so the alpha of both ends
// is ignored. The gradient runs straight down from top at y to bottom at y + h.
void Gradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top, uint32_t bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    for (const auto& [at, c] : {std::pair{0.0, top}, std::pair{1.0, bottom}})
        cairo_pattern_add_color_stop_rgb(g, at, ((c >> 16) & 0xFF) / 255.0,
                                         ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Picks the two sky colours from the time; an unknown time keeps the day sky. Overcast weather
// then greys them, much less at night (0.15 rather than 0.5) so a night sky stays dark, and snow
// whitens them.
void Sky(const Stage& s, double x, double y, double w, double h, Scatter& rnd) {
    const std::string& t = s.panel->time;
    const std::string& weather = s.panel->weather;
    uint32_t top = SKY, bottom = Mix(SKY, WHITE, 0.6);
    if (t == "morning") {
        top = Mix(SKY, WHITE, 0.15);
        bottom = 0xFFFCE3C0;
    } else if (t == "evening") {
        top = 0xFF5B4B8A;
        bottom = 0xFFF2A65A;
    } else if (t == "night") {
        top = 0xFF121934;
        bottom = 0xFF2E3A6A;
    }
    if (weather == "cloudy" || weather == "rain" || weather == "fog") {
        top = Mix(top, GREY, t == "night" ? 0.15 : 0.5);
        bottom = Mix(bottom, GREY, t == "night" ? 0.15 : 0.4);
    } else if (weather == "snow") {
        top = Mix(top, Mix(GREY, WHITE, 0.5), 0.5);
        bottom = Mix(bottom, WHITE, 0.5);
    }
    Gradient(s.cr, x, y, w, h, top, bottom);
    // Stars are drawn on nights without rain, cloud or fog, so a snowy night still has them. There
    // is one star per 900 square units: a 300 by 180 sky gets 60. Each star uses three draws from
    // rnd.
    if (t == "night" && weather != "rain" && weather != "cloudy" && weather != "fog") {
        SetColour(s.cr, 0xFFF8F1D0);
        for (int i = 0; i < static_cast<int>(w * h / 900); ++i) {
            cairo_arc(s.cr, x + rnd.Unit() * w, y + rnd.Unit() * h * 0.9, 0.6 + rnd.Unit() * 1.1, 0,
                      2 * PI);
            cairo_fill(s.cr);
        }
    }
    if (weather == "cloudy" || weather == "rain" || weather == "snow") {
        // Four clouds sit in the four quarters of the width. Each is three overlapping discs with
        // the middle one largest (radius 18, sides 14 and 6 lower). Their draws from rnd come
        // after the stars' draws, so a change to the star count moves every later random detail.
        const uint32_t cloud =
            weather == "snow" ? Mix(GREY, WHITE, 0.6) : Mix(GREY, t == "night" ? INK : WHITE, 0.25);
        SetColour(s.cr, cloud);
        for (int i = 0; i < 4; ++i) {
            const double cx = x + (i + 0.2 + rnd.Unit() * 0.6) * w / 4,
                         cy = y + 10 + rnd.Unit() * 18;
            for (int k = -1; k <= 1; ++k) {
                cairo_arc(s.cr, cx + k * 20, cy + std::abs(k) * 6, 18 - std::abs(k) * 4, 0, 2 * PI);
                cairo_fill(s.cr);
            }
        }
    }
}

// A wavy band of ground colour from the horizon line down.
void Hills(cairo_t* cr, double x, double w, double base, double height, double phase, double bottom,
           uint32_t colour) {
    // The outline starts at the bottom-left corner and samples a sine every 6 units. Its crest
    // moves between base and base - height, with phase sliding the waves sideways. The last line
    // down to the bottom-right corner closes the band.
    cairo_move_to(cr, x, bottom);
    for (double px = 0; px <= w + 1; px += 6)
        cairo_line_to(cr, x + px, base - height * (0.5 + 0.5 * std::sin(px / 70 + phase)));
    cairo_line_to(cr, x + w, bottom);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Paints the backdrop for the panel's setting name. Indoor rooms, water settings and mountains
// each return early; every other name falls through to the land path, so an unknown name gets
// plain hills. The horizon lies 35% of the way up from the ground line to the panel top: with y =
// 0 and ground 200 it is 130.
void Setting(const Stage& s, Scatter& rnd) {
    cairo_t* cr = s.cr;
    const std::string& set = s.panel->setting;
    const double x = s.x, y = s.y, w = s.w, h = s.h, g = s.ground, bottom = y + h;
    const bool night = s.Night();
    const bool snow = s.panel->weather == "snow";
    const uint32_t grass = snow ? Mix(WHITE, SKY, 0.15) : Mix(LEAF, 0xFF9CCB5A, 0.45);
    const uint32_t farGrass = snow ? Mix(WHITE, GREY, 0.25) : Mix(grass, SKY, 0.35);
    const double horizon = g - (g - y) * 0.35;

    if (Indoor(set)) {
        // The "home" and "room" settings share the last wall colour.
        const uint32_t wall = set == "bakery"    ? 0xFFF6E2C3
                              : set == "kitchen" ? 0xFFE8F1EC
                              : set == "library" ? 0xFFE9DCC6
                                                 : 0xFFF3E6D2;
        SetColour(cr, wall);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        if (set == "bakery" || set == "kitchen") {
            SetColour(cr, Mix(wall, INK, 0.08));
            cairo_set_line_width(cr, 1);
            // A tiled splashback 60 units high, sitting on the ground line, with a 15-unit grid.
            for (double ty = g - 60; ty < g; ty += 15) {
                cairo_move_to(cr, x, ty);
                cairo_line_to(cr, x + w, ty);
            }
            for (double tx = x; tx < x + w; tx += 15) {
                cairo_move_to(cr, tx, g - 60);
                cairo_line_to(cr, tx, g);
            }
            cairo_stroke(cr);
        } else {
            // Wallpaper stripes.
            SetColour(cr, Mix(wall, AMBER, 0.12));
            // Stripes 8 wide every 24 units, from the panel top down to the ground.
            for (double tx = x + 8; tx < x + w; tx += 24) {
                cairo_rectangle(cr, tx, y, 8, g - y);
            }
            cairo_fill(cr);
        }
        if (set != "library") {
            // A window on the wall shows the time of day and the weather.
            const double wx = x + w * 0.62, wy = y + 34, ww = std::min(80.0, w * 0.3), wh = 62;
            Sky(s, wx, wy, ww, wh, rnd);
            // Drops are drawn before the frame is stroked, so the 5-wide frame covers drops on its
            // edges.
            if (s.panel->weather == "rain" || s.panel->weather == "snow") {
                SetColour(cr, s.panel->weather == "rain" ? 0xB0DDEEFFu : WHITE);
                for (int i = 0; i < 14; ++i) {
                    const double rx = wx + rnd.Unit() * ww, ry = wy + rnd.Unit() * wh;
                    cairo_arc(cr, rx, ry, 1.4, 0, 2 * PI);
                    cairo_fill(cr);
                }
            }
            cairo_rectangle(cr, wx, wy, ww, wh);
            SetColour(cr, WHITE);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            Line(cr, wx + ww / 2, wy, wx + ww / 2, wy + wh, WHITE, 3);
            Line(cr, wx, wy + wh / 2, wx + ww, wy + wh / 2, WHITE, 3);
        } else {
            // Shelves of books along the back wall.
            const uint32_t spines[] = {RED, TEAL, AMBER, GREEN, INK, GREY};
            // Up to three shelves sit 38 apart. A row stops when its shelf would come within 20
            // units of the ground: with y = 0 and ground 100, row 0 (shelf at 60) fits, but row 1
            // (shelf at 98) breaks, leaving one shelf.
            for (int row = 0; row < 3; ++row) {
                const double sy = y + 30 + row * 38;
                if (sy + 30 > g - 20)
                    break;
                SetColour(cr, DARK_WOOD);
                cairo_rectangle(cr, x, sy + 30, w, 5);
                cairo_fill(cr);
                double bx = x + 2;
                for (int b = 0; bx < x + w; ++b) {
                    // Book widths (6 to 10) and heights (22 to 29) come from modular arithmetic on
                    // the book and row index, not from rnd, so shelves use no random values. Books
                    // are added until the next one would start past the right edge; the last one
                    // can run over and is cut by DrawPanel's clip.
                    const double bw = 6 + (b * 5 + row * 3) % 5, bh = 22 + (b * 7 + row) % 8;
                    SetColour(cr, Mix(spines[(b + row) % 6], wall, 0.35));
                    cairo_rectangle(cr, bx, sy + 30 - bh, bw, bh);
                    cairo_fill(cr);
                    bx += bw + 1;
                }
            }
        }
        // Floor.
        SetColour(cr, set == "bakery" || set == "kitchen" ? 0xFFC9B79C : 0xFFB98A5A);
        cairo_rectangle(cr, x, g, w, bottom - g);
        cairo_fill(cr);
        SetColour(cr, Mix(WOOD, INK, 0.2));
        cairo_set_line_width(cr, 1);
        // Floorboard lines every 9 units, starting 8 below the ground line.
        for (double fy = g + 8; fy < bottom; fy += 9) {
            cairo_move_to(cr, x, fy);
            cairo_line_to(cr, x + w, fy);
        }
        cairo_stroke(cr);
        Line(cr, x, g, x + w, g, DARK_WOOD, 3);
        return;
    }

    // Outdoors the sky fills only down to the ground line. The phase is drawn once and used by
    // both hill bands (the near one at phase + 1), so their waves keep a fixed offset.
    Sky(s, x, y, w, g - y, rnd);
    const double phase = rnd.Unit() * 6;
    if (set == "sea" || set == "beach" || set == "harbour") {
        // Open sea starts at the horizon. Beach and harbour lower the water by 6 so the far shore
        // or the sand sits over its edge.
        const double sea = set == "sea" ? horizon : horizon + 6;
        SetColour(cr, night ? Mix(WATER, INK, 0.5) : WATER);
        cairo_rectangle(cr, x, sea, w, bottom - sea);
        cairo_fill(cr);
        SetColour(cr, Mix(WATER, WHITE, 0.4));
        cairo_set_line_width(cr, 2);
        // One wave per 14 units of width, each a small arch 12 wide placed at random.
        for (int i = 0; i < static_cast<int>(w / 14); ++i) {
            const double wx = x + rnd.Unit() * w, wy = sea + 6 + rnd.Unit() * (bottom - sea - 8);
            cairo_move_to(cr, wx, wy);
            cairo_curve_to(cr, wx + 4, wy - 4, wx + 8, wy - 4, wx + 12, wy);
        }
        cairo_stroke(cr);
        if (set == "harbour") {
            // The far shore with its houses, and a stone quay in front.
            SetColour(cr, Mix(farGrass, GREY, 0.3));
            cairo_rectangle(cr, x, horizon - 6, w, 12);
            cairo_fill(cr);
            // Houses every 34 units, each shifted right by up to 8, with alternating red and amber
            // fronts and triangular roofs.
            for (int i = 0; i < static_cast<int>(w / 34); ++i) {
                const double hx = x + 8 + i * 34 + rnd.Unit() * 8;
                SetColour(cr, Mix(i % 2 ? RED : AMBER, PAPER, 0.45));
                cairo_rectangle(cr, hx, horizon - 22, 20, 16);
                cairo_fill(cr);
                SetColour(cr, Mix(RED, INK, 0.3));
                cairo_move_to(cr, hx - 2, horizon - 22);
                cairo_line_to(cr, hx + 10, horizon - 30);
                cairo_line_to(cr, hx + 22, horizon - 22);
                cairo_fill(cr);
            }
            SetColour(cr, STONE);
            cairo_rectangle(cr, x, g, w, bottom - g);
            cairo_fill(cr);
            SetColour(cr, Mix(STONE, INK, 0.3));
            cairo_set_line_width(cr, 1);
            // Quay stones are 24 by 10. The course index (by - g) / 10 shifts every other course
            // by 12, giving a running bond.
            for (double by = g; by < bottom; by += 10)
                for (double bx = x + (static_cast<int>((by - g) / 10) % 2) * 12; bx < x + w;
                     bx += 24)
                    cairo_rectangle(cr, bx, by, 24, 10);
            cairo_stroke(cr);
            Line(cr, x, g, x + w, g, INK, 2);
        } else if (set == "beach") {
            SetColour(cr, SAND);
            cairo_move_to(cr, x, g - 10);
            cairo_curve_to(cr, x + w * 0.3, g - 18, x + w * 0.7, g - 2, x + w, g - 12);
            cairo_line_to(cr, x + w, bottom);
            cairo_line_to(cr, x, bottom);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        return;
    }

    if (set == "mountain" || set == "summit") {
        // Four peaks spaced a third of the width apart. Each has a half-width of 1.1 times its
        // height and a white cap over its top quarter. Summit peaks all rise from g - 10 to g -
        // 40, so they stay low behind the rock. Mountain peaks reach 30 to 60 below the panel top.
        const double base = set == "summit" ? g - 10 : horizon + 10;
        for (int i = 0; i < 4; ++i) {
            const double px = x + (i - 0.3 + rnd.Unit() * 0.4) * w / 3,
                         top = set == "summit" ? g - 40 : y + 30 + rnd.Unit() * 30;
            const double half = (base - top) * 1.1;
            cairo_move_to(cr, px - half, base);
            cairo_line_to(cr, px, top);
            cairo_line_to(cr, px + half, base);
            cairo_close_path(cr);
            SetColour(cr, Mix(GREY, i % 2 ? SKY : INK, 0.25));
            cairo_fill(cr);
            cairo_move_to(cr, px - half * 0.25, top + (base - top) * 0.25);
            cairo_line_to(cr, px, top);
            cairo_line_to(cr, px + half * 0.25, top + (base - top) * 0.25);
            cairo_close_path(cr);
            SetColour(cr, WHITE);
            cairo_fill(cr);
        }
        if (set == "summit") {
            SetColour(cr, Mix(STONE, INK, 0.1));
            cairo_move_to(cr, x, bottom);
            cairo_line_to(cr, x, g + 6);
            cairo_curve_to(cr, x + w * 0.3, g - 8, x + w * 0.7, g - 8, x + w, g + 6);
            cairo_line_to(cr, x + w, bottom);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            // Below the mountains come low stony hills, then a sand path that narrows as it climbs
            // toward the horizon.
            Hills(cr, x, w, g - 4, 10, phase, bottom, Mix(STONE, LEAF, 0.35));
            // The path winding up.
            SetColour(cr, SAND);
            // The path is one closed band: a curve up to horizon + 8, a short step across, and a
            // curve back down to the bottom edge.
            cairo_move_to(cr, x + w * 0.2, bottom);
            cairo_curve_to(cr, x + w * 0.5, g, x + w * 0.2, horizon + 30, x + w * 0.55,
                           horizon + 8);
            cairo_line_to(cr, x + w * 0.6, horizon + 10);
            cairo_curve_to(cr, x + w * 0.35, horizon + 34, x + w * 0.7, g, x + w * 0.5, bottom);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        return;
    }

    // Land: far hills, then what the setting puts behind, then the near ground.
    Hills(cr, x, w, horizon, 18, phase, bottom, farGrass);
    if (set == "town" || set == "market") {
        const uint32_t fronts[] = {Mix(RED, PAPER, 0.7), Mix(AMBER, PAPER, 0.65),
                                   Mix(TEAL, PAPER, 0.72), Mix(GREY, PAPER, 0.6)};
        // Fronts start up to 20 left of the panel and are added until the next one would start
        // past the right edge. Each is 46 to 66 wide and 70 to 110 tall, with 4-unit gaps. Each
        // rectangle reaches the ground line, and the street drawn later covers its lowest 14
        // units.
        double hx = x - rnd.Unit() * 20;
        for (int i = 0; hx < x + w; ++i) {
            const double hw = 46 + rnd.Unit() * 20, hh = 70 + rnd.Unit() * 40;
            cairo_rectangle(cr, hx, g - 14 - hh, hw, hh + 14);
            FillInk(cr, fronts[i % 4], 1);
            cairo_move_to(cr, hx - 3, g - 14 - hh);
            cairo_line_to(cr, hx + hw / 2, g - 34 - hh);
            cairo_line_to(cr, hx + hw + 3, g - 14 - hh);
            cairo_close_path(cr);
            FillInk(cr, Mix(Mix(RED, INK, 0.35), PAPER, 0.35), 1);
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    cairo_rectangle(cr, hx + 8 + c * (hw - 28), g - hh + r * 30, 12, 16);
                    // Four windows per house, in two rows 30 apart, at 8 and at hw - 20 from the
                    // left edge. They are lit at night or in the evening and show pale sky
                    // otherwise.
                    FillInk(cr, night || s.panel->time == "evening" ? LIGHT : Mix(SKY, WHITE, 0.3),
                            1);
                }
            hx += hw + 4;
        }
        // The street runs from 14 above the ground line to the bottom, with slanted joints every
        // 28 units.
        SetColour(cr, Mix(STONE, PAPER, 0.3));
        cairo_rectangle(cr, x, g - 14, w, bottom - g + 14);
        cairo_fill(cr);
        SetColour(cr, Mix(STONE, INK, 0.2));
        cairo_set_line_width(cr, 1);
        for (double bx = x; bx < x + w; bx += 28) {
            cairo_move_to(cr, bx, g - 14);
            cairo_line_to(cr, bx - 10, bottom);
        }
        cairo_stroke(cr);
        return;
    }
    if (set == "station") {
        // Rails along the back of the platform, the platform in front.
        SetColour(cr, Mix(STONE, INK, 0.35));
        cairo_rectangle(cr, x, g - 8, w, 8);
        cairo_fill(cr);
        Line(cr, x, g - 6, x + w, g - 6, INK, 2);
        SetColour(cr, Mix(STONE, PAPER, 0.2));
        cairo_rectangle(cr, x, g, w, bottom - g);
        cairo_fill(cr);
        SetColour(cr, AMBER);
        cairo_rectangle(cr, x, g + 2, w, 4);
        cairo_fill(cr);
        Line(cr, x, g, x + w, g, INK, 2);
        return;
    }
    if (set == "orchard") {
        // Trees every 44 units, one more than fits, so the row reaches the right edge. Each tree
        // is a trunk, a crown and two red fruits.
        for (int i = 0; i < static_cast<int>(w / 44) + 1; ++i) {
            const double tx = x + 12 + i * 44 + rnd.Unit() * 10, ty = horizon + 4;
            Line(cr, tx, ty, tx, ty - 14, WOOD, 3);
            Disc(cr, tx, ty - 22, 14, Mix(LEAF, farGrass, 0.3), false);
            Disc(cr, tx - 5, ty - 24, 2.5, Mix(RED, farGrass, 0.2), false);
            Disc(cr, tx + 5, ty - 18, 2.5, Mix(RED, farGrass, 0.2), false);
        }
    } else if (set == "forest" || set == "festival") {
        for (int i = 0; i < static_cast<int>(w / 26) + 1; ++i) {
            // Triangular trees every 26 units, each 50 to 80 tall in a random shade of leaf.
            const double tx = x + i * 26 + rnd.Unit() * 8, ty = horizon + 8,
                         th = 50 + rnd.Unit() * 30;
            cairo_move_to(cr, tx - 16, ty);
            cairo_line_to(cr, tx, ty - th);
            cairo_line_to(cr, tx + 16, ty);
            cairo_close_path(cr);
            SetColour(cr, Mix(LEAF, INK, 0.3 + rnd.Unit() * 0.15));
            cairo_fill(cr);
        }
        if (set == "festival") {
            // Striped tents of the fair.
            for (int i = 0; i < 3; ++i) {
                // Three tents at 15%, 50% and 85% of the width. Each tent is four wedges of
                // alternating colour meeting at an apex 46 above its base, topped by a pole and a
                // pennant.
                const double tx = x + w * (0.15 + i * 0.35), ty = horizon + 16;
                for (int k = 0; k < 4; ++k) {
                    cairo_move_to(cr, tx - 30 + k * 15, ty);
                    cairo_line_to(cr, tx, ty - 46);
                    cairo_line_to(cr, tx - 15 + k * 15, ty);
                    cairo_close_path(cr);
                    SetColour(cr, k % 2 ? WHITE : (i % 2 ? TEAL : RED));
                    cairo_fill(cr);
                }
                Line(cr, tx, ty - 46, tx, ty - 56, INK, 1.5);
                cairo_move_to(cr, tx, ty - 56);
                cairo_line_to(cr, tx + 10, ty - 52);
                cairo_line_to(cr, tx, ty - 48);
                SetColour(cr, AMBER);
                cairo_fill(cr);
            }
        }
    } else if (set == "field") {
        // The crop band runs from just below the horizon to the ground, white under snow. Its
        // furrows, every 8 units, keep the crop colour even then.
        SetColour(cr, snow ? WHITE : 0xFFE3C260);
        cairo_rectangle(cr, x, horizon + 2, w, g - horizon);
        cairo_fill(cr);
        SetColour(cr, Mix(0xFFE3C260, WOOD, 0.25));
        cairo_set_line_width(cr, 1.5);
        for (double fy = horizon + 8; fy < g; fy += 8) {
            cairo_move_to(cr, x, fy);
            cairo_line_to(cr, x + w, fy);
        }
        cairo_stroke(cr);
    } else if (set == "river") {
        // The river's far edge lies 60% of the way from the ground line up to the horizon. The
        // water reaches 12 below the ground line so that the near bank overlaps it.
        const double top = g - (g - horizon) * 0.6;
        SetColour(cr, night ? Mix(WATER, INK, 0.5) : WATER);
        cairo_rectangle(cr, x, top, w, g - top + 12);
        cairo_fill(cr);
        SetColour(cr, Mix(WATER, WHITE, 0.4));
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < static_cast<int>(w / 20); ++i) {
            const double wx = x + rnd.Unit() * w, wy = top + 5 + rnd.Unit() * (g - top);
            cairo_move_to(cr, wx, wy);
            cairo_line_to(cr, wx + 12, wy);
        }
        cairo_stroke(cr);
    } else if (set == "garden") {
        // Pickets 9 wide every 14 units, with two rails across them.
        for (double fx = x + 4; fx < x + w; fx += 14) {
            cairo_rectangle(cr, fx, horizon - 8, 9, 36);
            FillInk(cr, WHITE, 1);
        }
        Line(cr, x, horizon + 2, x + w, horizon + 2, INK, 1.5);
        Line(cr, x, horizon + 16, x + w, horizon + 16, INK, 1.5);
    } else if (set == "park") {
        // Round trees every 60 units, one more than fits, whitened under snow.
        for (int i = 0; i < static_cast<int>(w / 60) + 1; ++i) {
            const double tx = x + 20 + i * 60 + rnd.Unit() * 20;
            Disc(cr, tx, horizon - 6, 16, snow ? Mix(LEAF, WHITE, 0.6) : Mix(LEAF, farGrass, 0.2),
                 false);
        }
    }
    // Near ground.
    const double near = set == "river" ? g + 4 : g;
    // The river lowers the near bank by 4. A hill gets taller waves than other settings (14 rather
    // than 6).
    Hills(cr, x, w, near + 4, set == "hill" ? 14 : 6, phase + 1, bottom, grass);
    if (set == "river") {
        // The near bank only covers the front: the river runs behind the characters.
        return;
    }
    // A sand path across the grass, drawn as the band between two curves.
    if ((set == "park" || set == "festival") && !snow) {
        SetColour(cr, Mix(SAND, PAPER, 0.3));
        cairo_move_to(cr, x, bottom - 6);
        cairo_curve_to(cr, x + w * 0.3, g + 4, x + w * 0.7, g + 14, x + w, g + 6);
        cairo_line_to(cr, x + w, g + 16);
        cairo_curve_to(cr, x + w * 0.7, g + 24, x + w * 0.3, g + 16, x + w * 0.1, bottom);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Flower dots, one per 10 units of width, cycling white, amber and red; none are drawn in
    // snow.
    if (!snow && (set == "meadow" || set == "hill" || set == "garden" || set == "orchard")) {
        const uint32_t dots[] = {WHITE, AMBER, RED};
        for (int i = 0; i < static_cast<int>(w / 10); ++i) {
            Disc(cr, x + rnd.Unit() * w, g + 8 + rnd.Unit() * (bottom - g - 10), 1.8, dots[i % 3],
                 false);
        }
    }
}

// Rain and snow fall in front of everything; wind and fog stay behind the characters so they
// never hide a face.
void Weather(const Stage& s, Scatter& rnd, bool front) {
    cairo_t* cr = s.cr;
    const std::string& weather = s.panel->weather;
    if (Indoor(s.panel->setting))
        return;
    // Both passes use this function: rain and snow are drawn only when front is true, wind and fog
    // only when it is false, and any other weather draws nothing. Indoors it returns at once,
    // since the window in Setting shows the weather there.
    if (front != (weather == "rain" || weather == "snow"))
        return;
    if (weather == "rain") {
        SetColour(cr, 0xB0DDEEFFu);
        cairo_set_line_width(cr, 1.6);
        // One streak per 420 square units: a 300 by 200 panel gets 142. The x range is widened by
        // 20 because each streak slants 4 units to the left.
        for (int i = 0; i < static_cast<int>(s.w * s.h / 420); ++i) {
            const double rx = s.x + rnd.Unit() * (s.w + 20), ry = s.y + rnd.Unit() * s.h;
            cairo_move_to(cr, rx, ry);
            cairo_line_to(cr, rx - 4, ry + 12);
        }
        cairo_stroke(cr);
    } else if (weather == "snow") {
        SetColour(cr, WHITE);
        // One flake per 500 square units, with radii from 1.5 to 3.3.
        for (int i = 0; i < static_cast<int>(s.w * s.h / 500); ++i) {
            cairo_arc(cr, s.x + rnd.Unit() * s.w, s.y + rnd.Unit() * s.h, 1.5 + rnd.Unit() * 1.8, 0,
                      2 * PI);
            cairo_fill(cr);
        }
    } else if (weather == "wind") {
        SetColour(cr, 0xD0FFFFFFu);
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < 4; ++i) {
            // Four gusts spread across the width in the upper 60% above the ground. Each gust is a
            // curve ending in a small loop.
            const double wx = s.x + (0.05 + 0.22 * i + rnd.Unit() * 0.05) * s.w,
                         wy = s.y + 20 + rnd.Unit() * (s.ground - s.y) * 0.6;
            cairo_move_to(cr, wx, wy);
            cairo_curve_to(cr, wx + 20, wy - 6, wx + 34, wy + 4, wx + 46, wy - 2);
            cairo_arc(cr, wx + 46, wy - 8, 6, PI / 2, 2.2 * PI);
            cairo_stroke(cr);
        }
    } else if (weather == "fog") {
        // Translucent white, thinnest at the top and densest 60% of the way down, laid over the
        // scenery but under the actors.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, s.y, 0, s.y + s.h);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.93, 0.94, 0.96, 0.15);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.93, 0.94, 0.96, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.93, 0.94, 0.96, 0.25);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Each effect word is centred on its page x using half its advance. It is stroked with a wide,
// round-joined ink outline and then filled amber; stroke_preserve keeps the text path for the
// fill. The font is set on every pass because the loop body also changes the source colour.
void Effects(const Stage& s) {
    cairo_t* cr = s.cr;
    for (const Effect& e : s.panel->effects) {
        cairo_set_font_face(cr, s.faces->bold);
        cairo_set_font_size(cr, 24);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, e.text.c_str(), &ext);
        const double tx = s.PageX(e.x) - ext.x_advance / 2, ty = s.PageY(e.y);
        cairo_move_to(cr, tx, ty);
        cairo_text_path(cr, e.text.c_str());
        SetColour(cr, INK);
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, AMBER);
        cairo_fill(cr);
    }
}

void Texts(const Stage& s) {
    cairo_t* cr = s.cr;
    // LayoutText supplies the boxes, lines and tail points. The caption is drawn only when it has
    // lines, left-aligned 7 units in from its box. Bubble lines are centred using each line's
    // measured width.
    const PanelText text = LayoutText(s);
    if (!text.caption.lines.empty()) {
        const Box& b = text.caption.box;
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        FillInk(cr, Mix(AMBER, WHITE, 0.7), 1.5);
        SetColour(cr, INK);
        for (size_t i = 0; i < text.caption.lines.size(); ++i)
            CairoArt::Text(cr, s.faces->bold, CAPTION_PX, b.x + 7,
                           b.y + 4 + CAPTION_LINE * static_cast<double>(i) + 12,
                           text.caption.lines[i], false);
    }
    for (const TextBlock& t : text.bubbles) {
        const Box& b = t.box;
        const double bottom = b.y + b.h;
        RoundedRect(cr, b.x, b.y, b.w, b.h, 10);
        // The tail, when the speaker's head is below the bubble.
        if (t.tailY > bottom + 4) {
            const double base = std::clamp(t.tailX, b.x + 14, b.x + b.w - 14);
            const double tipX = std::clamp(t.tailX, base - 30, base + 30);
            cairo_move_to(cr, base - 7, bottom - 1);
            cairo_line_to(cr, tipX, t.tailY);
            cairo_line_to(cr, base + 7, bottom - 1);
            cairo_close_path(cr);
        }
        // The winding rule fills the bubble and tail as one shape where they overlap. The stroke
        // still outlines both, leaving a line across the tail's root, which the white strip below
        // covers.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        SetColour(cr, WHITE);
        cairo_fill_preserve(cr);
        SetColour(cr, INK);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Cover the seam between the bubble and its tail.
        if (t.tailY > bottom + 4) {
            const double base = std::clamp(t.tailX, b.x + 14, b.x + b.w - 14);
            SetColour(cr, WHITE);
            cairo_rectangle(cr, base - 6, bottom - 3, 12, 3);
            cairo_fill(cr);
        }
        SetColour(cr, INK);
        for (size_t i = 0; i < t.lines.size(); ++i) {
            const double lineW = CairoArt::TextWidth(cr, s.faces->sans, SPEECH_PX, t.lines[i]);
            CairoArt::Text(cr, s.faces->sans, SPEECH_PX, b.x + (b.w - lineW) / 2,
                           b.y + 6 + SPEECH_LINE * static_cast<double>(i) + 13, t.lines[i], false);
        }
    }
}

} // namespace

void DrawPanel(cairo_t* cr, const CairoArt::Faces& faces, const Panel& panel, double x, double y,
               double w, double h) {
    // Everything up to the restore is clipped to the panel. The border is stroked after the
    // restore, so its full 3-unit width shows on both sides of the edge.
    const Stage s = MakeStage(cr, faces, panel, {x, y, w, h});
    Scatter rnd(panel.canonical);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Setting(s, rnd);
    for (const Prop& p : panel.props)
        if (!p.front)
            DrawProp(s, p);
    Weather(s, rnd, false);
    for (const Actor& a : panel.actors)
        DrawActor(s, a);
    for (const Prop& p : panel.props)
        if (p.front)
            DrawProp(s, p);
    // The tint covers the scene before the glows, front weather, effects and texts, so lamps and
    // speech stay bright. Night uses a much stronger alpha (0x5A) than evening (0x20).
    if (s.Night() || panel.time == "evening") {
        SetColour(cr, s.Night() ? 0x5A0B1030u : 0x20E8A33Du);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    for (const Prop& p : panel.props)
        DrawPropGlow(s, p);
    Weather(s, rnd, true);
    Effects(s);
    Texts(s);
    cairo_restore(cr);
    SetColour(cr, INK);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
}

void DrawPage(cairo_t* cr, const CairoArt::Faces& faces, const Scene& scene) {
    SetColour(cr, 0xFFFBF8F2);
    cairo_paint(cr);
    SetColour(cr, INK);
    cairo_rectangle(cr, 0, 0, PAGE_W, TITLE_BAND);
    cairo_fill(cr);
    // Number and title from the left, so the viewer's first view (its top-left corner, with its
    // close button on the right) shows both.
    char number[16];
    // The buffer holds the longest case: "No. -2147483648" is 15 characters plus the terminator.
    std::snprintf(number, sizeof number, "No. %d", scene.number);
    SetColour(cr, AMBER);
    CairoArt::Text(cr, faces.sans, 16, 16, 46, number, false);
    SetColour(cr, WHITE);
    CairoArt::Text(cr, faces.bold, 34, 84, 48, scene.title, false);
    // boxes[i] is read for every panel, so PanelBoxes must return at least one box per panel.
    const std::vector<Box> boxes = PanelBoxes(scene.panels.size());
    for (size_t i = 0; i < scene.panels.size(); ++i)
        DrawPanel(cr, faces, scene.panels[i], boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h);
}

} // namespace Comics
