#pragma once

#include "platform/Window.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Platform {

struct WindowOptions {
    std::string title;
    int32_t width = 0; // physical screen size of the program, in pixels
    int32_t height = 0;
    int32_t scale = 1; // whole-number magnification on the desktop
    bool fullscreen = false;
    bool topmost = false; // kept above other windows while in full screen
    // Escape reaches the program as key code 27 (it backs out of its screens itself) instead of
    // asking it to close.
    bool escapeIsKey = false;
};

// The desktop window over SDL2. The frame buffer is the program's screen in packed RGB565; each
// Present converts it to 32-bit colour through a lookup table and magnifies it by the whole
// scale itself, because letting SDL scale a 16-bit texture costs several milliseconds a frame.
// Pointer positions come back in screen pixels (divided by the scale).
class SdlWindow final : public Window, private Screen {
public:
    // Opens the window; null with a reason in error when SDL cannot.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;

    [[nodiscard]] Screen& GetScreen() override { return *this; }
    [[nodiscard]] bool PeekMessage(Message& out) override;
    [[nodiscard]] bool WaitMessage(Message& out, const Clock& clock, int64_t deadline) override;
    void Destroy() override;
    void Raise() override;
    void ToggleFullscreen() override;
    // A desktop window really waits, so a program without anything to draw may sleep.
    [[nodiscard]] bool SleepsWhenIdle() const override { return true; }

    // The name of the video driver SDL picked ("x11", "offscreen", "dummy", ...).
    [[nodiscard]] static const char* VideoDriver();
    // The largest whole scale, up to maxScale, at which a window of width × height fits the
    // desktop's usable area; 1 when that cannot be told.
    [[nodiscard]] static int32_t FittingScale(int32_t width, int32_t height, int32_t maxScale);
    // Releases what SDL still holds at the end of the process.
    static void Shutdown();
    // SDL's id of the window (0 once destroyed), for events made up by tests.
    [[nodiscard]] uint32_t WindowId() const;

private:
    explicit SdlWindow(const WindowOptions& options);

    // Screen
    [[nodiscard]] int32_t Width() const override { return width; }
    [[nodiscard]] int32_t Height() const override { return height; }
    [[nodiscard]] int32_t PitchX() const override { return 2; }
    [[nodiscard]] int32_t PitchY() const override { return 2 * width; }
    [[nodiscard]] uint16_t* Origin() override { return frameBuffer.data(); }
    void Present() override;
    void PresentRects(const std::vector<ScreenRect>& rects) override;

    // Turns one SDL event into a message; false when it has no message of its own.
    [[nodiscard]] bool Translate(const SDL_Event& event, Message& out);
    [[nodiscard]] bool PollTranslated(Message& out);
    [[nodiscard]] Message PointerAt(uint32_t code, int32_t x, int32_t y) const;
    // Converts and magnifies the rectangles of the frame buffer into the texture and shows it.
    void Show(const std::vector<ScreenRect>& rects);

    int32_t width;
    int32_t height;
    int32_t scale;
    bool fullscreen;
    bool escapeIsKey;
    bool pointerDown = false;
    // The desktop window lost its picture (exposed, resized): the next Present draws in full.
    bool redrawNeeded = true;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint16_t> frameBuffer;
};

// Maps an SDL key code to the handheld's virtual key code; 0 for keys the programs do not know.
[[nodiscard]] uint32_t MapKey(int32_t sdlKey);

} // namespace Platform
