#pragma once

#include <cstdint>
#include <limits>

class ImageTable;

namespace Graphics {
class Surface16;
}

// The pictures of ball and pins on the lane, in the perspective of the lane's projection. The
// sprite sheets are the game group's ball, standing-pin and falling-pin pictures of images.
namespace LaneSprites {

// Rows above this one stay empty (the pin setter's bar hides what is raised into it).
inline constexpr int32_t NoClip = std::numeric_limits<int32_t>::min();

// Pin 1-10 standing on its spot, with its floor shadow and its faint reflection, raised by lift
// pixels; the part above row clipTop is cut off (and a raised pin has no shadow).
void DrawStandingPin(const ImageTable& images, Graphics::Surface16& surface, int32_t pin,
                     int32_t lift = 0, int32_t clipTop = NoClip);
// The pins whose flag is set, from pin 10 (back row) to pin 1, so nearer pins cover farther ones.
void DrawStandingPins(const ImageTable& images, Graphics::Surface16& surface,
                      const bool standing[10], int32_t lift = 0, int32_t clipTop = NoClip);
// A falling pin at screen point (sx, sy) (its foot), direction 1-5 and frame 1-7.
void DrawFallingPin(const ImageTable& images, Graphics::Surface16& surface, int32_t sx, int32_t sy,
                    int32_t direction, int32_t frame);
// The ball at lane position (x, y): on the lane with its reflection, in a gutter without, and
// not at all once a gutter ball is past y = 715.
void DrawBall(const ImageTable& images, Graphics::Surface16& surface, float x, float y);

} // namespace LaneSprites
