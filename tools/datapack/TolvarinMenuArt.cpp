// The bowling pack's menu pictures and the on-screen keyboard.
#include "tools/datapack/TolvarinArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TolvarinArt {
namespace {

// Menus

} // namespace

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

namespace {

void PanelPath(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 1, 1, w - 2, h - 2, 8);
}

} // namespace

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
    const Rgb bottom = lit ? Ink : Hex(0x161D30);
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

namespace {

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

} // namespace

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

} // namespace TolvarinArt
