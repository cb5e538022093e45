#include "platform/Screen.h"

#include <cassert>
#include <cstddef>

namespace Platform {

void Screen::KeepFrame() {
    const int32_t w = Width();
    const int32_t h = Height();
    const uint16_t* origin = Origin();
    ++presentCount;
    if (origin == nullptr || w <= 0 || h <= 0) {
        lastFrame.clear();
        return;
    }
    lastFrame.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const ptrdiff_t stepX = PitchX() / 2;
    const ptrdiff_t stepY = PitchY() / 2;
    uint16_t* out = lastFrame.data();
    for (int32_t y = 0; y < h; ++y) {
        const uint16_t* row = origin + stepY * y;
        for (int32_t x = 0; x < w; ++x)
            *out++ = row[stepX * x];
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
    buffer.assign(static_cast<size_t>(high - low + 1), 0);
    originIndex = static_cast<size_t>(-low);
}

uint16_t MemoryScreen::PixelAt(int32_t x, int32_t y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height && !buffer.empty());
    const ptrdiff_t index = static_cast<ptrdiff_t>(originIndex) +
                            (pitchX / 2) * static_cast<ptrdiff_t>(x) +
                            (pitchY / 2) * static_cast<ptrdiff_t>(y);
    return buffer[static_cast<size_t>(index)];
}

} // namespace Platform
