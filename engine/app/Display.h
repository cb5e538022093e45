#pragma once

#include "engine/graphics/Rect.h"

#include <cstdint>
#include <vector>

namespace Platform {
class Window;
}

// A display driver: owns the RGB565 back buffer the frames are composed in and copies it to the
// screen once per frame. The window handle of the drivers is the platform window, whose screen
// stands in for the device's frame buffer.
class Display {
public:
    virtual ~Display() = default;
    [[nodiscard]] virtual bool Init(Platform::Window* window) = 0;
    virtual void Close() = 0;
    // The back buffer, GetWidth × GetHeight pixels row-major; the arguments are not used.
    [[nodiscard]] virtual uint16_t* GetBuffer(int32_t x, int32_t y) = 0;
    virtual void Lock() {}
    virtual void Unlock() {}
    virtual void Present() = 0;
    // Shows only these rectangles of the back buffer (screen coordinates, inside the screen);
    // the screen keeps the rest of what it showed. An empty list shows nothing at all. A driver
    // that cannot show part of a frame shows all of it.
    virtual void PresentRects(const std::vector<Graphics::Rect>& rects) {
        if (!rects.empty())
            Present();
    }
    virtual void SetOrientation(int32_t) {}
    [[nodiscard]] virtual int32_t GetWidth() const = 0;
    [[nodiscard]] virtual int32_t GetHeight() const = 0;
};
