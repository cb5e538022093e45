/*
 * Declares the prop drawing functions, grouped by the source file that holds them, and defines a
 * few small inline helpers they share. Every declared function takes the same three arguments: a
 * cairo context, the Stage and a look string. Because the shape is identical, ComicProps.cpp can
 * store them all as plain function pointers. Rect traces a box and hands it to FillInk, Glow
 * paints a fading radial halo, and CentredText sets a colour and picks a font face from the Stage.
 * Props call these while the context is already moved to their anchor, so every number is in local
 * units.
 */
#pragma once

#include "tools/datapack/comics/ComicStage.h"

#include <cairo.h>

#include <cstdint>
#include <numbers>
#include <string>

// The drawing functions of the comics' props, one file a kind of prop. Each draws its prop in
// local units standing on its anchor, in the look it is given; a ...Glow function draws the
// prop's lights for the glow pass over a night panel's shade.
namespace Comics::PropArt {

using CairoArt::Mix;
using CairoArt::RoundedRect;
using CairoArt::SetColour;
// std::numbers::pi needs C++20 and <numbers>. The short name keeps the many arc angles in the prop
// files readable.
inline constexpr double PI = std::numbers::pi;

// (x, y) is the top-left corner, so a box standing on the anchor takes y = -h, as in Clock's post
// at y -110 with height 110. line is the outline width handed to FillInk, and it is 2 unless
// given.
inline void Rect(cairo_t* cr, double x, double y, double w, double h, uint32_t fill,
                 double line = 2) {
    cairo_rectangle(cr, x, y, w, h);
    FillInk(cr, fill, line);
}

// Only the low 24 bits of colour are read, as red, green and blue; any higher bits are ignored.
// The halo runs from alpha 0.75 at the centre to 0 at radius r, e.g. r = 24 around the train's
// headlamp.
inline void Glow(cairo_t* cr, double cx, double cy, double r, uint32_t colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    const double red = ((colour >> 16) & 0xFF) / 255.0, green = ((colour >> 8) & 0xFF) / 255.0,
                 blue = (colour & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgba(g, 0, red, green, blue, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, red, green, blue, 0);
    // The gradient replaces the current source, so callers must set a colour again before drawing
    // anything else. Any path already begun before the call is filled together with this circle.
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    // cairo_set_source keeps its own reference to the pattern, so releasing it right after the
    // fill is fine.
    cairo_pattern_destroy(g);
}

inline void CentredText(cairo_t* cr, const Stage& s, double size, double x, double y,
                        const char* text, uint32_t colour, bool bold = true) {
    // The colour is set before the text call. bold picks the Stage's bold face by default and its
    // sans face when false.
    SetColour(cr, colour);
    CairoArt::Text(cr, bold ? s.faces->bold : s.faces->sans, size, x, y, text, true);
}

// Buildings, landmarks and furniture (ComicBuildingProps.cpp).
void Lighthouse(cairo_t* cr, const Stage&, const std::string& look);
void LighthouseGlow(cairo_t* cr, const Stage&, const std::string& look);
void House(cairo_t* cr, const Stage&, const std::string& look);
void HouseGlow(cairo_t* cr, const Stage& s, const std::string& look);
void Windmill(cairo_t* cr, const Stage& s, const std::string& look);
void Station(cairo_t* cr, const Stage& s, const std::string&);
void Sign(cairo_t* cr, const Stage& s, const std::string& look);
void Bridge(cairo_t* cr, const Stage&, const std::string& look);
void Stall(cairo_t* cr, const Stage&, const std::string& look);
void Counter(cairo_t* cr, const Stage&, const std::string&);
void Oven(cairo_t* cr, const Stage&, const std::string& look);
void OvenGlow(cairo_t* cr, const Stage&, const std::string& look);
void Bookshelf(cairo_t* cr, const Stage&, const std::string&);
void Table(cairo_t* cr, const Stage&, const std::string& look);
void Sofa(cairo_t* cr, const Stage&, const std::string&);
void Fireplace(cairo_t* cr, const Stage&, const std::string&);
void FireplaceGlow(cairo_t* cr, const Stage&, const std::string&);

// Nature: plants, rocks, water, the sky and animals (ComicNatureProps.cpp).
void Tree(cairo_t* cr, const Stage&, const std::string& look);
void Pine(cairo_t* cr, const Stage& s, const std::string&);
void Bush(cairo_t* cr, const Stage&, const std::string& look);
void BushGlow(cairo_t* cr, const Stage&, const std::string& look);
void Flowers(cairo_t* cr, const Stage&, const std::string& look);
void Plant(cairo_t* cr, const Stage&, const std::string& look);
void Rock(cairo_t* cr, const Stage&, const std::string&);
void Log(cairo_t* cr, const Stage&, const std::string&);
void Planks(cairo_t* cr, const Stage&, const std::string&);
void Puddle(cairo_t* cr, const Stage&, const std::string& look);
void Rainbow(cairo_t* cr, const Stage&, const std::string&);
void Sun(cairo_t* cr, const Stage&, const std::string& look);
void Moon(cairo_t* cr, const Stage&, const std::string& look);
void MoonGlow(cairo_t* cr, const Stage&, const std::string& look);
void Star(cairo_t* cr, const Stage&, const std::string& look);
void StarGlow(cairo_t* cr, const Stage&, const std::string& look);
void Cloud(cairo_t* cr, const Stage&, const std::string& look);
void Gull(cairo_t* cr, const Stage&, const std::string& look);
void Duck(cairo_t* cr, const Stage&, const std::string&);
void Butterfly(cairo_t* cr, const Stage&, const std::string&);
void Fish(cairo_t* cr, const Stage&, const std::string& look);
void Boot(cairo_t* cr, const Stage&, const std::string& look);

// Things to use: boats, the train, food, toys, camp and fair (ComicObjectProps.cpp).
void Boat(cairo_t* cr, const Stage& s, const std::string& look);
void Sailboat(cairo_t* cr, const Stage&, const std::string& look);
void Train(cairo_t* cr, const Stage& s, const std::string& look);
void TrainGlow(cairo_t* cr, const Stage& s, const std::string&);
void Clock(cairo_t* cr, const Stage&, const std::string&);
void Bench(cairo_t* cr, const Stage&, const std::string&);
void Suitcase(cairo_t* cr, const Stage&, const std::string&);
void Blanket(cairo_t* cr, const Stage&, const std::string&);
void Bread(cairo_t* cr, const Stage&, const std::string& look);
void Basket(cairo_t* cr, const Stage&, const std::string& look);
void Cake(cairo_t* cr, const Stage&, const std::string& look);
void Ants(cairo_t* cr, const Stage&, const std::string&);
void Ladder(cairo_t* cr, const Stage&, const std::string&);
void Apple(cairo_t* cr, const Stage&, const std::string& look);
void Campfire(cairo_t* cr, const Stage&, const std::string&);
void CampfireGlow(cairo_t* cr, const Stage&, const std::string& look);
void Tent(cairo_t* cr, const Stage&, const std::string&);
void Telescope(cairo_t* cr, const Stage&, const std::string&);
void Balloon(cairo_t* cr, const Stage&, const std::string& look);
void Kite(cairo_t* cr, const Stage&, const std::string&);
void Snowman(cairo_t* cr, const Stage&, const std::string& look);
void Snowball(cairo_t* cr, const Stage&, const std::string&);
void Post(cairo_t* cr, const Stage&, const std::string&);
void Flag(cairo_t* cr, const Stage&, const std::string&);
void Lanterns(cairo_t* cr, const Stage&, const std::string&);
void LanternsGlow(cairo_t* cr, const Stage& s, const std::string&);
void Bunting(cairo_t* cr, const Stage&, const std::string&);
void Fireworks(cairo_t* cr, const Stage&, const std::string&);
void FireworksGlow(cairo_t* cr, const Stage&, const std::string&);
void Fence(cairo_t* cr, const Stage&, const std::string&);
void Sacks(cairo_t* cr, const Stage&, const std::string&);
void Bucket(cairo_t* cr, const Stage&, const std::string&);
void Cap(cairo_t* cr, const Stage&, const std::string& look);

} // namespace Comics::PropArt
