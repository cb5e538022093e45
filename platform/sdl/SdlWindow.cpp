#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <sys/prctl.h>
#include <thread>

namespace Platform {

namespace {

// How long a wait without a deadline sleeps before serving the idle duty again.
constexpr int32_t IdleSliceMs = 250;
// The end of a frame wait that is spent watching the counter instead of sleeping.
constexpr int64_t SpinMicroseconds = 120;
constexpr int64_t WaitMarginMicroseconds = 400;

// RGB565 to 32-bit XRGB, each channel expanded as floor(v * 255 / max): the same colours SDL
// itself would show, and an exact round trip back to RGB565 by truncation.
const std::array<uint32_t, 65536>& ExpandTable() {
    static const std::array<uint32_t, 65536> table = [] {
        std::array<uint32_t, 65536> t{};
        for (uint32_t p = 0; p < 65536; ++p) {
            const uint32_t r = ((p >> 11) & 31u) * 255u / 31u;
            const uint32_t g = ((p >> 5) & 63u) * 255u / 63u;
            const uint32_t b = (p & 31u) * 255u / 31u;
            t[p] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
        return t;
    }();
    return table;
}

} // namespace

uint32_t MapKey(int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<uint32_t>('A' + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<uint32_t>('0' + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return static_cast<uint32_t>('1' + (sdlKey - SDLK_KP_1));
    switch (sdlKey) {
    case SDLK_KP_0:
        return '0';
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return VK_MINUS;
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
        return VK_PERIOD;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    default:
        return 0;
    }
}

SdlWindow::SdlWindow(const WindowOptions& options)
    : width(options.width), height(options.height), scale(std::max(1, options.scale)),
      fullscreen(options.fullscreen), escapeIsKey(options.escapeIsKey),
      frameBuffer(static_cast<size_t>(options.width) * static_cast<size_t>(options.height), 0) {}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0 || options.scale < 1 || options.scale > 16) {
        error = "bad window size or scale";
        return nullptr;
    }
    // SDL would otherwise back the software renderer with OpenGL, which costs milliseconds a
    // present and gains nothing for a picture we scale ourselves.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> self(new SdlWindow(options));
    const int w = options.width * self->scale;
    const int h = options.height * self->scale;
    uint32_t flags = SDL_WINDOW_SHOWN;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.fullscreen && options.topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    self->window = SDL_CreateWindow(options.title.c_str(), 0, 0, w, h, flags);
    if (self->window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    self->renderer = SDL_CreateRenderer(self->window, -1, SDL_RENDERER_SOFTWARE);
    if (self->renderer == nullptr) {
        error = std::string("cannot create the renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(self->renderer, w, h);
    SDL_RenderSetIntegerScale(self->renderer, SDL_TRUE);
    self->texture = SDL_CreateTexture(self->renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
    if (self->texture == nullptr) {
        error = std::string("cannot create the screen texture: ") + SDL_GetError();
        return nullptr;
    }
    (void)ExpandTable();
    // Frames start when a timed wait ends; the default 50 µs of timer slack would be added to
    // every frame period, since the next period counts from the frame's actual start.
    (void)prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    return self;
}

SdlWindow::~SdlWindow() {
    Destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* SdlWindow::VideoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

int32_t SdlWindow::FittingScale(int32_t width, int32_t height, int32_t maxScale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 1;
    int32_t scale = std::max(1, maxScale);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        while (scale > 1 && (width * scale > usable.w || height * scale > usable.h))
            --scale;
    } else {
        scale = 1;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return scale;
}

void SdlWindow::Shutdown() {
    SDL_Quit();
}

uint32_t SdlWindow::WindowId() const {
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

void SdlWindow::Destroy() {
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void SdlWindow::Raise() {
    if (window == nullptr)
        return;
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void SdlWindow::ToggleFullscreen() {
    if (window == nullptr)
        return;
    fullscreen = !fullscreen;
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    redrawNeeded = true;
}

void SdlWindow::Present() {
    // Most frames of a screen that waits for input are the same picture again: skipping their
    // conversion and upload is what keeps an idle program at a few percent of a core.
    const bool unchanged = !redrawNeeded && LastFrame() == frameBuffer;
    KeepFrame();
    if (texture == nullptr || unchanged)
        return;
    Show({ScreenRect{0, 0, width, height}});
}

void SdlWindow::PresentRects(const std::vector<ScreenRect>& rects) {
    std::vector<ScreenRect> kept = rects;
    if (!KeepRects(kept) || texture == nullptr)
        return;
    // A window that lost its picture needs all of it again, not just what changed.
    if (redrawNeeded)
        kept.assign(1, ScreenRect{0, 0, width, height});
    Show(kept);
}

void SdlWindow::Show(const std::vector<ScreenRect>& rects) {
    // Clearing costs as much as the copy; it is only needed when the bars around the picture
    // (full screen) may hold something else, that is after the window lost its contents.
    const bool clear = redrawNeeded;
    redrawNeeded = false;
    const auto& table = ExpandTable();
    for (const ScreenRect& r : rects) {
        // Only the magnified rectangle is locked and written; the texture keeps the rest.
        const SDL_Rect area{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0)
            return;
        const size_t rowWords = static_cast<size_t>(pitch) / 4;
        const size_t rowPixels = static_cast<size_t>(r.width) * static_cast<size_t>(scale);
        auto* out = static_cast<uint32_t*>(pixels);
        const uint16_t* in = frameBuffer.data() + static_cast<size_t>(r.y) * width + r.x;
        for (int32_t y = 0; y < r.height; ++y, in += width) {
            uint32_t* first = out;
            for (int32_t x = 0; x < r.width; ++x) {
                const uint32_t c = table[in[x]];
                for (int32_t k = 0; k < scale; ++k)
                    *out++ = c;
            }
            // Copy the magnified row down for the remaining rows of this screen row.
            out = first + rowWords;
            for (int32_t k = 1; k < scale; ++k, out += rowWords)
                std::copy(first, first + rowPixels, out);
        }
        SDL_UnlockTexture(texture);
    }
    if (clear) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    } else {
        // The window's own surface keeps the rest of the last picture, so only the changed
        // rectangles are copied onto it.
        for (const ScreenRect& r : rects) {
            const SDL_Rect area{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
            SDL_RenderCopy(renderer, texture, &area, &area);
        }
    }
    SDL_RenderPresent(renderer);
}

Message SdlWindow::PointerAt(uint32_t code, int32_t x, int32_t y) const {
    // With a logical size set, SDL already reports positions in the unscaled window's pixels;
    // positions outside the picture (a drag leaving the window) stop at its edge.
    const int32_t sx = std::clamp(x / scale, 0, width - 1);
    const int32_t sy = std::clamp(y / scale, 0, height - 1);
    return PointerMessage(code, sx, sy);
}

bool SdlWindow::Translate(const SDL_Event& event, Message& out) {
    switch (event.type) {
    case SDL_QUIT:
        out = {MSG_CLOSE, 0, 0};
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            out = ActivateMessage(true);
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            out = ActivateMessage(false);
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            redrawNeeded = true;
            Present();
        }
        return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        redrawNeeded = true;
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int32_t sym = event.key.keysym.sym;
        if (sym == SDLK_ESCAPE && !escapeIsKey) {
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                out = {MSG_CLOSE, 0, 0};
                return true;
            }
            return false;
        }
        if (sym == SDLK_F11) {
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0)
                ToggleFullscreen();
            return false;
        }
        const uint32_t vk = MapKey(sym);
        if (vk == 0)
            return false;
        out = KeyMessage(event.type == SDL_KEYDOWN ? MSG_KEYDOWN : MSG_KEYUP, vk,
                         event.key.repeat != 0);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        pointerDown = true;
        out = PointerAt(MSG_LBUTTONDOWN, event.button.x, event.button.y);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !pointerDown)
            return false;
        pointerDown = false;
        out = PointerAt(MSG_LBUTTONUP, event.button.x, event.button.y);
        return true;
    case SDL_MOUSEMOTION:
        // A stylus cannot hover: the pointer moves only while it touches the screen.
        if (!pointerDown)
            return false;
        out = PointerAt(MSG_MOUSEMOVE, event.motion.x, event.motion.y);
        return true;
    default:
        return false;
    }
}

bool SdlWindow::PollTranslated(Message& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (Translate(event, out))
            return true;
    }
    return false;
}

bool SdlWindow::PeekMessage(Message& out) {
    return TakePosted(out) || PollTranslated(out);
}

bool SdlWindow::WaitMessage(Message& out, const Clock& clock, int64_t deadline) {
    const int64_t frequency = clock.PerformanceFrequency();
    for (;;) {
        RunIdleService();
        if (PeekMessage(out))
            return true;
        int32_t waitMs = IdleSliceMs;
        int64_t remaining = 0;
        if (deadline >= 0) {
            remaining = deadline - clock.PerformanceCounter();
            if (remaining <= 0)
                return false;
            // SDL's wait may end a little late, so it stops short of the deadline by a margin.
            const int64_t wholeMs =
                (remaining - frequency * WaitMarginMicroseconds / 1'000'000) * 1000 / frequency;
            if (wholeMs <= 0) {
                // Less than a millisecond to go: SDL waits only in whole milliseconds, so the rest
                // is slept, all but the last few microseconds, which are waited out on the
                // counter: a late wake-up would lengthen every frame period, since the next one
                // counts from the frame's actual start.
                const int64_t spin = frequency * SpinMicroseconds / 1'000'000;
                if (remaining > spin)
                    std::this_thread::sleep_for(
                        std::chrono::nanoseconds((remaining - spin) * 1'000'000'000 / frequency));
                while (clock.PerformanceCounter() < deadline) {
                }
                return PeekMessage(out);
            }
            waitMs = static_cast<int32_t>(std::min<int64_t>(wholeMs, IdleSliceMs));
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMs) != 0) {
            if (Translate(event, out))
                return true;
        }
    }
}

} // namespace Platform
