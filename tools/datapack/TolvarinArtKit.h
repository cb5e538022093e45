#pragma once

#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "bowling/view/PackLayout.h"
#include "engine/graphics/Surface16.h"
#include "tools/datapack/ArtPalette.h"
#include "tools/datapack/CairoCanvas.h"

#include <cairo.h>

#include <cstdint>
#include <memory>

// What the bowling pack's picture files share: the palette, text setting, a deterministic
// generator, the lane's measures, and the pictures one section draws for another or for DrawAll.
namespace TolvarinArt {

using Graphics::Surface16;
using PackLayout::Size;

inline constexpr double Pi = 3.14159265358979323846;

// The palette the two programs share, and the bowling menus' night blue.
struct Rgb {
    double r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
inline constexpr Rgb Paper = Hex(ArtPalette::PAPER);
inline constexpr Rgb Ink = Hex(ArtPalette::INK);
inline constexpr Rgb Amber = Hex(ArtPalette::AMBER);
inline constexpr Rgb Teal = Hex(ArtPalette::TEAL);
inline constexpr Rgb Red = Hex(ArtPalette::RED);
inline constexpr Rgb Green = Hex(ArtPalette::GREEN);
inline constexpr Rgb Grey = Hex(ArtPalette::GREY);
inline constexpr Rgb Night = Hex(0x0E1424);

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A small deterministic generator (xorshift32): the same grain and noise on every build.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Unit() { return (Next() >> 8) / 16777216.0; }

private:
    uint32_t state;
};

using CairoArt::Canvas;
using CairoArt::Faces;
using CairoArt::RoundedRect;

enum class Align {
    Left,
    Centre
};

// Sets a UTF-8 text with its baseline at y; centred on x or starting at x.
inline void Text(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y,
                 const char* text, Align align = Align::Centre) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double left = align == Align::Centre ? x - e.x_advance / 2 : x;
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text);
}

// Text vertically centred on cy (by the capitals' height), horizontally centred on cx.
inline void CentredText(cairo_t* cr, cairo_font_face_t* face, double size, double cx, double cy,
                        const char* text) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    Text(cr, face, size, cx, cy + e.height / 2, text);
}

inline constexpr double LaneWidth = static_cast<double>(Lane::Width);
inline constexpr double GutterWidth = 12.0; // lane units each side
inline constexpr double DeckFront = static_cast<double>(Lane::DeckStart);
inline constexpr double DeckBack = static_cast<double>(Lane::DeckEnd);

// A point on the screen.
struct Point {
    double x, y;
};

// Lanes, pins and the ball (TolvarinLaneArt.cpp).

// A lane point (lane units) on the screen, through the simulation's own projection.
Point Project(double x, double y);
// A lane-space quadrilateral (x0..x1, y0..y1) as a screen path; lines of constant x and y stay
// straight under the projection, so four corners are exact.
void LaneQuad(cairo_t* cr, double x0, double y0, double x1, double y1);
// The whole game screen of one of the four lanes, in its style.
void DrawLane(cairo_t* cr, int32_t lane, const Faces& faces);
// A standing pin, shaded and outlined, its base centre at the origin.
void DrawPin(cairo_t* cr, double w, double h);
// The standing pins in the four sizes of the deck rows, side by side.
std::unique_ptr<Surface16> StandingPins();
// Falling pins: direction d (1 back, 2 back-left, 3 back-right, 4 left, 5 right), frame k of 7;
// the cell is drawn with the pin's base at about (10, 33). The last row holds the shadows.
std::unique_ptr<Surface16> FallingPins();
// The ball strip: picture f is used while 30 Y / 203 truncates to f, Y being the ball's height
// above the bottom row; its diameter is the ball's (2 x 15 lane units) at the middle of that
// band, at most the cell.
std::unique_ptr<Surface16> BallStrip();
// The lane chooser's small picture of a lane with its rack.
std::unique_ptr<Surface16> LaneThumbnail(int32_t lane, const Faces& faces);
// The pin setter's bar that sweeps the deck, in a lane's style.
std::unique_ptr<Surface16> PinSetterBar(int32_t style);

// Menus and the keyboard (TolvarinMenuArt.cpp).

// The shared background of every menu screen: a dark gradient, the name, and a faint lane.
std::unique_ptr<Surface16> MenuScreen(const Faces& faces);
// The rounded panel the menu lists stand on.
std::unique_ptr<Surface16> MenuPanel();
// Menu bars: off is a quiet slate bar; on keeps the dark face (the lit caption is amber) and
// adds a bright amber rim and a marker on the left, so the two differ in more than colour.
std::unique_ptr<Surface16> MenuBar(bool lit);
// Picture buttons: a pill whose every visible pixel is neither transparent nor black, so the
// whole face takes touches. The lit form is darker with an amber rim (its caption is amber).
std::unique_ptr<Surface16> PictureButton(Rgb face, bool lit);
// The panel behind the question whether to clear the high scores.
std::unique_ptr<Surface16> UnderLayer();
// The help arrows: next (right) and previous (left), each enabled, pressed and disabled; the
// disabled one is hollow and grey, the pressed one filled amber on a lit disc.
std::unique_ptr<Surface16> Arrows();
// Sound switch icons: "x" (off, a cross) and "y" (on, a tick).
std::unique_ptr<Surface16> SwitchIcon(bool on);
// The volume bar: 15 steps of 10 pixels rising to the right; the full bar is lit.
std::unique_ptr<Surface16> VolumeBar(bool full);
// The frame drawn around the chosen lane's thumbnail.
std::unique_ptr<Surface16> LaneFrame();
// Menu icons, 18 x 18 light drawings on the dark bar.
std::unique_ptr<Surface16> MenuIcon(int which, const Faces& faces);
// The on-screen keyboard's key caps.
std::unique_ptr<Surface16> KeyboardButtons();
// The labels set on the key caps.
std::unique_ptr<Surface16> KeyboardLabels(const Faces& faces);
// Pressed-key highlights at the places the keyboard cuts them from.
std::unique_ptr<Surface16> KeyHighlights();

// The game screen's items and the message animations (TolvarinGameArt.cpp).

// A lamp lit green or red over the sockets of the game screens.
std::unique_ptr<Surface16> LampPicture(bool green);
// The icon that shows a game linked with another computer.
std::unique_ptr<Surface16> LinkIcon();
// The one-device sheet at (52, 3): frames 1-5 on the top row, 6-10 below, 24 pixels apart; the
// tenth frame's box is wider for its bonus balls.
std::unique_ptr<Surface16> ScoreSheet(const Faces& faces);
// The two-device board: the bar is shown through a window at (14, 4), 121 x 60; the player
// numbers sit left of it.
std::unique_ptr<Surface16> ScoreBoard(const Faces& faces);
// The two-device bar: a row of 24-pixel frame boxes per player (rows 24 apart from y = 6, the
// glyphs 8 and 20 below), the tenth frame 36 wide, frame numbers along the top.
std::unique_ptr<Surface16> ScoreBar(const Faces& faces);
// The score glyphs, drawn as pixel shapes so they stay crisp at 7 x 9: digits 0-9 (7 wide),
// then strike, spare and gutter marks (9 x 9).
std::unique_ptr<Surface16> ScoreLetters();
// The frames of message animation index, stacked vertically.
std::unique_ptr<Surface16> AnimationStrip(size_t index, const Faces& faces);

} // namespace TolvarinArt
