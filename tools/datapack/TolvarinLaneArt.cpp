// The bowling pack's lanes, pins and ball, drawn through the lane projection of the simulation
// itself, so the ball and the pins land on the boards and spots drawn here.
#include "tools/datapack/TolvarinArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TolvarinArt {
namespace {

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
     Amber, Hex(0x7A4B22), Hex(0x141418), false, 11},
    // Cherry: reddish wood, deep green masking.
    {Hex(0xB9653F), Hex(0xAE5A37), Hex(0xC47650), Hex(0x545A60), Hex(0x2C1C18), Hex(0x1F4A3A),
     Paper, Paper, Hex(0x101214), false, 23},
    // Night neon: dark lane with glowing marks.
    {Hex(0x22263A), Hex(0x1D2133), Hex(0x2A2F48), Hex(0x15171F), Hex(0x0B0C14), Hex(0x12142A),
     Hex(0x2AE0D0), Hex(0xFF4FB8), Hex(0x05060A), true, 37},
    // Retro: honey boards, teal and orange masking.
    {Hex(0xD9A55B), Hex(0xCF9A52), Hex(0xE0B36E), Hex(0x2F6F6A), Hex(0x244A48), Teal, Hex(0xE86A2E),
     Red, Hex(0x181410), false, 41},
}};

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

namespace {

// Pin sizes of the four deck rows (1 back row ... 4 front row): the projection shrinks the
// rows towards the back.
constexpr double PinHeight[5] = {0, 28, 30, 31.5, 33};
constexpr double PinWidth[5] = {0, 9, 9.6, 10.3, 11};

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

} // namespace TolvarinArt
