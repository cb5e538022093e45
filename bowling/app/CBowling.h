#pragma once

// CBowling is the tolvarin application object: the frame loop, input and presentation.

#include "bowling/net/LinkChoice.h"
#include "engine/app/GameApp.h"
#include "engine/core/String.h"
#include "engine/graphics/FrameChanges.h"
#include "engine/graphics/Surface16.h"

// The bowling program's application object: 240 x 320 at 30 frames a second, presented through
// the pitched-copy driver. Frames and stylus input go to the current screen of the GameContext.
class CBowling final : public GameApp {
public:
    // link: how this run plays over a link (the command line's choice).
    CBowling(const Clock& clock, Platform::Sound& sound, LinkChoice link = {});
    ~CBowling() override;

    bool Quit() override;
    [[nodiscard]] bool Init() override;
    bool Frame() override;
    [[nodiscard]] int32_t IdleMilliseconds() override;
    bool OnClose() override;
    void OnDeactivate() override {}
    void OnActivate() override {}
    void MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseUp(int32_t x, int32_t y) override;
    // On the handheld keys do nothing. On the desktop Escape backs out of the current screen
    // (at the main menu it closes the program), the name entry takes typed letters, digits,
    // minus, Backspace and Enter; every other key still does nothing.
    void KeyDown(int32_t keyCode) override;
    void KeyUp(int32_t) override {}

    [[nodiscard]] bool CreateDisplay() override;
    // expect screen NAME, expect text TEXT, click TEXT, dump, bowl PINS...
    void RegisterScriptChecks(ScriptChecks& checks) override;

    // The next frame presents the whole screen, as after the window lost its picture (the
    // benchmarks' full redraw).
    void ForgetShownFrame() { changes.Forget(); }

    // The folder the file tree is built from: the executable's folder unless set (tests).
    void SetProgramFolder(const String& folder) { programFolder = folder; }
    [[nodiscard]] Graphics::Surface16& BackBuffer() { return backBuffer; }

private:
    // Points the back-buffer surface at the display's buffer (it may move between frames).
    void RefreshBackBuffer();
    // Frees the samples, closes the mixer, and destroys the context (writing the settings when
    // asked: a failed start-up leaves the file as it found it).
    void ShutDown(bool saveSettings);
    // Runs one input call on the current screen; a Quit asked for from inside the screen is
    // carried out once the screen has returned, so it never runs on a destroyed object.
    template <class Call>
    void Dispatch(Call call);

    Graphics::Surface16 backBuffer;
    // What the last frame changed on the screen, found by comparing it with the one before: the
    // screens draw everything each frame, and only the changed rectangles are presented.
    Graphics::FrameChanges changes;
    // The driver's buffer the kept frame was taken from; a new one (a re-initialised driver)
    // shows something else.
    const uint16_t* shownBuffer = nullptr;
    bool lastFrameChanged = true;
    String programFolder;
    LinkChoice link;
    bool soundStarted = false;
    bool dispatching = false;
    bool shutDownPending = false;
    bool contextBuilt = false;
};
