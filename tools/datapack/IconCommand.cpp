// `datapack icons PROGRAM OUT_DIR --id APP_ID`: the program's desktop icon in the hicolor theme
// layout, as PNG at every size desktops ask for and as SVG, drawn with the same Cairo art and
// palette as the program's pack.
#include "tools/common/CommandLine.h"
#include "tools/datapack/CairoCanvas.h"
#include "tools/datapack/CogitarnArt.h"
#include "tools/datapack/TolvarinArt.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Tool::Args;

// The sizes of the hicolor theme's fixed-size folders that desktops and software centres use.
constexpr std::array<int, 8> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
// The icons are drawn on a 256-unit square and scaled to each size.
constexpr double Units = 256.0;

// Draws the tile behind each icon: a rounded square inset 8 units with corner radius 40, filled
// and then outlined in INK. `cairo_fill_preserve` keeps the path so the same outline can be
// stroked. The 8-unit stroke is centred on the path, so 4 units fall outside it and still land
// inside the 256-unit canvas.
void Tile(cairo_t* cr, uint32_t fill) {
    CairoArt::RoundedRect(cr, 8, 8, Units - 16, Units - 16, 40);
    CairoArt::SetColour(cr, fill);
    cairo_fill_preserve(cr);
    CairoArt::SetColour(cr, CogitarnArt::INK);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// A 3 x 3 board whose cells, coloured in the puzzle screens' colours, make up a pentomino.
void DrawCogitarn(cairo_t* cr) {
    Tile(cr, CogitarnArt::PAPER);
    // The grid spans 3 × 60 = 180 units from 38, ending at 218, so it sits centred on the 256-unit
    // square with 38 units on each side.
    constexpr double Cell = 60, Left = 38;
    // The cells are in row-major order: entry i lands in column i % 3 and row i / 3, so index 4 is
    // the centre cell.
    constexpr std::array<uint32_t, 9> Cells = {
        CogitarnArt::TEAL,  CogitarnArt::TEAL, CogitarnArt::PAPER,
        CogitarnArt::AMBER, CogitarnArt::TEAL, CogitarnArt::PAPER,
        CogitarnArt::PAPER, CogitarnArt::TEAL, CogitarnArt::RED,
    };
    for (size_t i = 0; i < Cells.size(); ++i) {
        const double x = Left + Cell * static_cast<double>(i % 3);
        const double y = Left + Cell * static_cast<double>(i / 3);
        // Each cell is inset by 4 units on every side, leaving an 8-unit gutter that the grid
        // lines drawn afterwards cover.
        CairoArt::RoundedRect(cr, x + 4, y + 4, Cell - 8, Cell - 8, 8);
        CairoArt::SetColour(cr, Cells[i]);
        cairo_fill(cr);
    }
    // The outer rectangle and the four inner lines all build up one path, and the single stroke at
    // the end draws them on top of the filled cells.
    CairoArt::SetColour(cr, CogitarnArt::INK);
    cairo_set_line_width(cr, 6);
    cairo_rectangle(cr, Left, Left, Cell * 3, Cell * 3);
    for (int k = 1; k < 3; ++k) {
        cairo_move_to(cr, Left + Cell * k, Left);
        cairo_line_to(cr, Left + Cell * k, Left + Cell * 3);
        cairo_move_to(cr, Left, Left + Cell * k);
        cairo_line_to(cr, Left + Cell * 3, Left + Cell * k);
    }
    cairo_stroke(cr);
}

// A pin of the lane in front of a ball with its finger holes.
void DrawTolvarin(cairo_t* cr) {
    Tile(cr, CogitarnArt::TEAL);
    // With its centre at (160, 160) and radius 62, the ball reaches 222 units, inside the tile's
    // border.
    const double ballX = 160, ballY = 160, ballR = 62;
    cairo_arc(cr, ballX, ballY, ballR, 0, 2 * M_PI);
    // The gradient runs from a small circle offset up and to the left out to the full ball, which
    // gives a lit highlight fading to a dark rim. The pattern is destroyed once the fill has used
    // it.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(ballX - 20, ballY - 24, 6, ballX, ballY, ballR);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.35, 0.42, 0.60);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.12, 0.16, 0.27);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    CairoArt::SetColour(cr, 0xFF0B1020);
    // Each triple is a hole's offset from the ball's centre and its radius. Each hole is filled on
    // its own so the three circles never join in one path.
    for (const auto [dx, dy, r] : {std::array{-14.0, -30.0, 8.0}, std::array{8.0, -32.0, 8.0},
                                   std::array{-2.0, -8.0, 9.0}}) {
        cairo_arc(cr, ballX + dx, ballY + dy, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The save and restore confine the translation and the 5.6 scale to the pin, so the caller's
    // size scale from `Draw` comes back intact afterwards.
    cairo_save(cr);
    cairo_translate(cr, 92, 226);
    cairo_scale(cr, 5.6, 5.6);
    TolvarinArt::DrawStandingPin(cr, 11, 33);
    cairo_restore(cr);
}

// Maps the 256-unit art onto a size × size target. For example, size 16 scales by 16 / 256 =
// 0.0625. Returns false for an unknown program, or when Cairo recorded an error while drawing.
bool Draw(const std::string& program, cairo_t* cr, double size) {
    cairo_scale(cr, size / Units, size / Units);
    if (program == "cogitarn")
        DrawCogitarn(cr);
    else if (program == "tolvarin")
        DrawTolvarin(cr);
    else
        return false;
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

// The context is destroyed before the PNG is written. The short-circuit skips writing when drawing
// failed, and the surface is destroyed on every path.
bool WritePng(const std::string& program, int size, const fs::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    bool ok = Draw(program, cr, size);
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// The SVG surface is 256 units square, so `Draw` scales by 1.
bool WriteSvg(const std::string& program, const fs::path& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), Units, Units);
    // Icon themes measure in pixels, not in Cairo's default points.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    bool ok = Draw(program, cr, Units);
    cairo_destroy(cr);
    // `cairo_surface_finish` completes the document on disk, so only the surface status checked
    // after it reflects write errors.
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// The program name is checked before any folder is created. Each PNG goes to
// OUT_DIR/hicolor/SIZExSIZE/apps/APP_ID.png, for example hicolor/48x48/apps/APP_ID.png.
int RunIcons(Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {"--id"});
    std::string id;
    if (pos.size() != 2 || !Tool::Option(args, "--id", id) || id.empty())
        return Tool::Fail("icons needs PROGRAM OUT_DIR --id APP_ID");
    const std::string& program = pos[0];
    if (program != "cogitarn" && program != "tolvarin")
        return Tool::Fail("icons: no icon for " + program + " (cogitarn or tolvarin)");
    const fs::path out = fs::path(pos[1]) / "hicolor";
    // `ec` is reused for every call: `create_directories` clears it on success, so a set value
    // always comes from the latest call.
    std::error_code ec;
    for (const int size : IconSizes) {
        const fs::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder, ec);
        // The command stops at the first size that fails. PNGs already written for smaller sizes
        // are left in place.
        if (ec || !WritePng(program, size, folder / (id + ".png")))
            return Tool::Fail("cannot write the " + std::to_string(size) + " px icon in " +
                              folder.string());
    }
    const fs::path scalable = out / "scalable" / "apps";
    fs::create_directories(scalable, ec);
    if (ec || !WriteSvg(program, scalable / (id + ".svg")))
        return Tool::Fail("cannot write the SVG icon in " + scalable.string());
    return 0;
}

const Tool::Command iconsCommand{"icons", "PROGRAM OUT_DIR --id APP_ID",
                                 "draw the program's desktop icon (hicolor PNGs 16-256 px, SVG)",
                                 RunIcons};

} // namespace
