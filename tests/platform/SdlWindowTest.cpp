/*
 * Drives SdlWindow on SDL's dummy video driver. Each test pushes SDL events tagged with the
 * window's id into SDL's queue. Drain then reads them back through PeekMessage as
 * "code:wParam:lParam" words, in order. The fixture makes a 4×3 window at scale 2, so window
 * coordinates are halved to screen pixels.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Platform;

// The SDL window on SDL's dummy video driver: no display is needed, and events pushed into SDL's
// queue come out as the handheld's messages.
struct SdlEvents : ::testing::Test {
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions options;
        options.title = "Test";
        options.width = 4;
        options.height = 3;
        options.scale = 2;
        std::string error;
        window = SdlWindow::Create(options, error);
        ASSERT_NE(window, nullptr) << error;
        // Events left over from creating the window are pumped and then flushed, so Drain sees
        // only what a test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The window is destroyed before SDL is shut down.
        window.reset();
        SdlWindow::Shutdown();
    }

    void Button(uint32_t type, uint8_t button, int32_t x, int32_t y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->WindowId();
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Motion(int32_t x, int32_t y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->WindowId();
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void Key(uint32_t type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->WindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->WindowId();
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    // Every message waiting, as "code:wParam:lParam" words.
    std::string Drain() {
        std::string out;
        Message m;
        while (window->PeekMessage(m))
            out += std::to_string(m.code) + ":" + std::to_string(m.wParam) + ":" +
                   std::to_string(m.lParam) + " ";
        return out;
    }

    std::unique_ptr<SdlWindow> window;
};

// Halving maps (5, 3) to (2, 1) for the press (513). The drag gives (3, 2) and then (3, 0),
// because x is held at the 4-pixel width's last column (512). The release at (7, 5) gives (3, 2)
// (514). Hovering, the right button and moving after release produce nothing.
TEST_F(SdlEvents, StylusPositionsAreScreenPixelsAndOnlyMoveWhileDown) {
    Motion(5, 3); // hovering: a stylus cannot
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 3);
    Motion(7, 5);
    Motion(100, 1); // dragged off the picture: stops at its edge
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 7, 5);
    Motion(1, 1);
    const auto packed = [](int x, int y) { return std::to_string(PackPoint(x, y)); };
    EXPECT_EQ(Drain(), "513:0:" + packed(2, 1) + " 512:0:" + packed(3, 2) +
                           " 512:0:" + packed(3, 0) + " 514:0:" + packed(3, 2) + " ");
}

TEST_F(SdlEvents, KeysBecomeVirtualKeyCodesWithTheRepeatBit) {
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_a, true);
    Key(SDL_KEYUP, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_F1);  // unknown to the programs
    Key(SDL_KEYDOWN, SDLK_F11); // full screen, for the window alone
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    // Pressing gives 256 and releasing gives 257, and a repeat sets KEY_REPEAT_BIT in lParam. F1
    // and F11 produce no message, and Escape arrives as code 16.
    EXPECT_EQ(Drain(), "256:65:0 256:65:" + std::to_string(KEY_REPEAT_BIT) + " 257:65:0 16:0:0 ");
}

TEST_F(SdlEvents, FocusQuitAndOwnMessagesInOrder) {
    window->PostMessage({MSG_CLOSE, 7, 0});
    Focus(false);
    Focus(true);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The posted message comes first, then focus lost (6:0) and gained (6:1). SDL_QUIT arrives as
    // code 16, the same code as the posted MSG_CLOSE.
    EXPECT_EQ(Drain(), "16:7:0 6:0:0 6:1:0 16:0:0 ");
}

TEST_F(SdlEvents, WaitReturnsAtTheDeadlineOrWithAMessage) {
    SteadyClock clock;
    const int64_t start = clock.PerformanceCounter();
    // The counter runs in nanoseconds here, so 30'000'000 is 30 ms.
    const int64_t deadline = start + 30'000'000; // 30 ms
    Message m;
    EXPECT_FALSE(window->WaitMessage(m, clock, deadline));
    EXPECT_GE(clock.PerformanceCounter(), deadline);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    // With a key queued, WaitMessage must return true with it, not wait out the one-second
    // deadline.
    ASSERT_TRUE(window->WaitMessage(m, clock, clock.PerformanceCounter() + 1'000'000'000));
    EXPECT_EQ(m.code, MSG_KEYDOWN);
    EXPECT_EQ(m.wParam, VK_RETURN);
}

TEST_F(SdlEvents, ScreenIsPackedAndKeepsWhatWasPresented) {
    Screen& screen = window->GetScreen();
    EXPECT_EQ(screen.Width(), 4);
    // The screen is packed, so a row of 4 pixels is 8 bytes. Pixels 0 to 11 therefore fill all
    // three rows.
    EXPECT_EQ(screen.PitchY(), 8);
    uint16_t* pixels = screen.Origin();
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < 12; ++i)
        pixels[i] = static_cast<uint16_t>(0x1000 + i);
    screen.Present();
    screen.Present(); // the same picture again
    // The last frame has the screen's 4×3 pixels, not the window's scaled size. Presenting twice
    // counts twice.
    ASSERT_EQ(screen.LastFrame().size(), 12u);
    EXPECT_EQ(screen.LastFrame()[11], 0x100B);
    EXPECT_EQ(screen.PresentCount(), 2);
}

} // namespace
