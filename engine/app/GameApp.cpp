/*
 * Base application that holds the clock, sound, window and display. It turns platform messages
 * into virtual input calls, rotating touch points to the current orientation. It also drives the
 * frame loop. Run needs a window and a positive frame rate. Each pass of the loop handles pending
 * messages first, then runs a frame when one is due, and otherwise waits for a message or the next
 * due tick. After a frame it may sleep until input arrives if nothing wants frames.
 */
#include "engine/app/GameApp.h"

#include "engine/app/Script.h"
#include "platform/Window.h"

#include <cassert>
#include <cmath>

// Points at the newest constructed app; a destructor clears it only if it still points at that
// app.
GameApp* GameApp::instance = nullptr;

GameApp::GameApp(const Clock& c, Platform::Sound& s) : clock(&c), sound(&s) {
    instance = this;
}

GameApp::~GameApp() {
    if (instance == this)
        instance = nullptr;
}

// Only sets a flag; Run destroys the window and returns at the next due frame.
bool GameApp::Quit() {
    quitRequested = true;
    return true;
}

// One flag at a time: a combined or unknown flag gives 0, whereas SetParam applies its value to
// every flag set.
int32_t GameApp::GetParam(int32_t flag) {
    switch (flag) {
    case PARAM_WIDTH:
        return width;
    case PARAM_HEIGHT:
        return height;
    case PARAM_FRAME_RATE:
        return frameRate;
    default:
        return 0;
    }
}

void GameApp::SetParam(uint32_t flags, int32_t value) {
    if ((flags & PARAM_WIDTH) != 0)
        width = value;
    if ((flags & PARAM_HEIGHT) != 0)
        height = value;
    if ((flags & PARAM_FRAME_RATE) != 0)
        frameRate = value;
    // A real orientation change also calls the display's Init again with the window; setting the
    // same orientation does nothing.
    if ((flags & PARAM_ORIENTATION) != 0 && value != orientation) {
        orientation = value;
        if (display) {
            display->SetOrientation(value);
            if (window != nullptr)
                (void)display->Init(window);
        }
    }
}

bool GameApp::Init() {
    return true;
}
bool GameApp::Frame() {
    return false;
}
bool GameApp::OnClose() {
    return true;
}
void GameApp::OnDeactivate() {}
void GameApp::OnActivate() {}
void GameApp::MouseDown(int32_t, int32_t) {}
void GameApp::MouseMove(int32_t, int32_t) {}
void GameApp::MouseUp(int32_t, int32_t) {}
void GameApp::KeyDown(int32_t) {}
void GameApp::KeyUp(int32_t) {}
// Returning false here makes a desktop start fail with a display error unless a subclass overrides
// it.
bool GameApp::CreateDisplay() {
    return false;
}
void GameApp::RegisterScriptChecks(ScriptChecks&) {}

bool GameApp::WindowProc(const Platform::Message& message) {
    using namespace Platform;
    // x is the low 16 bits of lParam and y the next bits: 0x00500020 gives x = 32, y = 80.
    int32_t x = static_cast<int32_t>(message.lParam & 0xFFFFu);
    int32_t y = static_cast<int32_t>(message.lParam >> 16);
    switch (orientation) {
    // With height 320, the point (32, 80) becomes (240, 32).
    case ORIENT_ROT90: {
        const int32_t nx = height - y;
        y = x;
        x = nx;
        break;
    }
    // With width 240, the point (32, 80) becomes (80, 208).
    case ORIENT_ROT270: {
        const int32_t nx = y;
        y = width - x;
        x = nx;
        break;
    }
    case ORIENT_ROT180:
        x = width - x;
        y = height - y;
        break;
    default:
        break;
    }
    switch (message.code) {
    case MSG_DESTROY:
        if (window != nullptr)
            window->PostQuit(0);
        return true;
    case MSG_ACTIVATE:
        // The handheld also showed or hid its taskbar here; a desktop window has none to hide.
        if ((message.wParam & 0xFFFFu) == 0) {
            // A low word of zero means deactivation; while inactive, Run runs no frames and only
            // blocks for messages.
            inactive = true;
            OnDeactivate();
        } else {
            inactive = false;
            OnActivate();
        }
        return true;
    case MSG_CLOSE:
        // The return value is not used; closing happens only through Quit or a quit message.
        OnClose();
        return true;
    case MSG_KEYDOWN:
        // Auto-repeats are dropped, so KeyDown fires once per press.
        if ((message.lParam & KEY_REPEAT_BIT) == 0)
            KeyDown(static_cast<int32_t>(message.wParam));
        return true;
    case MSG_KEYUP:
        KeyUp(static_cast<int32_t>(message.wParam));
        return true;
    case MSG_MOUSEMOVE:
        MouseMove(x, y);
        return true;
    case MSG_LBUTTONDOWN:
        MouseDown(x, y);
        return true;
    case MSG_LBUTTONUP:
        MouseUp(x, y);
        return true;
    default:
        return false;
    }
}

void GameApp::DestroyWindow() {
    if (window == nullptr)
        return;
    window->Destroy();
    // Delivering MSG_DESTROY posts the quit that ends the loop.
    WindowProc({Platform::MSG_DESTROY, 0, 0});
}

// Returns true only when a quit message arrives during the sleep. It stays awake while quitting,
// when the window does not sleep, or when the frames-wanted callback asks for frames.
bool GameApp::SleepIfIdle(Platform::Message& message) {
    if (window == nullptr || !window->SleepsWhenIdle() || quitRequested ||
        (framesWanted && framesWanted()))
        return false;
    const int32_t idle = IdleMilliseconds();
    if (idle == 0)
        return false;
    // Frames missed while asleep are not made up: the next one runs as soon as the sleep ends,
    // which is what input needs, and nothing moved meanwhile.
    const int64_t deadline = idle < 0 ? -1
                                      : clock->PerformanceCounter() +
                                            int64_t{idle} * clock->PerformanceFrequency() / 1000;
    // False is a timeout with no message, so the loop simply resumes.
    if (!window->WaitMessage(message, *clock, deadline))
        return false;
    if (message.code == Platform::MSG_QUIT)
        return true;
    WindowProc(message);
    ++passCount;
    return false;
}

void GameApp::Run() {
    assert(window != nullptr && frameRate > 0);
    const int64_t frequency = clock->PerformanceFrequency();
    // Frame length in counter ticks: 30 fps at 1,000,000 ticks per second gives 33333.3. It is
    // rounded up to 33334 so a wait never ends before the frame is due.
    const float frameStep = (1.0f / static_cast<float>(frameRate)) * static_cast<float>(frequency);
    // The counter reading at which a frame is due; waiting for it (rather than polling the
    // counter) keeps the schedule without keeping a core busy.
    const auto stepTicks = static_cast<int64_t>(std::ceil(frameStep));
    // Starting at 0 lets the first frame run once the counter has passed one step.
    int64_t lastFrame = 0;
    int64_t lastFpsMark = clock->PerformanceCounter();
    int32_t framesThisSecond = 0;
    Platform::Message message;
    for (;;) {
        if (inactive) {
            (void)window->WaitMessage(message, *clock, -1);
            if (message.code == Platform::MSG_QUIT)
                return;
            WindowProc(message);
            ++passCount;
            continue;
        }
        if (window->PeekMessage(message)) {
            if (message.code == Platform::MSG_QUIT)
                return;
            WindowProc(message);
            ++passCount;
            continue;
        }
        const int64_t now = clock->PerformanceCounter();
        // When the flag is set, a counter that has gone below the last frame's reading also runs a
        // frame instead of waiting.
        if (static_cast<float>(now - lastFrame) >= frameStep ||
            (frameOnCounterWrap && now < lastFrame)) {
            ++framesThisSecond;
            lastFrame = now;
            if (quitRequested) {
                DestroyWindow();
                return;
            }
            Frame();
            // The bowling program reset the device's idle timer here every 50 passes; SDL keeps
            // the desktop's screen saver off while the window is open, so nothing is needed.
            if (frameObserver)
                frameObserver();
            if (SleepIfIdle(message))
                return;
        } else if (window->WaitMessage(message, *clock, lastFrame + stepTicks)) {
            if (message.code == Platform::MSG_QUIT)
                return;
            WindowProc(message);
        }
        // measuredFps is the number of frames counted in the last span of one counter second.
        if (clock->PerformanceCounter() - lastFpsMark >= frequency) {
            measuredFps = framesThisSecond;
            framesThisSecond = 0;
            lastFpsMark = clock->PerformanceCounter();
        }
        ++passCount;
    }
}
