/*
 * Display driver that writes a 16-bit back buffer straight into the screen's packed frame buffer,
 * in the pixel order an orientation value selects. Init queries the frame buffer once and
 * allocates a back buffer of the physical size. Present copies the whole frame, and PresentRects
 * copies single rectangles only for orientations 0 and 1.
 */
#include "engine/app/Win32RawFBDriver.h"

#include "engine/core/Allocate.h"
#include "platform/Window.h"

#include <algorithm>
#include <utility>

// Returns -1 when the screen has no pixels or an empty size, and 1 otherwise.
int32_t QueryRawFrameBuffer(Platform::Screen& screen, RawFrameBufferInfo& info) {
    uint16_t* origin = screen.Origin();
    if (origin == nullptr || screen.Width() <= 0 || screen.Height() <= 0)
        return -1;
    info.format = 0;
    info.bitsPerPixel = 16;
    info.framePointer = origin;
    info.strideX = screen.PitchX();
    info.strideY = screen.PitchY();
    info.screenWidth = screen.Width();
    info.screenHeight = screen.Height();
    return 1;
}

Win32RawFBDriver::Win32RawFBDriver(int32_t w, int32_t h, int32_t o)
    : orientation(o), width(w), height(h) {}

bool Win32RawFBDriver::Init(Platform::Window* w) {
    // Only the first call does any work: needsInit is cleared before the checks, so every later
    // call returns true at once.
    if (!needsInit)
        return true;
    needsInit = false;
    info = RawFrameBufferInfo{};
    if (w == nullptr || QueryRawFrameBuffer(w->GetScreen(), info) < 0 ||
        info.framePointer == nullptr)
        return false;
    // The copy treats the frame buffer as packed rows of screenWidth pixels, which only a packed
    // screen provides.
    if (info.strideX != 2 || info.strideY != 2 * info.screenWidth)
        return false;
    const size_t count =
        static_cast<size_t>(info.screenWidth) * static_cast<size_t>(info.screenHeight);
    backBuffer = TryAllocate<uint16_t>(count); // starts black
    if (!backBuffer)
        return false;
    window = w;
    Present();
    return true;
}

void Win32RawFBDriver::Close() {
    backBuffer.reset();
}

void Win32RawFBDriver::SetOrientation(int32_t o) {
    if (o == orientation)
        return;
    orientation = o;
    // Orientations 0, 1 and 8 keep width at most height, and 2 and 4 the reverse: 240x320 set to 2
    // reports 320x240.
    if ((o == 0 || o == 1 || o == 8) && width > height)
        std::swap(width, height);
    else if ((o == 2 || o == 4) && width < height)
        std::swap(width, height);
}

void Win32RawFBDriver::PresentRects(const std::vector<Graphics::Rect>& rects) {
    if (rects.empty() || !backBuffer || info.framePointer == nullptr || window == nullptr)
        return;
    // A turned picture lands elsewhere on the screen; those orientations copy the whole frame.
    if (orientation != 0 && orientation != 1) {
        Present();
        return;
    }
    const int32_t w = info.screenWidth;
    const int32_t h = info.screenHeight;
    std::vector<Platform::ScreenRect> shown;
    shown.reserve(rects.size());
    for (Graphics::Rect r : rects) {
        if (!r.Intersect(0, 0, w, h))
            continue;
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            // Packed strides make the offset the same in both buffers: x 10 and y 5 on a 240-wide
            // screen give 1210.
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(r.x);
            std::copy_n(backBuffer.get() + at, r.width, info.framePointer + at);
        }
        shown.push_back({r.x, r.y, r.width, r.height});
    }
    if (!shown.empty())
        window->GetScreen().PresentRects(shown);
}

void Win32RawFBDriver::Present() {
    if (!backBuffer || info.framePointer == nullptr || window == nullptr)
        return;
    const int32_t w = info.screenWidth;
    const int32_t h = info.screenHeight;
    uint16_t* fb = info.framePointer;
    const uint16_t* next = backBuffer.get();
    switch (orientation) {
    case 0:
    case 1:
        std::copy_n(next, static_cast<size_t>(w) * static_cast<size_t>(h), fb);
        break;
    case 2:
        // The back buffer is read in order, and each run of h pixels fills one screen column from
        // the bottom row up.
        for (int32_t c = 0; c < w; ++c)
            for (int32_t r = h - 1; r >= 0; --r)
                fb[c + r * w] = *next++;
        break;
    case 4:
        // Columns run right to left, each filled top to bottom.
        for (int32_t c = w - 1; c >= 0; --c)
            for (int32_t r = 0; r < h; ++r)
                fb[c + r * w] = *next++;
        break;
    case 8:
        // Rows run bottom to top and right to left, turning the picture half round.
        for (int32_t r = h - 1; r >= 0; --r)
            for (int32_t c = w - 1; c >= 0; --c)
                fb[c + r * w] = *next++;
        break;
    default:
        // Any other orientation copies nothing, and the screen is not asked to present.
        return;
    }
    window->GetScreen().Present();
}
