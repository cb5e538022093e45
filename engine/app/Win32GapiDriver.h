#pragma once

// Win32GapiDriver: the bowling program's display driver over the screen seam (the name is the
// handheld's, whose graphics API it once wrapped).

#include "engine/app/Display.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The bowling program's driver: copies the back buffer into the screen's frame buffer between a
// begin and an end of drawing, following the pitches the screen reports (which may be negative
// on a rotated panel).
class Win32GapiDriver final : public Display {
public:
    Win32GapiDriver() = default;
    ~Win32GapiDriver() override = default;

    [[nodiscard]] bool Init(Platform::Window* window) override;
    void Close() override;
    [[nodiscard]] uint16_t* GetBuffer(int32_t, int32_t) override { return backBuffer.get(); }
    void Present() override;
    void PresentRects(const std::vector<Graphics::Rect>& rects) override;
    [[nodiscard]] int32_t GetWidth() const override { return static_cast<int32_t>(screenWidth); }
    [[nodiscard]] int32_t GetHeight() const override { return static_cast<int32_t>(screenHeight); }

    [[nodiscard]] int32_t PitchX() const { return pitchX; }
    [[nodiscard]] int32_t PitchY() const { return pitchY; }

private:
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    int32_t pitchX = 0;
    int32_t pitchY = 0;
    std::unique_ptr<uint16_t[]> backBuffer;
    // Null before Init and after a failed one.
    Platform::Window* window = nullptr;
};
