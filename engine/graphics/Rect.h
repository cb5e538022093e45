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
        return px >= x && py >= y && px < int64_t{x} + width && py < int64_t{y} + height;
    }

    // Cuts this rectangle to its overlap with (ox, oy, ow, oh). Touching edges are no overlap:
    // then all four fields become 0. Returns whether anything is left. The edges are summed in
    // 64 bits: callers pass "everything from here on" clips whose right edge is past INT32_MAX.
    bool Intersect(int32_t ox, int32_t oy, int32_t ow, int32_t oh) {
        const int64_t thisRight = int64_t{x} + width;
        const int64_t thisBottom = int64_t{y} + height;
        const int64_t otherRight = int64_t{ox} + ow;
        const int64_t otherBottom = int64_t{oy} + oh;
        if (x < otherRight && ox < thisRight && y < otherBottom && oy < thisBottom) {
            const int32_t left = x > ox ? x : ox;
            const int32_t top = y > oy ? y : oy;
            const int64_t right = thisRight < otherRight ? thisRight : otherRight;
            const int64_t bottom = thisBottom < otherBottom ? thisBottom : otherBottom;
            *this = {left, top, static_cast<int32_t>(right - left),
                     static_cast<int32_t>(bottom - top)};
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
