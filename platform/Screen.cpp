/*
 * Keeps a copy of what the screen last showed. KeepFrame copies the whole picture into lastFrame;
 * KeepRects clips the given rectangles to the screen and copies only them, falling back to a full
 * copy whenever lastFrame does not match the current size. Both count presents and copied pixels.
 * CopyRect walks the screen through its byte pitches halved to 16-bit steps, which may be
 * negative, and MemoryScreen sizes and offsets its buffer so every such step stays inside it.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace Platform {

void Screen::KeepFrame() {
    const int32_t w = Width();
    const int32_t h = Height();
    const uint16_t* origin = Origin();
    // A present is counted even when there is no picture to copy.
    ++presentCount;
    if (origin == nullptr || w <= 0 || h <= 0) {
        // With no picture lastFrame is emptied, so the next KeepRects sees a size mismatch and
        // copies the whole frame.
        lastFrame.clear();
        return;
    }
    presentedPixels += int64_t{w} * h;
    lastFrame.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    CopyRect({0, 0, w, h});
}

bool Screen::KeepRects(std::vector<ScreenRect>& rects) {
    const int32_t w = Width();
    const int32_t h = Height();
    std::vector<ScreenRect> inside;
    inside.reserve(rects.size());
    for (const ScreenRect& r : rects) {
        // 64-bit sums keep x plus width from overflowing; on a 64 x 64 screen the rectangle {-5,
        // 10, 20, 4} clips to {0, 10, 15, 4}.
        const int64_t left = std::max<int64_t>(r.x, 0);
        const int64_t top = std::max<int64_t>(r.y, 0);
        const int64_t right = std::min<int64_t>(int64_t{r.x} + r.width, w);
        const int64_t bottom = std::min<int64_t>(int64_t{r.y} + r.height, h);
        if (left < right && top < bottom)
            inside.push_back({static_cast<int32_t>(left), static_cast<int32_t>(top),
                              static_cast<int32_t>(right - left),
                              static_cast<int32_t>(bottom - top)});
    }
    // The caller's list is replaced by the clipped rectangles, so it ends up holding exactly what
    // was copied.
    rects = std::move(inside);
    if (rects.empty())
        return false;
    if (Origin() == nullptr ||
        lastFrame.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        KeepFrame();
        // After a full copy the list becomes the whole screen; the result is false only when no
        // picture could be kept.
        rects.assign(1, ScreenRect{0, 0, w, h});
        return !lastFrame.empty();
    }
    ++presentCount;
    for (const ScreenRect& r : rects) {
        presentedPixels += int64_t{r.width} * r.height;
        CopyRect(r);
    }
    return true;
}

void Screen::CopyRect(const ScreenRect& rect) {
    const uint16_t* origin = Origin();
    // Pitches are in bytes and pixels are 16 bits, so each is halved into an element step; a
    // negative step walks backwards from the origin.
    const ptrdiff_t stepX = PitchX() / 2;
    const ptrdiff_t stepY = PitchY() / 2;
    const int32_t w = Width();
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        const uint16_t* row = origin + stepY * y + stepX * rect.x;
        uint16_t* out = lastFrame.data() + static_cast<size_t>(y) * static_cast<size_t>(w) +
                        static_cast<size_t>(rect.x);
        // A step of one means the row is contiguous and copies in one call.
        if (stepX == 1) {
            std::copy_n(row, rect.width, out);
        } else {
            for (int32_t x = 0; x < rect.width; ++x)
                out[x] = row[stepX * x];
        }
    }
}

MemoryScreen::MemoryScreen(int32_t width, int32_t height)
    : MemoryScreen(width, height, 2, 2 * width) {}

MemoryScreen::MemoryScreen(int32_t w, int32_t h, int32_t px, int32_t py)
    : width(w), height(h), pitchX(px), pitchY(py) {
    assert(w > 0 && h > 0 && px % 2 == 0 && py % 2 == 0);
    const ptrdiff_t stepX = px / 2;
    const ptrdiff_t stepY = py / 2;
    // The lowest and highest element any pixel uses, relative to the origin.
    const ptrdiff_t lowX = stepX < 0 ? stepX * (w - 1) : 0;
    const ptrdiff_t lowY = stepY < 0 ? stepY * (h - 1) : 0;
    const ptrdiff_t highX = stepX > 0 ? stepX * (w - 1) : 0;
    const ptrdiff_t highY = stepY > 0 ? stepY * (h - 1) : 0;
    const ptrdiff_t low = lowX + lowY;
    const ptrdiff_t high = highX + highY;
    // For w = 4, h = 3, px = -2 and py = 8: low is -3 and high is 8, so the buffer holds 12
    // elements and the origin sits at index 3; pixel (3, 0) uses index 0 and pixel (0, 2) uses
    // index 11.
    buffer.assign(static_cast<size_t>(high - low + 1), 0);
    originIndex = static_cast<size_t>(-low);
}

uint16_t MemoryScreen::PixelAt(int32_t x, int32_t y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height && !buffer.empty());
    // Same addressing as CopyRect, counted from originIndex, so negative steps land below the
    // origin but still inside the buffer.
    const ptrdiff_t index = static_cast<ptrdiff_t>(originIndex) +
                            (pitchX / 2) * static_cast<ptrdiff_t>(x) +
                            (pitchY / 2) * static_cast<ptrdiff_t>(y);
    return buffer[static_cast<size_t>(index)];
}

} // namespace Platform
