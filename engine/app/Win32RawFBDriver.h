#pragma once

// Win32RawFBDriver: the puzzle program's display driver over the screen seam (the name is the
// handheld's, whose raw frame buffer it once wrote).

#include "engine/app/Display.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {
class Screen;
}

// The raw frame-buffer description a screen reports: format, bits per pixel, the first pixel and
// the strides, and the physical size.
struct RawFrameBufferInfo {
    uint16_t format = 0;
    uint16_t bitsPerPixel = 0;
    uint16_t* framePointer = nullptr;
    int32_t strideX = 0;
    int32_t strideY = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

// Asks a screen for its raw frame buffer; negative when it has none.
[[nodiscard]] int32_t QueryRawFrameBuffer(Platform::Screen& screen, RawFrameBufferInfo& info);

// The puzzle program's driver: writes the back buffer straight into the screen's frame buffer,
// rotated as the orientation asks, then has the screen show it.
class Win32RawFBDriver final : public Display {
public:
    Win32RawFBDriver(int32_t width, int32_t height, int32_t orientation);
    ~Win32RawFBDriver() override = default;

    [[nodiscard]] bool Init(Platform::Window* window) override;
    void Close() override;
    [[nodiscard]] uint16_t* GetBuffer(int32_t, int32_t) override { return backBuffer.get(); }
    void Present() override;
    void PresentRects(const std::vector<Graphics::Rect>& rects) override;
    void SetOrientation(int32_t o) override;
    [[nodiscard]] int32_t GetWidth() const override { return width; }
    [[nodiscard]] int32_t GetHeight() const override { return height; }

    [[nodiscard]] int32_t Orientation() const { return orientation; }
    [[nodiscard]] const RawFrameBufferInfo& Info() const { return info; }

private:
    RawFrameBufferInfo info;
    std::unique_ptr<uint16_t[]> backBuffer;
    Platform::Window* window = nullptr;
    int32_t orientation;
    int32_t width;
    int32_t height;
    bool needsInit = true;
};
