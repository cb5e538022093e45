#pragma once

#include <cstdint>

namespace Graphics {

// A rectangle in pixels: x, y, width, height.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool Contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }

    // Cuts this rectangle to its overlap with (ox, oy, ow, oh). Touching edges are no overlap:
    // then all four fields become 0. Returns whether anything is left.
    bool Intersect(int32_t ox, int32_t oy, int32_t ow, int32_t oh) {
        if (x < ox + ow && ox < x + width && y < oy + oh && oy < y + height) {
            int32_t left = x > ox ? x : ox;
            int32_t top = y > oy ? y : oy;
            int32_t right = (x + width) < (ox + ow) ? (x + width) : (ox + ow);
            int32_t bottom = (y + height) < (oy + oh) ? (y + height) : (oy + oh);
            *this = {left, top, right - left, bottom - top};
            return true;
        }
        *this = {};
        return false;
    }
    bool Intersect(const Rect& other) {
        return Intersect(other.x, other.y, other.width, other.height);
    }

    bool operator==(const Rect&) const = default;
};

} // namespace Graphics
