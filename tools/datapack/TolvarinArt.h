#pragma once

#include "engine/graphics/Surface16.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The bowling program's pictures, drawn with Cairo from code: menus, lanes in the lane's own
// perspective, ball and pin sprites, score sheets, keyboard and the message animations.
namespace TolvarinArt {

// One message animation of the lamp: file, play time and frame count. The frames have the size
// of the score sheet and are stacked vertically.
struct Animation {
    const char* file;
    int32_t milliseconds;
    int32_t frames;
};
inline constexpr std::array<Animation, 16> Animations = {{
    {"Anim/miss1.mgf", 2000, 39},
    {"Anim/miss2.mgf", 4000, 51},
    {"Anim/miss3.mgf", 2500, 36},
    {"Anim/miss4.mgf", 3000, 45},
    {"Anim/spare1.mgf", 3000, 51},
    {"Anim/spare2.mgf", 3000, 38},
    {"Anim/spare3.mgf", 3000, 46},
    {"Anim/spare4.mgf", 2500, 44},
    {"Anim/strike1.mgf", 3000, 51},
    {"Anim/strike2.mgf", 2500, 46},
    {"Anim/strike3.mgf", 3500, 45},
    {"Anim/2xstrike1.mgf", 3000, 51},
    {"Anim/2xstrike2.mgf", 3500, 49},
    {"Anim/3xstrike.mgf", 3000, 61},
    {"Anim/highscore.mgf", 3000, 40},
    {"Anim/gameover.mgf", 1500, 26},
}};

struct Picture {
    std::string path; // inside the pack, '/' separated
    std::unique_ptr<Graphics::Surface16> surface;
};

// A standing pin as the lane shows it, its base centre at the origin, pointing up (-y), height h
// and width w (the program's icon is drawn from it).
void DrawStandingPin(cairo_t* cr, double w, double h);

// Draws every picture of the pack. fontDir holds the DejaVu TrueType files (the texts inside
// the pictures are set with them). False with a message in error.
[[nodiscard]] bool DrawAll(const std::string& fontDir, std::vector<Picture>& out,
                           std::string& error);

} // namespace TolvarinArt
