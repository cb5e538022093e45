#pragma once

#include "engine/app/Display.h"
#include "engine/app/GameFolders.h"
#include "engine/core/Clock.h"
#include "platform/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class Window;
class Sound;
} // namespace Platform

class ScriptChecks;

// The application object: owns the display driver and the frame loop, and turns the window's
// messages into a few virtual input and life-cycle calls. Each program derives its own.
class GameApp {
public:
    static constexpr int32_t PARAM_WIDTH = 0x10;
    static constexpr int32_t PARAM_HEIGHT = 0x20;
    static constexpr int32_t PARAM_FRAME_RATE = 0x40;
    static constexpr int32_t PARAM_ORIENTATION = 0x80;

    static constexpr int32_t ORIENT_NONE = 0;
    static constexpr int32_t ORIENT_PORTRAIT = 1;
    static constexpr int32_t ORIENT_ROT90 = 2;
    static constexpr int32_t ORIENT_ROT270 = 4;
    static constexpr int32_t ORIENT_ROT180 = 8;

    // clock and sound belong to the caller and outlive the application.
    GameApp(const Clock& clock, Platform::Sound& sound);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    virtual ~GameApp();

    // The one application object of the process, or null.
    [[nodiscard]] static GameApp* Instance() { return instance; }

    virtual bool Quit();
    [[nodiscard]] virtual int32_t GetParam(int32_t flag);
    virtual void SetParam(uint32_t flags, int32_t value);
    [[nodiscard]] virtual bool Init();
    virtual bool Frame();
    virtual bool OnClose();
    virtual void OnDeactivate();
    virtual void OnActivate();
    virtual void MouseDown(int32_t x, int32_t y);
    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseUp(int32_t x, int32_t y);
    virtual void KeyDown(int32_t keyCode);
    virtual void KeyUp(int32_t keyCode);

    // Desktop start-up: creates and initialises the program's display driver for the window
    // (false when that fails). The base has no driver of its own.
    [[nodiscard]] virtual bool CreateDisplay();
    // Lets the program add the assertions its scripts may use ("expect state ...").
    virtual void RegisterScriptChecks(ScriptChecks& checks);

    // After a frame: how long nothing on the screen will change unless input arrives. 0 means
    // the next frame is due on schedule (something moves), IDLE_FOREVER that only input changes
    // the picture, any other value the milliseconds until the next timed change (a clock's next
    // second). The loop sleeps that long when its window can; the base never idles.
    static constexpr int32_t IDLE_FOREVER = -1;
    [[nodiscard]] virtual int32_t IdleMilliseconds() { return 0; }

    // The window procedure: translates one message into the virtual calls above. True when the
    // message was handled, false when it went to the default procedure.
    bool WindowProc(const Platform::Message& message);

    // The frame loop; returns when the quit message arrives or, after Quit, at the next frame
    // tick (which destroys the window first).
    void Run();

    // Called after every Frame the loop runs (scripted runs count frames and feed input here).
    void SetFrameObserver(std::function<void()> observer) { frameObserver = std::move(observer); }
    // While this answers true the loop runs every frame even when the program is idle (a script
    // that counts frames).
    void SetFramesWanted(std::function<bool()> wanted) { framesWanted = std::move(wanted); }

    // Where the data pack and the player's files are; a desktop start-up sets them before Init.
    // Unset (empty folders) for an application built by a test, which names its folder itself.
    void SetFolders(const GameFolders& chosen) { folders = chosen; }
    [[nodiscard]] const GameFolders& Folders() const { return folders; }

    void SetWindow(Platform::Window* w) { window = w; }
    [[nodiscard]] Platform::Window* GetWindow() const { return window; }
    [[nodiscard]] Display* GetDisplay() const { return display.get(); }
    // Destroys the display driver (the last step of a run, and of a failed start-up).
    void DestroyDisplay() { display.reset(); }
    [[nodiscard]] const Clock& GetClock() const { return *clock; }
    [[nodiscard]] Platform::Sound& GetSound() const { return *sound; }

    [[nodiscard]] bool IsQuitRequested() const { return quitRequested; }
    [[nodiscard]] bool IsInactive() const { return inactive; }
    [[nodiscard]] int32_t Width() const { return width; }
    [[nodiscard]] int32_t Height() const { return height; }
    [[nodiscard]] int32_t Orientation() const { return orientation; }
    [[nodiscard]] int32_t FrameRate() const { return frameRate; }
    [[nodiscard]] int32_t MeasuredFps() const { return measuredFps; }
    [[nodiscard]] uint32_t AppId() const { return appId; }
    [[nodiscard]] uint64_t PassCount() const { return passCount; }
    // Why Init failed, for the one line a desktop start-up prints; empty when nothing was said.
    [[nodiscard]] const std::string& FailureReason() const { return failureReason; }

protected:
    std::unique_ptr<Display> display;
    bool quitRequested = false;
    bool inactive = false;
    int32_t width = 480;
    int32_t height = 640;
    int32_t orientation = ORIENT_PORTRAIT;
    int32_t frameRate = 50;
    int32_t measuredFps = 0;
    uint32_t appId = 0;
    Platform::Window* window = nullptr;

    // Whether a counter that went backwards starts a frame at once (the puzzle program's loop).
    bool frameOnCounterWrap = false;
    std::string failureReason;
    GameFolders folders;

private:
    void DestroyWindow();
    // Waits for input or the program's next timed change when the frame just run left nothing
    // moving and the window can really wait; the message that ended the wait is handled here.
    // True when that message was the quit message.
    bool SleepIfIdle(Platform::Message& message);

    static GameApp* instance;

    const Clock* clock;
    Platform::Sound* sound;
    uint64_t passCount = 0;
    std::function<void()> frameObserver;
    std::function<bool()> framesWanted;
};
