/*
 * Display driver that keeps a 16-bit back buffer of the screen's size and copies it into the
 * screen's frame buffer. Init checks the screen, records its size and byte pitches, allocates the
 * buffer and presents it once. Present copies the whole frame and PresentRects only the given
 * rectangles, and each then asks the screen to show what changed. Both return without effect until
 * Init has succeeded, and after Close.
 */
#include "engine/app/Win32GapiDriver.h"

#include "engine/core/Allocate.h"
#include "platform/Window.h"

#include <algorithm>

bool Win32GapiDriver::Init(Platform::Window* w) {
    window = w;
    Platform::Screen* screen = w != nullptr ? &w->GetScreen() : nullptr;
    if (screen == nullptr || screen->Origin() == nullptr || screen->Width() <= 0 ||
        screen->Height() <= 0) {
        // Cleared so Present and PresentRects do nothing after a rejected screen.
        window = nullptr;
        return false;
    }
    screenWidth = static_cast<uint32_t>(screen->Width());
    screenHeight = static_cast<uint32_t>(screen->Height());
    pitchX = screen->PitchX();
    pitchY = screen->PitchY();
    const size_t count = static_cast<size_t>(screenWidth) * screenHeight;
    // Zeroed, so the Present below shows a black frame.
    backBuffer = TryAllocate<uint16_t>(count); // starts black
    if (!backBuffer)
        return false;
    Present();
    return true;
}

void Win32GapiDriver::Close() {
    backBuffer.reset();
}

void Win32GapiDriver::PresentRects(const std::vector<Graphics::Rect>& rects) {
    if (rects.empty() || !backBuffer || window == nullptr)
        return;
    Platform::Screen& screen = window->GetScreen();
    uint16_t* origin = screen.Origin();
    if (origin == nullptr)
        return;
    // Pitches are in bytes, so halving gives steps in pixels: pitchY 480 gives stepY 240, and a
    // negative pitch walks rows backwards from the origin.
    const ptrdiff_t stepX = pitchX / 2;
    const ptrdiff_t stepY = pitchY / 2;
    const auto w = static_cast<int32_t>(screenWidth);
    const auto h = static_cast<int32_t>(screenHeight);
    std::vector<Platform::ScreenRect> shown;
    shown.reserve(rects.size());
    for (Graphics::Rect r : rects) {
        // Rects that fall outside the screen are skipped and not reported to the screen.
        if (!r.Intersect(0, 0, w, h))
            continue;
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            const uint16_t* in =
                backBuffer.get() + static_cast<size_t>(y) * screenWidth + static_cast<size_t>(r.x);
            uint16_t* out = origin + stepY * y + stepX * r.x;
            if (stepX == 1) {
                std::copy_n(in, r.width, out);
            } else {
                for (int32_t x = 0; x < r.width; ++x, out += stepX)
                    *out = in[x];
            }
        }
        shown.push_back({r.x, r.y, r.width, r.height});
    }
    if (!shown.empty())
        screen.PresentRects(shown);
}

void Win32GapiDriver::Present() {
    if (!backBuffer || window == nullptr)
        return;
    Platform::Screen& screen = window->GetScreen();
    uint16_t* origin = screen.Origin();
    if (origin == nullptr)
        return;
    const size_t w = screenWidth;
    const size_t h = screenHeight;
    const uint16_t* next = backBuffer.get();
    // In the packed layout the frame buffer matches the back buffer, so one copy of all pixels
    // suffices.
    if (pitchX == 2 && pitchY == static_cast<int32_t>(2 * screenWidth)) {
        std::copy_n(next, w * h, origin);
    } else {
        const ptrdiff_t stepX = pitchX / 2;
        const ptrdiff_t stepY = pitchY / 2;
        uint16_t* row = origin;
        for (size_t y = 0; y < h; ++y, row += stepY) {
            uint16_t* out = row;
            for (size_t x = 0; x < w; ++x, out += stepX)
                *out = *next++;
        }
    }
    screen.Present();
}
