#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// A rectangle of a screen, in its pixels.
struct ScreenRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Where finished frames go: a frame buffer of packed RGB565 pixels that the display drivers write
// into, and a call that shows what the frame buffer holds. The layout of the frame buffer is
// described by its pitches, which a backend may choose (the test backend uses unusual ones to
// exercise the drivers' pitched copies).
class Screen {
public:
    virtual ~Screen() = default;

    // Physical size in pixels; 0 × 0 until the screen is open.
    [[nodiscard]] virtual int32_t Width() const = 0;
    [[nodiscard]] virtual int32_t Height() const = 0;
    // Bytes between horizontally adjacent pixels and between rows (either may be negative).
    [[nodiscard]] virtual int32_t PitchX() const = 0;
    [[nodiscard]] virtual int32_t PitchY() const = 0;
    // The pixel at (0, 0) of the frame buffer, or null when there is none.
    [[nodiscard]] virtual uint16_t* Origin() = 0;
    // Shows the frame buffer's current contents.
    virtual void Present() = 0;
    // Shows only these rectangles of the frame buffer (cut to the screen); the rest of the screen
    // keeps what it showed. An empty list shows nothing and counts as no present.
    virtual void PresentRects(const std::vector<ScreenRect>& rects) = 0;

    // The last presented frame, row-major and packed (Width × Height), for screenshots and
    // scripted checks. Empty before the first Present.
    [[nodiscard]] const std::vector<uint16_t>& LastFrame() const { return lastFrame; }
    [[nodiscard]] int32_t PresentCount() const { return presentCount; }
    // The pixels shown so far (a whole frame counts every pixel), for the tests and benchmarks
    // that check what a frame cost.
    [[nodiscard]] int64_t PresentedPixels() const { return presentedPixels; }

protected:
    // Copies the frame buffer into lastFrame, following the pitches.
    void KeepFrame();
    // Cuts rects to the screen (dropping empty ones) and copies just them into lastFrame; before
    // the first whole frame there is nothing to patch, so the whole frame is kept instead and
    // rects becomes the whole screen. False when nothing is left to show.
    bool KeepRects(std::vector<ScreenRect>& rects);

private:
    // Copies one rectangle (already inside the screen) of the frame buffer into lastFrame.
    void CopyRect(const ScreenRect& rect);

    std::vector<uint16_t> lastFrame;
    int32_t presentCount = 0;
    int64_t presentedPixels = 0;
};

// A screen in memory with a chosen pixel layout: the headless runs' target and the tests'.
// PitchX and PitchY are multiples of 2 bytes; the origin is placed so that every pixel lies inside
// the one buffer whatever the signs.
class MemoryScreen final : public Screen {
public:
    MemoryScreen(int32_t width, int32_t height);
    MemoryScreen(int32_t width, int32_t height, int32_t pitchX, int32_t pitchY);

    [[nodiscard]] int32_t Width() const override { return width; }
    [[nodiscard]] int32_t Height() const override { return height; }
    [[nodiscard]] int32_t PitchX() const override { return pitchX; }
    [[nodiscard]] int32_t PitchY() const override { return pitchY; }
    [[nodiscard]] uint16_t* Origin() override {
        return buffer.empty() ? nullptr : buffer.data() + originIndex;
    }
    void Present() override { KeepFrame(); }
    void PresentRects(const std::vector<ScreenRect>& rects) override {
        std::vector<ScreenRect> kept = rects;
        (void)KeepRects(kept);
    }

    // The pixel at (x, y) of the frame buffer as it is now (not necessarily presented).
    [[nodiscard]] uint16_t PixelAt(int32_t x, int32_t y) const;
    // Makes the screen report no frame buffer, as a device without one would.
    void Disable() { buffer.clear(); }

private:
    int32_t width;
    int32_t height;
    int32_t pitchX;
    int32_t pitchY;
    std::vector<uint16_t> buffer;
    size_t originIndex = 0;
};

} // namespace Platform
