// The bowling program's pictures. Everything is drawn with Cairo at the exact sizes the program
// cuts its pictures at (bowling/view/PackLayout.h), and the lanes through the lane projection of
// the simulation itself, so the ball and the pins land on the boards and spots drawn here.
#include "tools/datapack/TolvarinArt.h"

#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "bowling/view/PackLayout.h"

#include "tools/datapack/CairoCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace TolvarinArt {
namespace {

using Graphics::Surface16;
using PackLayout::Size;

constexpr double Pi = 3.14159265358979323846;

// ART.md palette.
struct Rgb {
    double r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
constexpr Rgb Paper = Hex(0xF4EFE6);
constexpr Rgb Ink = Hex(0x1F2A44);
constexpr Rgb Amber = Hex(0xE8A33D);
constexpr Rgb Teal = Hex(0x2A9D8F);
constexpr Rgb Red = Hex(0xC8413B);
constexpr Rgb Green = Hex(0x2E8B57);
constexpr Rgb Grey = Hex(0x8A8F98);
constexpr Rgb Night = Hex(0x0E1424);

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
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
void Text(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y, const char* text,
          Align align = Align::Centre) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double left = align == Align::Centre ? x - e.x_advance / 2 : x;
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text);
}

// Text vertically centred on cy (by the capitals' height), horizontally centred on cx.
void CentredText(cairo_t* cr, cairo_font_face_t* face, double size, double cx, double cy,
                 const char* text) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    Text(cr, face, size, cx, cy + e.height / 2, text);
}

// ---------------------------------------------------------------------------------------------
// Lanes

struct LaneStyle {
    Rgb boardA, boardB; // alternating boards
    Rgb deck;           // pin deck tint
    Rgb gutter;
    Rgb side;      // beyond the gutters
    Rgb wall;      // masking unit
    Rgb wallTrim;  // its trim and lamp rims
    Rgb marks;     // arrows and dots
    Rgb curtain;   // the dark opening behind the pins
    bool neon;     // glowing edges and marks
    uint32_t seed; // wood grain
};

const std::array<LaneStyle, 4> LaneStyles = {{
    // Maple: pale wood, dark red masking.
    {Hex(0xE2C391), Hex(0xD9B680), Hex(0xE8CFA3), Hex(0x6B6F78), Hex(0x3A2A20), Hex(0x6E1F22),
     Hex(0xE8A33D), Hex(0x7A4B22), Hex(0x141418), false, 11},
    // Cherry: reddish wood, deep green masking.
    {Hex(0xB9653F), Hex(0xAE5A37), Hex(0xC47650), Hex(0x545A60), Hex(0x2C1C18), Hex(0x1F4A3A),
     Hex(0xF4EFE6), Hex(0xF4EFE6), Hex(0x101214), false, 23},
    // Night neon: dark lane with glowing marks.
    {Hex(0x22263A), Hex(0x1D2133), Hex(0x2A2F48), Hex(0x15171F), Hex(0x0B0C14), Hex(0x12142A),
     Hex(0x2AE0D0), Hex(0xFF4FB8), Hex(0x05060A), true, 37},
    // Retro: honey boards, teal and orange masking.
    {Hex(0xD9A55B), Hex(0xCF9A52), Hex(0xE0B36E), Hex(0x2F6F6A), Hex(0x244A48), Hex(0x2A9D8F),
     Hex(0xE86A2E), Hex(0xC8413B), Hex(0x181410), false, 41},
}};

constexpr double LaneWidth = static_cast<double>(Lane::Width);
constexpr double GutterWidth = 12.0; // lane units each side
constexpr double DeckFront = static_cast<double>(Lane::DeckStart);
constexpr double DeckBack = static_cast<double>(Lane::DeckEnd);

struct Point {
    double x, y;
};
Point Project(double x, double y) {
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    return {static_cast<double>(LaneToScreenX(fx, fy)), static_cast<double>(LaneToScreenY(fy))};
}

// A lane-space quadrilateral (x0..x1, y0..y1) as a screen path; lines of constant x and y stay
// straight under the projection, so four corners are exact.
void LaneQuad(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const Point a = Project(x0, y0), b = Project(x1, y0), c = Project(x1, y1), d = Project(x0, y1);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
}

// Any lane-space polygon, with its edges subdivided so that it follows the projection.
void LanePolygon(cairo_t* cr, const std::vector<Point>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point p = pts[i], q = pts[(i + 1) % pts.size()];
        for (int s = 0; s < 8; ++s) {
            const double t = s / 8.0;
            const Point sp = Project(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            if (i == 0 && s == 0)
                cairo_move_to(cr, sp.x, sp.y);
            else
                cairo_line_to(cr, sp.x, sp.y);
        }
    }
    cairo_close_path(cr);
}

void Glow(cairo_t* cr, Rgb c, bool neon) {
    if (!neon) {
        SetColour(cr, c);
        cairo_fill(cr);
        return;
    }
    SetColour(cr, c, 0.35);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

// A lamp socket, unlit: the lamp pictures (16 x 16, top-left at the point) light it.
void LampSocket(cairo_t* cr, const LaneStyle& s, int32_t x, int32_t y) {
    const double cx = x + 8.0, cy = y + 8.0;
    cairo_arc(cr, cx, cy, 8.5, 0, 2 * Pi);
    SetColour(cr, Mix(s.wallTrim, Night, 0.5));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * Pi);
    SetColour(cr, Hex(0x202226));
    cairo_fill(cr);
    cairo_arc(cr, cx - 2, cy - 2, 2, 0, 2 * Pi);
    SetColour(cr, Paper, 0.18);
    cairo_fill(cr);
}

// The close mark in the close box of the game screens.
void CloseMark(cairo_t* cr) {
    const double x = PackLayout::CloseBox.x + 14, y = PackLayout::CloseBox.y + 1;
    RoundedRect(cr, x, y, 22, 16, 4);
    SetColour(cr, Red);
    cairo_fill_preserve(cr);
    SetColour(cr, Paper);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 7, y + 4);
    cairo_line_to(cr, x + 15, y + 12);
    cairo_move_to(cr, x + 15, y + 4);
    cairo_line_to(cr, x + 7, y + 12);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void DrawLane(cairo_t* cr, int32_t lane, const Faces& faces) {
    const LaneStyle& s = LaneStyles[static_cast<size_t>(lane)];
    // Side areas and floor.
    SetColour(cr, s.side);
    cairo_paint(cr);
    // Kickbacks: slightly lighter panels beside the gutters towards the deck.
    LaneQuad(cr, -GutterWidth - 40, 0, -GutterWidth, DeckBack);
    SetColour(cr, Mix(s.side, s.wallTrim, 0.25));
    cairo_fill(cr);
    LaneQuad(cr, LaneWidth + GutterWidth, 0, LaneWidth + GutterWidth + 40, DeckBack);
    cairo_fill(cr);

    // Gutters: rounded channels, darker at the bottom of the curve.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? -GutterWidth : LaneWidth;
        for (int k = 0; k < 6; ++k) {
            const double t = (k + 0.5) / 6.0;
            const double depth = std::sin(t * Pi);
            LaneQuad(cr, x0 + GutterWidth * k / 6.0, 0, x0 + GutterWidth * (k + 1) / 6.0, DeckBack);
            SetColour(cr, Mix(s.gutter, Night, 0.45 * depth));
            cairo_fill(cr);
        }
    }

    // Boards.
    constexpr int Boards = 39;
    Random grain(s.seed);
    for (int k = 0; k < Boards; ++k) {
        const double x0 = LaneWidth * k / Boards, x1 = LaneWidth * (k + 1) / Boards;
        LaneQuad(cr, x0, 0, x1, DeckFront);
        SetColour(cr, Mix(k % 2 ? s.boardA : s.boardB, Paper, (grain.Unit() - 0.5) * 0.06));
        cairo_fill(cr);
        LaneQuad(cr, x0, DeckFront, x1, DeckBack);
        SetColour(cr, Mix(s.deck, k % 2 ? s.boardA : s.boardB, 0.3));
        cairo_fill(cr);
        // Grain streaks along the board.
        for (int g = 0; g < 3; ++g) {
            const double gx = x0 + (x1 - x0) * grain.Unit();
            const double gy0 = 805.0 * grain.Unit();
            const double gy1 = std::min(805.0, gy0 + 60 + 200 * grain.Unit());
            const Point a = Project(gx, gy0), b = Project(gx, gy1);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            SetColour(cr, Night, s.neon ? 0.10 : 0.07);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
        }
    }
    // Board joints.
    for (int k = 1; k < Boards; ++k) {
        const double x = LaneWidth * k / Boards;
        const Point a = Project(x, 0), b = Project(x, DeckBack);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    SetColour(cr, Night, s.neon ? 0.35 : 0.12);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);

    // The line where the deck begins.
    LaneQuad(cr, 0, DeckFront - 1.5, LaneWidth, DeckFront + 1.5);
    SetColour(cr, Night, 0.25);
    cairo_fill(cr);

    // Lane edges (in neon, glowing tubes).
    for (double x : {0.0, LaneWidth}) {
        const Point a = Project(x, 0), b = Project(x, DeckBack);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    if (s.neon) {
        SetColour(cr, s.marks, 0.3);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        SetColour(cr, s.marks);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        SetColour(cr, Night, 0.4);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // Oil sheen: a soft reflection of the lights down the middle.
    {
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 117, 0, 320);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, s.neon ? 0.03 : 0.10);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
        LaneQuad(cr, 30, 0, 75, DeckFront);
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
        cairo_pattern_destroy(sheen);
    }

    // Approach dots and the targeting arrows (a chevron, the middle one farthest).
    for (double board : {3.0, 5.0, 8.0, 11.0, 14.0}) {
        for (double x : {board * LaneWidth / Boards, LaneWidth - board * LaneWidth / Boards}) {
            LanePolygon(cr, {{x - 0.9, 38}, {x + 0.9, 38}, {x + 0.9, 44}, {x - 0.9, 44}});
            Glow(cr, s.marks, s.neon);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const double board = 5.0 * (i + 1) - 0.5;
        const double x = board * LaneWidth / Boards;
        const double y = 215.0 + 14.0 * (3 - std::abs(i - 3));
        LanePolygon(cr, {{x - 1.5, y}, {x + 1.5, y}, {x, y + 22}});
        Glow(cr, s.marks, s.neon);
    }
    // Pin spots.
    for (int pin = 1; pin <= 10; ++pin) {
        const LanePoint spot = CCalculateSystemStatus::PinSpot(pin);
        const Point p =
            Project(static_cast<double>(spot.x), static_cast<double>(spot.y) + DeckFront);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, 1.0, 0.45);
        cairo_arc(cr, 0, 0, 2.6, 0, 2 * Pi);
        cairo_restore(cr);
        SetColour(cr, s.neon ? s.marks : Night, s.neon ? 0.8 : 0.35);
        cairo_fill(cr);
    }

    // Behind the deck: the pit and the curtain the pins stand against.
    const Point deckLeft = Project(-GutterWidth, DeckBack);
    const Point deckRight = Project(LaneWidth + GutterWidth, DeckBack);
    cairo_rectangle(cr, 0, 0, 240, deckLeft.y);
    SetColour(cr, s.curtain);
    cairo_fill(cr);
    // Masking unit: a panel over the pins with a curved lower edge; the score sheet is drawn
    // over its middle at (52, 3).
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 240, 0);
    cairo_line_to(cr, 240, 86);
    cairo_line_to(cr, deckRight.x + 8, 86);
    cairo_curve_to(cr, deckRight.x, 74, deckLeft.x, 74, deckLeft.x - 8, 86);
    cairo_line_to(cr, 0, 86);
    cairo_close_path(cr);
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, 86);
    cairo_pattern_add_color_stop_rgb(wall, 0, s.wall.r * 1.25, s.wall.g * 1.25, s.wall.b * 1.25);
    cairo_pattern_add_color_stop_rgb(wall, 1, s.wall.r * 0.75, s.wall.g * 0.75, s.wall.b * 0.75);
    cairo_set_source(cr, wall);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wall);
    SetColour(cr, s.wallTrim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A frame where the score sheet sits.
    RoundedRect(cr, 49.5, 1.5, 141, 71, 4);
    SetColour(cr, s.wallTrim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The lane number under the lamps on both sides.
    char number[2] = {static_cast<char>('1' + lane), 0};
    SetColour(cr, s.neon ? s.marks : Paper, 0.85);
    const auto& row = lane;
    const int32_t lampY[4] = {21, 25, 26, 31};
    Text(cr, faces.bold, 13, 25, lampY[row] + 50, number);
    Text(cr, faces.bold, 13, 214, lampY[row] + 50, number);
    // Lamp sockets at the table's points (red above, green below).
    static constexpr int32_t Points[4][4][2] = {
        {{6, 21}, {194, 21}, {6, 39}, {194, 39}},
        {{17, 25}, {182, 25}, {17, 43}, {182, 43}},
        {{21, 26}, {179, 26}, {21, 44}, {179, 44}},
        {{9, 31}, {190, 31}, {9, 49}, {190, 49}},
    };
    for (const auto& p : Points[lane])
        LampSocket(cr, s, p[0], p[1]);
    // The pin setter's housing: where the bar comes down (at row 79, 92 wide around 119).
    cairo_rectangle(cr, 119 - 48, 76, 96, 3);
    SetColour(cr, Mix(s.wallTrim, Night, 0.4));
    cairo_fill(cr);
    CloseMark(cr);
}

// ---------------------------------------------------------------------------------------------
// Pins and ball

// Half-width of the pin (as a share of its width) at height share t from the base.
double PinProfile(double t) {
    static constexpr double T[] = {0.0, 0.08, 0.3, 0.5, 0.66, 0.74, 0.84, 0.93, 1.0};
    static constexpr double R[] = {0.30, 0.38, 0.50, 0.42, 0.20, 0.18, 0.27, 0.24, 0.0};
    for (size_t i = 1; i < std::size(T); ++i) {
        if (t <= T[i]) {
            const double u = (t - T[i - 1]) / (T[i] - T[i - 1]);
            const double s = (1 - std::cos(u * Pi)) / 2;
            return R[i - 1] + (R[i] - R[i - 1]) * s;
        }
    }
    return 0.0;
}

// A standing pin with its base centre at the origin, pointing up (-y), height h, width w.
void PinShape(cairo_t* cr, double w, double h) {
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const double r = PinProfile(t) * w;
        if (i == 0)
            cairo_move_to(cr, r, 0);
        else
            cairo_line_to(cr, r, -t * h);
    }
    for (int i = Steps; i >= 0; --i) {
        const double t = static_cast<double>(i) / Steps;
        cairo_line_to(cr, -PinProfile(t) * w, -t * h);
    }
    cairo_close_path(cr);
}

void DrawPin(cairo_t* cr, double w, double h) {
    PinShape(cr, w, h);
    cairo_pattern_t* body = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 0.72, 0.72, 0.74);
    cairo_pattern_add_color_stop_rgb(body, 0.35, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 0.62, 0.62, 0.66);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    cairo_clip(cr);
    // The two red neck stripes.
    SetColour(cr, Red);
    cairo_rectangle(cr, -w, -0.70 * h, 2 * w, 0.045 * h);
    cairo_rectangle(cr, -w, -0.63 * h, 2 * w, 0.045 * h);
    cairo_fill(cr);
    cairo_restore(cr);
    PinShape(cr, w, h);
    SetColour(cr, Hex(0x50545C), 0.8);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

// Pin sizes of the four deck rows (1 back row ... 4 front row): the projection shrinks the
// rows towards the back.
constexpr double PinHeight[5] = {0, 28, 30, 31.5, 33};
constexpr double PinWidth[5] = {0, 9, 9.6, 10.3, 11};

std::unique_ptr<Surface16> StandingPins() {
    Canvas c(PackLayout::StandingPins.width, PackLayout::StandingPins.height);
    for (int size = 1; size <= 4; ++size) {
        cairo_save(c.Cr());
        cairo_translate(c.Cr(), 11.0 * (size - 1) + 5.5, 33);
        DrawPin(c.Cr(), PinWidth[size], PinHeight[size]);
        cairo_restore(c.Cr());
    }
    return c.ToSurface(true);
}

// Falling pins: direction d (1 back, 2 back-left, 3 back-right, 4 left, 5 right), frame k of 7;
// the cell is drawn with the pin's base at about (10, 33). The last row holds the shadows.
std::unique_ptr<Surface16> FallingPins() {
    Canvas c(PackLayout::FallingPins.width, PackLayout::FallingPins.height);
    cairo_t* cr = c.Cr();
    const double w = PinWidth[4], h = PinHeight[4] - 2;
    for (int d = 1; d <= 5; ++d) {
        for (int k = 1; k <= 7; ++k) {
            const double f = k / 7.0;
            const double theta = f * Pi / 2;
            double angle = 0, squash = 1, baseX = 10;
            const double lying = 31 - w * 0.5 * f;
            switch (d) {
            case 1: // away from the viewer: foreshortened, a little to the right of the base
                squash = std::max(0.35, std::cos(theta));
                baseX = 10 + 6 * f;
                break;
            case 2: // back and to the left
                angle = -theta * 0.55;
                squash = std::max(0.5, std::cos(theta * 0.8));
                baseX = 10 + 12 * f;
                break;
            case 3: // back and to the right
                angle = theta * 0.55;
                squash = std::max(0.5, std::cos(theta * 0.8));
                baseX = 10 - 4 * f;
                break;
            case 4: // to the left: the base slides so that the lying pin fits the cell
                angle = -theta;
                baseX = 10 + 21 * f;
                break;
            default: // to the right
                angle = theta;
                baseX = 10 - 8 * f;
                break;
            }
            cairo_save(cr);
            cairo_rectangle(cr, 33 * (k - 1), 33 * (d - 1), 33, 33);
            cairo_clip(cr);
            cairo_translate(cr, 33 * (k - 1) + baseX, 33 * (d - 1) + 33 - (33 - lying) * f);
            cairo_rotate(cr, angle);
            cairo_scale(cr, 1, squash);
            DrawPin(cr, w, h);
            cairo_restore(cr);
        }
        // The floor shadow of direction d (d = 1 also serves the standing pins).
        cairo_save(cr);
        cairo_rectangle(cr, 33 * (d - 1), 165, 33, 33);
        cairo_clip(cr);
        const double dx[6] = {0, 0, -4, 4, -6, 6};
        const double stretch[6] = {0, 1.0, 1.3, 1.3, 1.7, 1.7};
        cairo_translate(cr, 33 * (d - 1) + 13 + dx[d], 165 + 28);
        cairo_scale(cr, 7 * stretch[d], 3);
        cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
        cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_set_source(cr, shadow);
        cairo_fill(cr);
        cairo_pattern_destroy(shadow);
        cairo_restore(cr);
    }
    return c.ToSurface(true);
}

// Screen row of lane row y solved backwards: the lane row whose screen row is 320 - Y.
double LaneRowForScreen(double Y) {
    double lo = 0, hi = DeckBack;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if (320 - Project(52.5, mid).y < Y)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// The ball strip: picture f is used while 30 Y / 203 truncates to f, Y being the ball's height
// above the bottom row; its diameter is the ball's (2 x 15 lane units) at the middle of that
// band, at most the cell.
std::unique_ptr<Surface16> BallStrip() {
    Canvas c(PackLayout::BallStrip.width, PackLayout::BallStrip.height);
    cairo_t* cr = c.Cr();
    for (int f = 0; f < 31; ++f) {
        const double Y = std::min(203.0, (f + 0.5) * 203.0 / 30.0);
        const double y = LaneRowForScreen(Y);
        const double pixelsPerUnit = (Project(LaneWidth, y).x - Project(0, y).x) / LaneWidth;
        const double r =
            std::min(29.0, static_cast<double>(CCalculateSystemStatus::BallRadius) * pixelsPerUnit);
        const double cx = 29.5, cy = 59.0 * f + 59.0 - r;
        cairo_pattern_t* ball =
            cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(ball, 0, 0.55, 0.45, 0.95);
        cairo_pattern_add_color_stop_rgb(ball, 0.5, 0.25, 0.14, 0.62);
        cairo_pattern_add_color_stop_rgb(ball, 1, 0.08, 0.04, 0.22);
        cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
        cairo_set_source(cr, ball);
        cairo_fill(cr);
        cairo_pattern_destroy(ball);
        // Marbling swirls, clipped to the ball.
        cairo_save(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
        cairo_clip(cr);
        Random swirl(1234);
        for (int i = 0; i < 4; ++i) {
            const double a = swirl.Unit() * 2 * Pi + f * 0.5;
            cairo_arc(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.5, r * 0.7, a,
                      a + 1.2);
            SetColour(cr, Hex(0xB79CFF), 0.22);
            cairo_set_line_width(cr, std::max(0.8, r * 0.12));
            cairo_stroke(cr);
        }
        // Finger holes turn with the roll: the farther the ball, the more it has turned.
        const double roll = f * 0.55;
        for (int hole = 0; hole < 3; ++hole) {
            const double lat = roll + (hole == 2 ? 0.55 : 0.0);
            const double lon = hole == 2 ? 0.0 : (hole == 0 ? -0.28 : 0.28);
            const double z = std::cos(lat) * std::cos(lon);
            if (z <= 0.15)
                continue;
            const double hx = cx + r * std::sin(lon) * 0.9;
            const double hy = cy - r * std::sin(lat) * std::cos(lon) * 0.9;
            cairo_save(cr);
            cairo_translate(cr, hx, hy);
            cairo_scale(cr, 1, std::max(0.2, z));
            cairo_arc(cr, 0, 0, std::max(0.6, r * 0.12), 0, 2 * Pi);
            cairo_restore(cr);
            SetColour(cr, Night, 0.9);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // Highlight.
        cairo_pattern_t* shine = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, 0,
                                                             cx - r * 0.4, cy - r * 0.45, r * 0.45);
        cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.75);
        cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
        cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
        cairo_set_source(cr, shine);
        cairo_fill(cr);
        cairo_pattern_destroy(shine);
    }
    return c.ToSurface(true);
}

// The pin rack as the lane shows it (for the thumbnails): the same placement rule the throw
// screen uses for standing pins.
void DrawRack(cairo_t* cr) {
    static constexpr int RowSize[10] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    for (int pin = 10; pin >= 1; --pin) {
        const LanePoint spot = CCalculateSystemStatus::PinSpot(pin);
        const Point p =
            Project(static_cast<double>(spot.x), static_cast<double>(spot.y) + DeckFront);
        cairo_save(cr);
        cairo_translate(cr, std::trunc(p.x - 5) + 5.5, std::trunc(p.y - 33) + 33);
        DrawPin(cr, PinWidth[RowSize[pin - 1]], PinHeight[RowSize[pin - 1]]);
        cairo_restore(cr);
    }
}

std::unique_ptr<Surface16> LaneThumbnail(int32_t lane, const Faces& faces) {
    Canvas full(PackLayout::Screen.width, PackLayout::Screen.height);
    DrawLane(full.Cr(), lane, faces);
    DrawRack(full.Cr());
    Canvas c(PackLayout::LaneThumbnail.width, PackLayout::LaneThumbnail.height);
    // The back of the lane: the deck, the pins and the masking around them.
    constexpr double Left = 40, Top = 66, Scale = 79.0 / 160.0;
    cairo_scale(c.Cr(), Scale, Scale);
    cairo_set_source_surface(c.Cr(), cairo_get_target(full.Cr()), -Left, -Top);
    cairo_pattern_set_filter(cairo_get_source(c.Cr()), CAIRO_FILTER_GOOD);
    cairo_paint(c.Cr());
    return c.ToSurface(false);
}

std::unique_ptr<Surface16> PinSetterBar(int32_t style) {
    const LaneStyle& s = LaneStyles[static_cast<size_t>(style)];
    Canvas c(PackLayout::PinSetterBar.width, PackLayout::PinSetterBar.height);
    cairo_t* cr = c.Cr();
    // The rake: a frame with a grille, hanging from two arms; its lower edge is the sweep.
    cairo_rectangle(cr, 10, 0, 5, 30);
    cairo_rectangle(cr, 77, 0, 5, 30);
    SetColour(cr, Mix(s.wallTrim, Night, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 1, 14, 90, 15, 3);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 14, 0, 29);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.85, 0.86, 0.88);
    cairo_pattern_add_color_stop_rgb(metal, 0.5, 0.55, 0.57, 0.6);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.35, 0.36, 0.4);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    SetColour(cr, Night, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundedRect(cr, 4, 18, 84, 7, 2);
    SetColour(cr, s.wallTrim);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        cairo_rectangle(cr, 8 + i * 9.5, 19.5, 4, 4);
    }
    SetColour(cr, s.neon ? s.marks : Paper, 0.85);
    cairo_fill(cr);
    return c.ToSurface(true);
}

// ---------------------------------------------------------------------------------------------
// Menus

// The shared background of every menu screen: a dark gradient, the name, and a faint lane.
std::unique_ptr<Surface16> MenuScreen(const Faces& faces) {
    Canvas c(PackLayout::Screen.width, PackLayout::Screen.height);
    cairo_t* cr = c.Cr();
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, 320);
    cairo_pattern_add_color_stop_rgb(bg, 0, Ink.r, Ink.g, Ink.b);
    cairo_pattern_add_color_stop_rgb(bg, 1, Night.r, Night.g, Night.b);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    // A lane in perspective behind everything, very faint.
    cairo_save(cr);
    LaneQuad(cr, 0, 0, LaneWidth, DeckBack);
    SetColour(cr, Amber, 0.06);
    cairo_fill(cr);
    for (int k = 1; k < 13; ++k) {
        const double x = LaneWidth * k / 13;
        const Point a = Project(x, 0), b = Project(x, DeckBack);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    SetColour(cr, Amber, 0.05);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Header band with the name and a pin on each side.
    cairo_rectangle(cr, 0, 0, 240, 48);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, 48);
    cairo_pattern_add_color_stop_rgba(band, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(band, 1, 0, 0, 0, 0.0);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_move_to(cr, 12, 48.5);
    cairo_line_to(cr, 228, 48.5);
    SetColour(cr, Amber, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColour(cr, Night, 0.6);
    Text(cr, faces.bold, 26, 121, 37, "TOLVARIN");
    SetColour(cr, Paper);
    Text(cr, faces.bold, 26, 120, 36, "TOLVARIN");
    for (double x : {22.0, 218.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 42);
        DrawPin(cr, 11, 33);
        cairo_restore(cr);
    }
    return c.ToSurface(false);
}

void PanelPath(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 1, 1, w - 2, h - 2, 8);
}

std::unique_ptr<Surface16> MenuPanel() {
    Canvas c(PackLayout::MenuPanel.width, PackLayout::MenuPanel.height);
    cairo_t* cr = c.Cr();
    const Size s = PackLayout::MenuPanel;
    PanelPath(cr, s.width, s.height);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, s.height);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.20, 0.27, 0.42, 0.94);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.10, 0.14, 0.25, 0.94);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, Amber, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.ToSurface(true);
}

// Menu bars: off is a quiet slate bar; on keeps the dark face (the lit caption is amber) and
// adds a bright amber rim and a marker on the left, so the two differ in more than colour.
std::unique_ptr<Surface16> MenuBar(bool lit) {
    const Size s = PackLayout::MenuBar;
    Canvas c(s.width, s.height);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1, 1, s.width - 2, s.height - 2, 6);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, s.height);
    const Rgb top = lit ? Hex(0x34416A) : Hex(0x2A3350);
    const Rgb bottom = lit ? Hex(0x1F2A44) : Hex(0x161D30);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.r, top.g, top.b, 0.95);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom.r, bottom.g, bottom.b, 0.95);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, lit ? Amber : Grey, lit ? 1.0 : 0.6);
    cairo_set_line_width(cr, lit ? 2 : 1);
    cairo_stroke(cr);
    if (lit) {
        cairo_move_to(cr, s.width - 14, 8);
        cairo_line_to(cr, s.width - 8, 13);
        cairo_line_to(cr, s.width - 14, 18);
        cairo_close_path(cr);
        SetColour(cr, Amber);
        cairo_fill(cr);
    }
    return c.ToSurface(true);
}

// Picture buttons: a pill whose every visible pixel is neither transparent nor black, so the
// whole face takes touches. The lit form is darker with an amber rim (its caption is amber).
std::unique_ptr<Surface16> PictureButton(Rgb face, bool lit) {
    const Size s = PackLayout::PictureButton;
    Canvas c(s.width, s.height);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 2, 4, s.width - 4, s.height - 8, 14);
    const Rgb top = lit ? Mix(face, Night, 0.35) : Mix(face, Paper, 0.15);
    const Rgb bottom = lit ? Mix(face, Night, 0.6) : Mix(face, Night, 0.25);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 4, 0, s.height - 4);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, lit ? Amber : Mix(face, Paper, 0.5));
    cairo_set_line_width(cr, lit ? 2.5 : 1.5);
    cairo_stroke(cr);
    return c.ToSurface(true);
}

std::unique_ptr<Surface16> UnderLayer() {
    Canvas c(PackLayout::UnderLayer.width, PackLayout::UnderLayer.height);
    cairo_t* cr = c.Cr();
    PanelPath(cr, PackLayout::UnderLayer.width, PackLayout::UnderLayer.height);
    SetColour(cr, Night, 0.97);
    cairo_fill_preserve(cr);
    SetColour(cr, Amber);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.ToSurface(true);
}

// The help arrows: next (right) and previous (left), each enabled, pressed and disabled; the
// disabled one is hollow and grey, the pressed one filled amber on a lit disc.
std::unique_ptr<Surface16> Arrows() {
    Canvas c(PackLayout::Arrows.width, PackLayout::Arrows.height);
    cairo_t* cr = c.Cr();
    for (int cell = 0; cell < 6; ++cell) {
        const bool next = cell < 3;
        const int state = cell % 3; // 0 enabled, 1 pressed, 2 disabled
        const double oy = 22.0 * cell;
        cairo_arc(cr, 10, oy + 11, 9.5, 0, 2 * Pi);
        if (state == 1)
            SetColour(cr, Amber, 0.45);
        else
            SetColour(cr, Night, state == 2 ? 0.3 : 0.6);
        cairo_fill(cr);
        const double dir = next ? 1 : -1;
        cairo_move_to(cr, 10 - 4 * dir, oy + 5);
        cairo_line_to(cr, 10 + 5 * dir, oy + 11);
        cairo_line_to(cr, 10 - 4 * dir, oy + 17);
        cairo_close_path(cr);
        if (state == 2) {
            SetColour(cr, Grey);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        } else {
            SetColour(cr, state == 1 ? Amber : Paper);
            cairo_fill(cr);
        }
    }
    return c.ToSurface(true);
}

// Sound switch icons: "x" (off, a cross) and "y" (on, a tick).
std::unique_ptr<Surface16> SwitchIcon(bool on) {
    Canvas c(PackLayout::SwitchIcon.width, PackLayout::SwitchIcon.height);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 0.5, 0.5, 15, 15, 3);
    SetColour(cr, on ? Green : Red);
    cairo_fill_preserve(cr);
    SetColour(cr, Paper);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        cairo_move_to(cr, 4, 8.5);
        cairo_line_to(cr, 7, 11.5);
        cairo_line_to(cr, 12, 4.5);
    } else {
        cairo_move_to(cr, 4.5, 4.5);
        cairo_line_to(cr, 11.5, 11.5);
        cairo_move_to(cr, 11.5, 4.5);
        cairo_line_to(cr, 4.5, 11.5);
    }
    cairo_stroke(cr);
    return c.ToSurface(true);
}

// The volume bar: 15 steps of 10 pixels rising to the right; the full bar is lit.
std::unique_ptr<Surface16> VolumeBar(bool full) {
    Canvas c(PackLayout::VolumeBar.width, PackLayout::VolumeBar.height);
    cairo_t* cr = c.Cr();
    for (int i = 0; i < 15; ++i) {
        const double h = 8 + 29.0 * i / 14.0;
        RoundedRect(cr, 10 * i + 1, 38 - h, 8, h, 1.5);
        if (full) {
            const Rgb col = Mix(Teal, Amber, i / 14.0);
            SetColour(cr, col);
            cairo_fill(cr);
        } else {
            SetColour(cr, Night, 0.55);
            cairo_fill_preserve(cr);
            SetColour(cr, Grey, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    return c.ToSurface(true);
}

std::unique_ptr<Surface16> LaneFrame() {
    Canvas c(PackLayout::LaneFrame.width, PackLayout::LaneFrame.height);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 1.5, 1.5, 84, 57, 4);
    SetColour(cr, Amber);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Corner ticks, so the chosen lane is marked by shape as well.
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? 80 : 0, y = i / 2 ? 53 : 0;
        cairo_rectangle(cr, x, y, 7, 7);
    }
    SetColour(cr, Paper);
    cairo_fill(cr);
    return c.ToSurface(true);
}

// Menu icons, 18 x 18 light drawings on the dark bar.
std::unique_ptr<Surface16> MenuIcon(int which, const Faces& faces) {
    Canvas c(PackLayout::MenuIcon.width, PackLayout::MenuIcon.height);
    cairo_t* cr = c.Cr();
    cairo_set_line_width(cr, 1.5);
    switch (which) {
    case 0: { // new game: a pin and a ball
        cairo_save(cr);
        cairo_translate(cr, 6, 17.5);
        DrawPin(cr, 7, 17);
        cairo_restore(cr);
        cairo_arc(cr, 13, 12.5, 5, 0, 2 * Pi);
        SetColour(cr, Amber);
        cairo_fill(cr);
        cairo_arc(cr, 12, 10.5, 0.9, 0, 2 * Pi);
        cairo_arc(cr, 14.5, 11, 0.9, 0, 2 * Pi);
        SetColour(cr, Night);
        cairo_fill(cr);
        break;
    }
    case 1: { // multiplayer: two players
        for (int i = 0; i < 2; ++i) {
            const double x = i ? 12.5 : 5.5;
            SetColour(cr, i ? Amber : Paper);
            cairo_arc(cr, x, 5, 3, 0, 2 * Pi);
            cairo_fill(cr);
            cairo_arc(cr, x, 16, 5, Pi, 2 * Pi);
            cairo_fill(cr);
        }
        break;
    }
    case 2: { // high score: a cup
        SetColour(cr, Amber);
        cairo_move_to(cr, 4, 2);
        cairo_line_to(cr, 14, 2);
        cairo_curve_to(cr, 14, 9, 11, 11, 9, 11);
        cairo_curve_to(cr, 7, 11, 4, 9, 4, 2);
        cairo_fill(cr);
        cairo_rectangle(cr, 8, 11, 2, 3);
        cairo_rectangle(cr, 5, 14, 8, 2.5);
        cairo_fill(cr);
        cairo_arc(cr, 4, 5.5, 2.5, Pi / 2, 3 * Pi / 2);
        cairo_stroke(cr);
        cairo_arc_negative(cr, 14, 5.5, 2.5, Pi / 2, -Pi / 2);
        cairo_stroke(cr);
        break;
    }
    case 3: { // options: a gear
        SetColour(cr, Paper);
        for (int t = 0; t < 8; ++t) {
            cairo_save(cr);
            cairo_translate(cr, 9, 9);
            cairo_rotate(cr, t * Pi / 4);
            cairo_rectangle(cr, -1.6, -8.5, 3.2, 4);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        cairo_arc(cr, 9, 9, 5.5, 0, 2 * Pi);
        cairo_fill(cr);
        cairo_arc(cr, 9, 9, 2.2, 0, 2 * Pi);
        SetColour(cr, Ink);
        cairo_fill(cr);
        break;
    }
    default: { // help: a question mark in a ring
        cairo_arc(cr, 9, 9, 7.5, 0, 2 * Pi);
        SetColour(cr, Teal);
        cairo_fill_preserve(cr);
        SetColour(cr, Paper);
        cairo_stroke(cr);
        SetColour(cr, Paper);
        CentredText(cr, faces.bold, 12, 9, 9, "?");
        break;
    }
    }
    return c.ToSurface(true);
}

// ---------------------------------------------------------------------------------------------
// Keyboard: 4 rows of 11 cells of 16 x 14; Backspace is 20 wide at the end of row 0, Enter an
// L over row 1 column 10 and row 2 columns 9-10, space row 3 columns 8-10.

struct Key {
    double x, y, w, h;
    const char* label;
};

std::vector<Key> KeyboardKeys() {
    std::vector<Key> keys;
    static const char* Rows[4] = {"1234567890", "qwertyuiop", "asdfghjkl", "-zxcvbnm"};
    static char Labels[4][10][2] = {};
    for (int r = 0; r < 4; ++r) {
        const int n = static_cast<int>(std::strlen(Rows[r]));
        for (int col = 0; col < n; ++col) {
            Labels[r][col][0] = Rows[r][col];
            keys.push_back({16.0 * col, 14.0 * r, 16, 14, Labels[r][col]});
        }
    }
    keys.push_back({160, 0, 20, 14, "\xE2\x86\x90"}); // Backspace (left arrow)
    keys.push_back({128, 42, 52, 14, "space"});
    return keys;
}

void EnterKeyPath(cairo_t* cr, double ox, double oy) {
    // Row 1 column 10 and row 2 columns 9-10, inset by half a pixel and rounded a little.
    cairo_move_to(cr, ox + 160.5, oy + 14.5);
    cairo_line_to(cr, ox + 179.5, oy + 14.5);
    cairo_line_to(cr, ox + 179.5, oy + 41.5);
    cairo_line_to(cr, ox + 144.5, oy + 41.5);
    cairo_line_to(cr, ox + 144.5, oy + 28.5);
    cairo_line_to(cr, ox + 160.5, oy + 28.5);
    cairo_close_path(cr);
}

void KeyCap(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 2.5);
}

std::unique_ptr<Surface16> KeyboardButtons() {
    Canvas c(PackLayout::Keyboard.width, PackLayout::Keyboard.height);
    cairo_t* cr = c.Cr();
    for (const Key& k : KeyboardKeys())
        KeyCap(cr, k.x, k.y, k.w, k.h);
    EnterKeyPath(cr, 0, 0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, 56);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.30, 0.36, 0.52);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.20, 0.25, 0.40);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, Grey);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c.ToSurface(true);
}

std::unique_ptr<Surface16> KeyboardLabels(const Faces& faces) {
    Canvas c(PackLayout::Keyboard.width, PackLayout::Keyboard.height);
    cairo_t* cr = c.Cr();
    SetColour(cr, Paper);
    for (const Key& k : KeyboardKeys()) {
        const bool word = std::strlen(k.label) > 3;
        CentredText(cr, faces.sans, word ? 8.5 : 10.5, k.x + k.w / 2, k.y + k.h / 2 - 0.5, k.label);
    }
    CentredText(cr, faces.sans, 8.5, 163, 35, "enter");
    return c.ToSurface(true);
}

// Pressed-key highlights at the places the keyboard cuts them from.
std::unique_ptr<Surface16> KeyHighlights() {
    Canvas c(PackLayout::KeyHighlights.width, PackLayout::KeyHighlights.height);
    cairo_t* cr = c.Cr();
    KeyCap(cr, 37, 0, 16, 14);  // any key
    KeyCap(cr, 33, 14, 20, 14); // Backspace
    EnterKeyPath(cr, 17 - 144, 28 - 14);
    KeyCap(cr, 2, 56, 52, 14); // space: drawn one pixel right and down of where it is cut
    SetColour(cr, Amber, 0.75);
    cairo_fill_preserve(cr);
    SetColour(cr, Paper);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c.ToSurface(true);
}

// ---------------------------------------------------------------------------------------------
// Game screen items

std::unique_ptr<Surface16> LampPicture(bool green) {
    Canvas c(PackLayout::Lamp.width, PackLayout::Lamp.height);
    cairo_t* cr = c.Cr();
    const Rgb base = green ? Hex(0x3DDC84) : Hex(0xFF4A3D);
    cairo_pattern_t* glow = cairo_pattern_create_radial(8, 8, 0, 8, 8, 8);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, base.r, base.g, base.b, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.8, base.r * 0.7, base.g * 0.7, base.b * 0.7, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1, base.r, base.g, base.b, 0);
    cairo_arc(cr, 8, 8, 8, 0, 2 * Pi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Shape as well as colour: red shows a bar (wait), green an upward arrow (throw).
    SetColour(cr, Night, 0.75);
    if (green) {
        cairo_move_to(cr, 8, 3.5);
        cairo_line_to(cr, 12, 9);
        cairo_line_to(cr, 4, 9);
        cairo_close_path(cr);
        cairo_rectangle(cr, 6.8, 9, 2.4, 3.5);
    } else {
        cairo_rectangle(cr, 3.5, 6.8, 9, 2.4);
    }
    cairo_fill(cr);
    return c.ToSurface(true);
}

std::unique_ptr<Surface16> LinkIcon() {
    Canvas c(PackLayout::LinkIcon.width, PackLayout::LinkIcon.height);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 0.5, 0.5, 15, 15, 4);
    SetColour(cr, Hex(0x2060C0));
    cairo_fill(cr);
    // The runic B of the wireless link.
    cairo_move_to(cr, 4.5, 5);
    cairo_line_to(cr, 11, 10.5);
    cairo_line_to(cr, 8, 13.5);
    cairo_line_to(cr, 8, 2.5);
    cairo_line_to(cr, 11, 5.5);
    cairo_line_to(cr, 4.5, 11);
    SetColour(cr, Paper);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c.ToSurface(true);
}

void SheetPaper(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
    SetColour(cr, Paper);
    cairo_fill_preserve(cr);
    SetColour(cr, Ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// One frame box at (x, y) of the given width: the ball slots along the top right.
void FrameBox(cairo_t* cr, double x, double y, double w, double h, int slots) {
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    SetColour(cr, Ink, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int s = 1; s <= slots; ++s) {
        const double sx = x + w - 12 * s - 0.5;
        cairo_rectangle(cr, sx, y + 8.5, 12, 12);
    }
    SetColour(cr, Ink, 0.45);
    cairo_stroke(cr);
}

void FrameNumber(cairo_t* cr, const Faces& faces, double x, double y, int n) {
    const std::string text = std::to_string(n);
    SetColour(cr, Ink, 0.7);
    Text(cr, faces.bold, 7, x, y, text.c_str(), Align::Left);
}

// The one-device sheet at (52, 3): frames 1-5 on the top row, 6-10 below, 24 pixels apart; the
// tenth frame's box is wider for its bonus balls.
std::unique_ptr<Surface16> ScoreSheet(const Faces& faces) {
    const Size s = PackLayout::ScoreSheet;
    Canvas c(s.width, s.height);
    cairo_t* cr = c.Cr();
    SheetPaper(cr, s.width, s.height);
    for (int i = 0; i < 10; ++i) {
        const double x = 3 + 24 * (i % 5), y = 33 * (i / 5);
        const double w = i == 9 ? 36 : 24;
        FrameBox(cr, x, y + 1, w, 32, i == 9 ? 2 : 1);
        FrameNumber(cr, faces, x + 2, y + 8, i + 1);
    }
    return c.ToSurface(true);
}

// The two-device board: the bar is shown through a window at (14, 4), 121 x 60; the player
// numbers sit left of it.
std::unique_ptr<Surface16> ScoreBoard(const Faces& faces) {
    const Size s = PackLayout::ScoreBoard;
    Canvas c(s.width, s.height);
    cairo_t* cr = c.Cr();
    RoundedRect(cr, 0.5, 0.5, s.width - 1, s.height - 1, 4);
    SetColour(cr, Ink);
    cairo_fill_preserve(cr);
    SetColour(cr, Amber);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColour(cr, Paper);
    Text(cr, faces.bold, 10, 7, 4 + 12 + 15, "1");
    Text(cr, faces.bold, 10, 7, 4 + 36 + 15, "2");
    return c.ToSurface(true);
}

// The two-device bar: a row of 24-pixel frame boxes per player (rows 24 apart from y = 6, the
// glyphs 8 and 20 below), the tenth frame 36 wide, frame numbers along the top.
std::unique_ptr<Surface16> ScoreBar(const Faces& faces) {
    const Size s = PackLayout::ScoreBar;
    Canvas c(s.width, s.height);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    SetColour(cr, Paper);
    cairo_fill(cr);
    for (int p = 0; p < 2; ++p) {
        const double top = 24 * p + 12;
        for (int i = 0; i < 10; ++i) {
            const double w = i == 9 ? 36 : 24;
            cairo_rectangle(cr, 24 * i + 0.5, top + 0.5, w - 1, 23);
            SetColour(cr, Ink, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_move_to(cr, 24 * i + 12.5, top + 1);
            cairo_line_to(cr, 24 * i + 12.5, top + 12);
            if (i == 9) {
                cairo_move_to(cr, 24 * i + 24.5, top + 1);
                cairo_line_to(cr, 24 * i + 24.5, top + 12);
            }
            cairo_line_to(cr, 24 * i + w - 0.5, top + 12);
            cairo_move_to(cr, 24 * i + 12.5, top + 12.5);
            cairo_line_to(cr, 24 * i + w - 0.5, top + 12.5);
            SetColour(cr, Ink, 0.35);
            cairo_stroke(cr);
        }
    }
    for (int i = 0; i < 10; ++i)
        FrameNumber(cr, faces, 24 * i + 2, 9, i + 1);
    return c.ToSurface(false);
}

// The score glyphs, drawn as pixel shapes so they stay crisp at 7 x 9: digits 0-9 (7 wide),
// then strike, spare and gutter marks (9 x 9).
std::unique_ptr<Surface16> ScoreLetters() {
    static constexpr const char* Digits[10][7] = {
        {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
        {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
        {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
        {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
        {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
        {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
        {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."},
        {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
        {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
        {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."},
    };
    static constexpr const char* Marks[3][9] = {
        {"##.....##", "###...###", ".###.###.", "..#####..", "...###...", "..#####..", ".###.###.",
         "###...###", "##.....##"},
        {".......##", "......###", ".....###.", "....###..", "...###...", "..###....", ".###.....",
         "###......", "##......."},
        {".........", ".........", ".........", ".........", "#########", "#########", ".........",
         ".........", "........."},
    };
    const Size s = PackLayout::ScoreLetters;
    auto out = std::make_unique<Surface16>();
    if (out->Create(s.width, s.height, true) != Graphics::SurfaceResult::Ok)
        return nullptr;
    std::fill(out->Pixels(), out->Pixels() + s.width * s.height,
              Surface16::PackChannels(0x1F, 0x2A, 0x44));
    std::fill(out->Plane(), out->Plane() + s.width * s.height, uint8_t{0});
    auto set = [&](int32_t x, int32_t y, uint16_t colour) {
        out->Pixels()[static_cast<size_t>(y) * s.width + x] = colour;
        out->Plane()[static_cast<size_t>(y) * s.width + x] = 255;
    };
    const uint16_t ink = Surface16::PackChannels(0x1F, 0x2A, 0x44);
    const uint16_t red = Surface16::PackChannels(0xC8, 0x41, 0x3B);
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (Digits[d][y][x] == '#')
                    set(7 * d + 1 + x, y + 1, ink);
    for (int m = 0; m < 3; ++m)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Marks[m][y][x] == '#')
                    set(70 + 9 * m + x, y, m == 0 ? red : ink);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Message animations: a lit banner in the lamp area, frames stacked vertically.

enum class Motion {
    SlideLeft,
    SlideRight,
    Zoom,
    Bounce,
    Shake,
    Pop,
    Rays,
    Flash,
    Fade
};

struct Banner {
    const char* text;
    const char* subtitle;
    Rgb colour;
    Motion motion;
    int extra; // 0 none, 1 rolling ball, 2 flying pins, 3 stars, 4 three crosses
};

const std::array<Banner, 16> Banners = {{
    {"MISS", "keep rolling", Grey, Motion::SlideLeft, 0},
    {"GUTTER", "next one!", Grey, Motion::Fade, 1},
    {"OOPS!", nullptr, Grey, Motion::Bounce, 0},
    {"SO CLOSE", nullptr, Grey, Motion::Shake, 0},
    {"SPARE!", nullptr, Teal, Motion::Zoom, 0},
    {"SPARE!", "nicely done", Teal, Motion::SlideRight, 0},
    {"SPARE!", nullptr, Teal, Motion::Pop, 3},
    {"SPARE!", "cleaned up", Teal, Motion::Bounce, 0},
    {"STRIKE!", nullptr, Amber, Motion::Rays, 2},
    {"STRIKE!", nullptr, Amber, Motion::Zoom, 2},
    {"STRIKE!", "all ten", Amber, Motion::Flash, 0},
    {"DOUBLE!", "two strikes", Amber, Motion::SlideLeft, 3},
    {"DOUBLE!", nullptr, Amber, Motion::Rays, 0},
    {"TURKEY!", "three strikes", Red, Motion::Pop, 4},
    {"HIGH SCORE!", nullptr, Green, Motion::Rays, 3},
    {"GAME OVER", nullptr, Paper, Motion::Fade, 0},
}};

double Ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

void DrawBannerFrame(cairo_t* cr, const Faces& faces, const Banner& b, double t, double w,
                     double h) {
    // Background: a dark lit sign with a rim.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 5);
    cairo_pattern_t* bg = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w * 0.6);
    const Rgb inner = Mix(Night, b.colour, 0.25);
    cairo_pattern_add_color_stop_rgb(bg, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(bg, 1, Night.r, Night.g, Night.b);
    cairo_set_source(cr, bg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    SetColour(cr, b.colour);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Bulbs along the rim, chasing.
    const int bulbs = 22;
    for (int i = 0; i < bulbs; ++i) {
        const double u = static_cast<double>(i) / bulbs;
        double x = 0, y = 0;
        const double per = 2 * (w - 8) + 2 * (h - 8);
        double d = u * per;
        if (d < w - 8) {
            x = 4 + d, y = 4;
        } else if ((d -= w - 8) < h - 8) {
            x = w - 4, y = 4 + d;
        } else if ((d -= h - 8) < w - 8) {
            x = w - 4 - d, y = h - 4;
        } else {
            d -= w - 8;
            x = 4, y = h - 4 - d;
        }
        const bool on = (i + static_cast<int>(t * 24)) % 3 == 0;
        cairo_arc(cr, x, y, 1.3, 0, 2 * Pi);
        SetColour(cr, on ? Paper : b.colour, on ? 1.0 : 0.35);
        cairo_fill(cr);
    }

    // Fade in over the first 10 %, out over the last 12 %.
    const double fade = std::min({1.0, t / 0.1, (1 - t) / 0.12});
    const double in = Ease(t / 0.35);
    double cx = w / 2, cy = b.subtitle ? h / 2 - 5 : h / 2, scale = 1, alpha = fade;
    switch (b.motion) {
    case Motion::SlideLeft:
        cx = w / 2 + (1 - in) * w;
        break;
    case Motion::SlideRight:
        cx = w / 2 - (1 - in) * w;
        break;
    case Motion::Zoom:
        scale = 0.2 + 0.8 * in + 0.06 * std::sin(t * 6 * Pi) * in;
        break;
    case Motion::Bounce:
        cy -= std::abs(std::sin(t * 3 * Pi)) * 10 * (1 - t);
        break;
    case Motion::Shake:
        cx += std::sin(t * 26 * Pi) * 4 * (1 - in);
        break;
    case Motion::Pop:
        scale = t < 0.25 ? Ease(t / 0.25) * 1.2 : 1.2 - 0.2 * Ease((t - 0.25) / 0.2);
        break;
    case Motion::Rays:
    case Motion::Flash:
    case Motion::Fade:
        scale = 0.9 + 0.1 * in;
        break;
    }
    if (b.motion == Motion::Rays) {
        cairo_save(cr);
        RoundedRect(cr, 2, 2, w - 4, h - 4, 4);
        cairo_clip(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, t * Pi / 2);
        for (int r = 0; r < 12; ++r) {
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, w, r * Pi / 6, r * Pi / 6 + Pi / 14);
            cairo_close_path(cr);
        }
        SetColour(cr, b.colour, 0.18 * fade);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (b.motion == Motion::Flash && std::fmod(t * 8, 1.0) < 0.25 && t < 0.6) {
        RoundedRect(cr, 2, 2, w - 4, h - 4, 4);
        SetColour(cr, Paper, 0.25);
        cairo_fill(cr);
    }
    // Extras behind the text.
    if (b.extra == 1) { // a ball rolling along the gutter
        const double x = -10 + (w + 20) * t;
        cairo_arc(cr, x, h - 11, 5, 0, 2 * Pi);
        SetColour(cr, Hex(0x6A4FD0));
        cairo_fill(cr);
    } else if (b.extra == 2) { // pins flying out from the middle
        for (int p = 0; p < 6; ++p) {
            const double a = p * Pi / 3 + 0.4;
            const double d = 8 + 70 * Ease(t * 1.4);
            cairo_save(cr);
            cairo_translate(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d * 0.5 + 6);
            cairo_rotate(cr, a + t * 8);
            cairo_scale(cr, 0.6, 0.6);
            DrawPin(cr, 11, 33);
            cairo_restore(cr);
        }
    } else if (b.extra == 3) { // twinkling stars
        Random stars(77);
        for (int i = 0; i < 9; ++i) {
            const double x = 8 + stars.Unit() * (w - 16), y = 8 + stars.Unit() * (h - 16);
            const double phase = stars.Unit();
            const double r = 2.5 * std::abs(std::sin((t * 3 + phase) * Pi));
            cairo_move_to(cr, x - r, y);
            cairo_line_to(cr, x + r, y);
            cairo_move_to(cr, x, y - r);
            cairo_line_to(cr, x, y + r);
            SetColour(cr, Paper, fade);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    } else if (b.extra == 4) { // three strike crosses appearing one by one
        for (int i = 0; i < 3; ++i) {
            if (t < 0.15 + 0.15 * i)
                continue;
            const double x = w / 2 - 24 + 24 * i, y = h - 13;
            cairo_move_to(cr, x - 5, y - 5);
            cairo_line_to(cr, x + 5, y + 5);
            cairo_move_to(cr, x + 5, y - 5);
            cairo_line_to(cr, x - 5, y + 5);
            SetColour(cr, Paper, fade);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    // The words, letter by letter for Pop.
    const double size = std::strlen(b.text) > 8 ? 17 : 22;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    SetColour(cr, Night, 0.8 * alpha);
    CentredText(cr, faces.bold, size, 1.5, 1.5, b.text);
    SetColour(cr, b.colour == Paper ? Paper : Mix(b.colour, Paper, 0.25), alpha);
    CentredText(cr, faces.bold, size, 0, 0, b.text);
    cairo_restore(cr);
    if (b.subtitle && b.extra != 4) {
        SetColour(cr, Paper, alpha * Ease((t - 0.3) / 0.2));
        CentredText(cr, faces.sans, 10, w / 2, h / 2 + 16, b.subtitle);
    } else if (b.subtitle) {
        SetColour(cr, Paper, alpha * Ease((t - 0.3) / 0.2));
        CentredText(cr, faces.sans, 9, w / 2, 10, b.subtitle);
    }
}

std::unique_ptr<Surface16> AnimationStrip(size_t index, const Faces& faces) {
    const Animation& a = Animations[index];
    const Size f = PackLayout::AnimationFrame;
    Canvas c(f.width, f.height * a.frames);
    cairo_t* cr = c.Cr();
    for (int32_t k = 0; k < a.frames; ++k) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, f.height * k, f.width, f.height);
        cairo_clip(cr);
        cairo_translate(cr, 0, f.height * k);
        cairo_rectangle(cr, 0, 0, f.width, f.height);
        SetColour(cr, Night);
        cairo_fill(cr);
        DrawBannerFrame(cr, faces, Banners[index], (k + 0.5) / a.frames, f.width, f.height);
        cairo_restore(cr);
    }
    return c.ToSurface(false);
}

} // namespace

void DrawStandingPin(cairo_t* cr, double w, double h) {
    DrawPin(cr, w, h);
}

bool DrawAll(const std::string& fontDir, std::vector<Picture>& out, std::string& error) {
    Faces faces;
    if (!faces.Open(fontDir + "/DejaVuSans.ttf", fontDir + "/DejaVuSans-Bold.ttf",
                    fontDir + "/DejaVuSansMono.ttf", error))
        return false;
    using Maker = std::function<std::unique_ptr<Surface16>()>;
    std::vector<std::pair<std::string, Maker>> makers = {
        {"arrows.mgf", [] { return Arrows(); }},
        {"menu/menu.mgf", [&] { return MenuScreen(faces); }},
        {"menu/menubackground.mgf", [] { return MenuPanel(); }},
        {"menu/menubarOFF.mgf", [] { return MenuBar(false); }},
        {"menu/menubarON.mgf", [] { return MenuBar(true); }},
        {"x.mgf", [] { return SwitchIcon(false); }},
        {"y.mgf", [] { return SwitchIcon(true); }},
        {"volumelevel0.mgf", [] { return VolumeBar(false); }},
        {"volumelevel1.mgf", [] { return VolumeBar(true); }},
        {"menu/help.mgf", [&] { return MenuIcon(4, faces); }},
        {"menu/highscore.mgf", [&] { return MenuIcon(2, faces); }},
        {"menu/multiplayer.mgf", [&] { return MenuIcon(1, faces); }},
        {"menu/newgame.mgf", [&] { return MenuIcon(0, faces); }},
        {"menu/options.mgf", [&] { return MenuIcon(3, faces); }},
        {"PlayGrounds/pgsquare.mgf", [] { return LaneFrame(); }},
        {"menu/StartButtonON.mgf", [] { return PictureButton(Green, true); }},
        {"menu/StartButtonOFF.mgf", [] { return PictureButton(Green, false); }},
        {"menu/ExitButtonON.mgf", [] { return PictureButton(Red, true); }},
        {"menu/ExitButtonOFF.mgf", [] { return PictureButton(Red, false); }},
        {"UnderLayer.mgf", [] { return UnderLayer(); }},
        {"ball.mgf", [] { return BallStrip(); }},
        {"skittles.mgf", [] { return StandingPins(); }},
        {"SkittlesMove.mgf", [] { return FallingPins(); }},
        {"ScoreDisplay/displaybkgr.mgf", [&] { return ScoreBoard(faces); }},
        {"ScoreDisplay/displaybkgr1.mgf", [&] { return ScoreSheet(faces); }},
        {"ScoreDisplay/displayScorebar.mgf", [&] { return ScoreBar(faces); }},
        {"ScoreDisplay/letters.mgf", [] { return ScoreLetters(); }},
        {"greenlight.mgf", [] { return LampPicture(true); }},
        {"redlight.mgf", [] { return LampPicture(false); }},
        {"bticon.mgf", [] { return LinkIcon(); }},
        {"SkittleLine/skittleMover1.mgf", [] { return PinSetterBar(0); }},
        {"SkittleLine/skittleMover3.mgf", [] { return PinSetterBar(2); }},
        {"SkittleLine/skittleMover4.mgf", [] { return PinSetterBar(3); }},
        {"keysButtons.mgf", [] { return KeyboardButtons(); }},
        {"keysNumbers.mgf", [&] { return KeyboardLabels(faces); }},
        {"KeysOnButtons.mgf", [] { return KeyHighlights(); }},
    };
    for (int32_t lane = 0; lane < 4; ++lane) {
        const std::string n = std::to_string(lane + 1);
        makers.emplace_back("PlayGrounds/" + n + ".mgf", [&faces, lane] {
            Canvas c(PackLayout::Screen.width, PackLayout::Screen.height);
            DrawLane(c.Cr(), lane, faces);
            return c.ToSurface(false);
        });
        makers.emplace_back("PlayGrounds/" + n + "m.mgf",
                            [&faces, lane] { return LaneThumbnail(lane, faces); });
    }
    for (size_t i = 0; i < Animations.size(); ++i)
        makers.emplace_back(Animations[i].file, [&faces, i] { return AnimationStrip(i, faces); });

    for (auto& [path, make] : makers) {
        std::unique_ptr<Surface16> picture = make();
        if (!picture) {
            error = path + ": out of memory";
            return false;
        }
        out.push_back({path, std::move(picture)});
    }
    return true;
}

} // namespace TolvarinArt
