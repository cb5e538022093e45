// The bowling pack's game screen items (lamps, link icon, score sheets and glyphs) and the
// message animations.
#include "tools/datapack/TolvarinArt.h"
#include "tools/datapack/TolvarinArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TolvarinArt {
namespace {

// Game screen items

} // namespace

// A lamp picture with a radial glow, white at the centre and fading to transparent at the rim, and
// a dark symbol on top.
std::unique_ptr<Surface16> LampPicture(bool green) {
    Canvas c(PackLayout::Lamp.width, PackLayout::Lamp.height);
    cairo_t* cr = c.Cr();
    const Rgb base = green ? Hex(0x3DDC84) : Hex(0xFF4A3D);
    // The inner and outer circles share the centre (8, 8); the glow runs from radius 0 to 8.
    cairo_pattern_t* glow = cairo_pattern_create_radial(8, 8, 0, 8, 8, 8);
    // The stops give white at the centre, the base colour at 35 % of the radius, 70 % of the base
    // at 80 %, and a fully transparent base colour at the edge.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, base.r, base.g, base.b, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.8, base.r * 0.7, base.g * 0.7, base.b * 0.7, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1, base.r, base.g, base.b, 0);
    // The full circle is filled with the gradient; afterwards the pattern is destroyed because
    // cairo_set_source keeps its own reference.
    cairo_arc(cr, 8, 8, 8, 0, 2 * Pi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Shape as well as colour: red shows a bar (wait), green an upward arrow (throw).
    SetColour(cr, Night, 0.75);
    // The green symbol is a triangle with its tip at y 3.5 and base at y 9, standing on a stem 2.4
    // wide reaching to y 12.5. The red symbol is a bar 9 wide and 2.4 high across the middle.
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
    // The rectangle is inset by half a pixel so that its edges fall on pixel centres.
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

namespace {

// The card behind the one-device sheet: fill_preserve keeps the rounded path, so the same outline
// is then stroked in ink.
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
    // The half-pixel inset makes the 1-pixel outline fall on whole pixels.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    SetColour(cr, Ink, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Slots are laid 12 wide from the right edge leftwards, at y + 8.5. For a 36-wide tenth frame
    // at x = 99 with 2 slots, they start at 122.5 and 110.5. All slot squares collect in one path
    // and are stroked once, more faintly, at 0.45.
    for (int s = 1; s <= slots; ++s) {
        const double sx = x + w - 12 * s - 0.5;
        cairo_rectangle(cr, sx, y + 8.5, 12, 12);
    }
    SetColour(cr, Ink, 0.45);
    cairo_stroke(cr);
}

// The frame number in 7-point bold, left-aligned at (x, y).
void FrameNumber(cairo_t* cr, const Faces& faces, double x, double y, int n) {
    const std::string text = std::to_string(n);
    SetColour(cr, Ink, 0.7);
    Text(cr, faces.bold, 7, x, y, text.c_str(), Align::Left);
}

} // namespace

// The one-device sheet at (52, 3): frames 1-5 on the top row, 6-10 below, 24 pixels apart; the
// tenth frame's box is wider for its bonus balls.
std::unique_ptr<Surface16> ScoreSheet(const Faces& faces) {
    const Size s = PackLayout::ScoreSheet;
    Canvas c(s.width, s.height);
    cairo_t* cr = c.Cr();
    SheetPaper(cr, s.width, s.height);
    for (int i = 0; i < 10; ++i) {
        // Frame i goes to column i % 5 and row i / 5. For example, i = 7 is column 2, row 1, which
        // gives x = 3 + 48 = 51 and y = 33.
        const double x = 3 + 24 * (i % 5), y = 33 * (i / 5);
        const double w = i == 9 ? 36 : 24;
        // Each box starts 1 below its row and is 32 high. The tenth frame (i = 9) gets two ball
        // slots; the others get one.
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
    // The board is a dark rounded card with an amber rim, filled and outlined from the same path.
    RoundedRect(cr, 0.5, 0.5, s.width - 1, s.height - 1, 4);
    SetColour(cr, Ink);
    cairo_fill_preserve(cr);
    SetColour(cr, Amber);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColour(cr, Paper);
    // The player numbers sit at y 31 and y 55, 24 apart, the same spacing as the bar's player
    // rows.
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
        // Player p's row starts at top 12 + 24 p, so the rows are at 12 and 36. Each box is 24
        // high (23 plus the half-pixel inset), and the frame numbers go above the first row.
        const double top = 24 * p + 12;
        for (int i = 0; i < 10; ++i) {
            const double w = i == 9 ? 36 : 24;
            cairo_rectangle(cr, 24 * i + 0.5, top + 0.5, w - 1, 23);
            SetColour(cr, Ink, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // A short vertical line from the box top to its middle marks off the ball slot to the
            // right of x + 12. The tenth frame gets a second line at x + 24, giving it two slots.
            cairo_move_to(cr, 24 * i + 12.5, top + 1);
            cairo_line_to(cr, 24 * i + 12.5, top + 12);
            if (i == 9) {
                cairo_move_to(cr, 24 * i + 24.5, top + 1);
                cairo_line_to(cr, 24 * i + 24.5, top + 12);
            }
            // This continues from the last vertical line along row top + 12 to the box's right
            // edge. The move below draws the full lower edge of the slots half a pixel lower.
            cairo_line_to(cr, 24 * i + w - 0.5, top + 12);
            cairo_move_to(cr, 24 * i + 12.5, top + 12.5);
            cairo_line_to(cr, 24 * i + w - 0.5, top + 12.5);
            SetColour(cr, Ink, 0.35);
            cairo_stroke(cr);
        }
    }
    // The numbers are drawn at y 9, just above the first row at 12, left-aligned 2 in from each
    // box.
    for (int i = 0; i < 10; ++i)
        FrameNumber(cr, faces, 24 * i + 2, 9, i + 1);
    return c.ToSurface(false);
}

// The score glyphs, drawn as pixel shapes so they stay crisp at 7 x 9: digits 0-9 (7 wide),
// then strike, spare and gutter marks (9 x 9).
std::unique_ptr<Surface16> ScoreLetters() {
    // Each digit is a 5 x 7 pattern; '#' marks an ink pixel.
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
    // Each mark is a 9 x 9 pattern; '#' marks a pixel.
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
    // Every pixel starts with the ink colour and plane value 0. set then writes a colour and plane
    // value 255, so only the pattern pixels get a non-zero plane value.
    std::fill(out->Pixels(), out->Pixels() + s.width * s.height,
              Surface16::PackChannels(0x1F, 0x2A, 0x44));
    std::fill(out->Plane(), out->Plane() + s.width * s.height, uint8_t{0});
    // Writes pixel (x, y) in row-major order, with no bounds check, so every pattern must fit
    // inside the layout size.
    auto set = [&](int32_t x, int32_t y, uint16_t colour) {
        out->Pixels()[static_cast<size_t>(y) * s.width + x] = colour;
        out->Plane()[static_cast<size_t>(y) * s.width + x] = 255;
    };
    const uint16_t ink = Surface16::PackChannels(0x1F, 0x2A, 0x44);
    const uint16_t red = Surface16::PackChannels(0xC8, 0x41, 0x3B);
    // Digit d goes in a 7-wide cell starting at 7 d, offset by 1 across and 1 down. Digit 3, for
    // example, spans x 22 to 26 and y 1 to 7.
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (Digits[d][y][x] == '#')
                    set(7 * d + 1 + x, y + 1, ink);
    // The marks follow the ten digit cells at x 70, 79 and 88, each 9 wide and using the full
    // height. The first mark is drawn red, the others in ink.
    for (int m = 0; m < 3; ++m)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Marks[m][y][x] == '#')
                    set(70 + 9 * m + x, y, m == 0 ? red : ink);
    return out;
}

namespace {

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

// One entry per message animation, in the same order as the animation list; AnimationStrip reads
// both lists with one index.
struct Banner {
    const char* text;
    const char* subtitle;
    Rgb colour;
    Motion motion;
    int extra; // 0 none, 1 rolling ball, 2 flying pins, 3 stars, 4 three crosses
};

// Sixteen entries; the index given to AnimationStrip must also be valid for this array.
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

// Draws one frame at time t, from 0 to 1, in a w x h box at the origin. The sign background and
// the chasing bulbs come first, then the motion's offset and scale, then the extras, then the
// words.
void DrawBannerFrame(cairo_t* cr, const Faces& faces, const Banner& b, double t, double w,
                     double h) {
    // Background: a dark lit sign with a rim.
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 5);
    // The light gradient runs from radius 4 at the centre to 0.6 w: a quarter of the banner colour
    // mixed into Night in the middle, plain Night at the edge.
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
    // Each bulb walks the rectangle inset by 4, clockwise from the top left, by perimeter share i
    // / 22. With w = 200 and h = 60, the perimeter is 2 x 192 + 2 x 52 = 488. Bulb 11 lies 244
    // along it, which is past the top (192) and the right side (52), so it sits at the bottom
    // right corner.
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
        // Every third bulb is lit. The lit set moves one bulb on each time t * 24 passes a whole
        // number, which makes the lights chase.
        const bool on = (i + static_cast<int>(t * 24)) % 3 == 0;
        cairo_arc(cr, x, y, 1.3, 0, 2 * Pi);
        SetColour(cr, on ? Paper : b.colour, on ? 1.0 : 0.35);
        cairo_fill(cr);
    }

    // Fade in over the first 10 %, out over the last 12 %.
    const double fade = std::min({1.0, t / 0.1, (1 - t) / 0.12});
    // The entrance progress: it eases from 0 to 1 over the first 35 % of the animation and holds
    // at 1 after that.
    const double in = Ease(t / 0.35);
    // With a subtitle, the title moves up 5 to leave room below. Alpha follows the fade, which is
    // 0.5 at t = 0.05 and again at t = 0.94.
    double cx = w / 2, cy = b.subtitle ? h / 2 - 5 : h / 2, scale = 1, alpha = fade;
    switch (b.motion) {
    case Motion::SlideLeft:
        // The text starts one banner width to the right of centre and slides in. SlideRight
        // mirrors this from the left.
        cx = w / 2 + (1 - in) * w;
        break;
    case Motion::SlideRight:
        cx = w / 2 - (1 - in) * w;
        break;
    case Motion::Zoom:
        // Scale grows from 0.2 to 1 with a small wobble of up to 6 % that rises with the entrance.
        scale = 0.2 + 0.8 * in + 0.06 * std::sin(t * 6 * Pi) * in;
        break;
    case Motion::Bounce:
        // The text hops up by up to 10 pixels, three hops in all, each lower as t rises.
        cy -= std::abs(std::sin(t * 3 * Pi)) * 10 * (1 - t);
        break;
    case Motion::Shake:
        // A 4-pixel sideways shake that dies out as the entrance completes at t = 0.35.
        cx += std::sin(t * 26 * Pi) * 4 * (1 - in);
        break;
    case Motion::Pop:
        // Scale overshoots to 1.2 by t = 0.25, then settles to 1.0 by t = 0.45; both branches give
        // 1.2 at t = 0.25.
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
        // Twelve wedges, each Pi/14 wide and spaced Pi/6 apart, with radius w so that they reach
        // the clip. The whole set turns a quarter turn over the animation.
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
    // A pale flash covers the first quarter of each eighth of the animation, for example t from 0
    // to 0.03125 and from 0.125 to 0.15625. It stops at t = 0.6.
    if (b.motion == Motion::Flash && std::fmod(t * 8, 1.0) < 0.25 && t < 0.6) {
        RoundedRect(cr, 2, 2, w - 4, h - 4, 4);
        SetColour(cr, Paper, 0.25);
        cairo_fill(cr);
    }
    // Extras behind the text.
    if (b.extra == 1) { // a ball rolling along the gutter
        // The ball rolls from 10 left of the banner to 10 right of it, so it enters and leaves out
        // of view.
        const double x = -10 + (w + 20) * t;
        cairo_arc(cr, x, h - 11, 5, 0, 2 * Pi);
        SetColour(cr, Hex(0x6A4FD0));
        cairo_fill(cr);
    } else if (b.extra == 2) { // pins flying out from the middle
        for (int p = 0; p < 6; ++p) {
            const double a = p * Pi / 3 + 0.4;
            // Six pins spread 60 degrees apart from the middle, 8 to 78 pixels out. The vertical
            // spread is halved, and the distance is full from about t = 0.71, where t * 1.4
            // reaches 1.
            const double d = 8 + 70 * Ease(t * 1.4);
            cairo_save(cr);
            cairo_translate(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d * 0.5 + 6);
            cairo_rotate(cr, a + t * 8);
            cairo_scale(cr, 0.6, 0.6);
            DrawPin(cr, 11, 33);
            cairo_restore(cr);
        }
    } else if (b.extra == 3) { // twinkling stars
        // The fixed seed gives the nine stars the same places in every frame; only their size
        // twinkles.
        Random stars(77);
        for (int i = 0; i < 9; ++i) {
            const double x = 8 + stars.Unit() * (w - 16), y = 8 + stars.Unit() * (h - 16);
            const double phase = stars.Unit();
            // Each star's arm length follows a sine of t with its own phase, so the stars peak at
            // different times.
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
            // The crosses appear at t = 0.15, 0.30 and 0.45, 24 apart around the centre, near the
            // bottom at h - 13.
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
    // Title size is 17 for texts longer than 8 characters, 22 otherwise. For example, "HIGH
    // SCORE!" has 11 characters and gets 17, while "STRIKE!" gets 22.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    SetColour(cr, Night, 0.8 * alpha);
    // A dark copy offset by 1.5 goes under the title as a shadow. The title itself is mixed a
    // quarter toward Paper, unless its colour already is Paper.
    CentredText(cr, faces.bold, size, 1.5, 1.5, b.text);
    SetColour(cr, b.colour == Paper ? Paper : Mix(b.colour, Paper, 0.25), alpha);
    CentredText(cr, faces.bold, size, 0, 0, b.text);
    cairo_restore(cr);
    // Subtitles fade in from t = 0.3 to t = 0.5. With extra 4 the subtitle goes to the top at y 10
    // instead of below the title, which leaves the bottom to the crosses.
    if (b.subtitle && b.extra != 4) {
        SetColour(cr, Paper, alpha * Ease((t - 0.3) / 0.2));
        CentredText(cr, faces.sans, 10, w / 2, h / 2 + 16, b.subtitle);
    } else if (b.subtitle) {
        SetColour(cr, Paper, alpha * Ease((t - 0.3) / 0.2));
        CentredText(cr, faces.sans, 9, w / 2, 10, b.subtitle);
    }
}

} // namespace

// Builds animation index's strip: one banner frame per band, stacked top to bottom, each one frame
// high.
std::unique_ptr<Surface16> AnimationStrip(size_t index, const Faces& faces) {
    const Animation& a = Animations[index];
    const Size f = PackLayout::AnimationFrame;
    Canvas c(f.width, f.height * a.frames);
    cairo_t* cr = c.Cr();
    // Each band is clipped and shifted to the origin, so a frame cannot draw into its neighbours.
    // It is filled with Night before the banner is drawn.
    for (int32_t k = 0; k < a.frames; ++k) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, f.height * k, f.width, f.height);
        cairo_clip(cr);
        cairo_translate(cr, 0, f.height * k);
        cairo_rectangle(cr, 0, 0, f.width, f.height);
        SetColour(cr, Night);
        cairo_fill(cr);
        // Each frame samples the middle of its time slice: with 8 frames, t runs from 0.0625 to
        // 0.9375. t is therefore never 0 or 1, and the fade never reaches zero.
        DrawBannerFrame(cr, faces, Banners[index], (k + 0.5) / a.frames, f.width, f.height);
        cairo_restore(cr);
    }
    return c.ToSurface(false);
}

} // namespace TolvarinArt
