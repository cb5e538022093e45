#pragma once

#include "engine/app/GameApp.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/KeyboardFocus.h"

#include <string>
#include <vector>

// The puzzle program's application object: 480 × 640 portrait at 50 frames a second, its screens
// run by the context's StateManager and drawn by the window toolkit.
class LogicApp final : public GameApp {
public:
    // Creates the context (the program's services live there from now on).
    LogicApp(const Clock& clock, Platform::Sound& sound);
    // Tears the context down if Quit did not (the window was destroyed from outside).
    ~LogicApp() override;

    bool Quit() override;
    [[nodiscard]] bool Init() override;
    bool Frame() override;
    bool OnClose() override;
    void OnDeactivate() override {}
    void OnActivate() override {}
    void MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseUp(int32_t x, int32_t y) override;
    void KeyDown(int32_t keyCode) override;
    void KeyUp(int32_t keyCode) override;

    [[nodiscard]] bool CreateDisplay() override;
    [[nodiscard]] int32_t IdleMilliseconds() override;
    void RegisterScriptChecks(ScriptChecks& checks) override;

    // Ends the run because loading found the data pack incomplete: the reason becomes the one line
    // the desktop start-up prints, and the exit code is that of a failed start-up.
    void FailStartUp(const std::string& reason);

    [[nodiscard]] const KeyboardFocus& Keyboard() const { return keyboard; }

private:
    // Escape: the top layer first, then the screen, and only the main menu closes the program.
    void Back();
    // The frame's picture: a view of the display's buffer that the renderer keeps pointing at
    // between frames.
    void WrapBackBuffer();
    // The rectangles of the screen to draw this frame: what the windows, the screen's own
    // picture and the keyboard ring changed, cut to the screen. The manager collects afresh.
    [[nodiscard]] std::vector<Graphics::Rect> TakeDamage(UI::WindowManager& manager);
    // Draws the windows, the ring and the screen's picture into each rectangle alone.
    void Compose(UI::WindowManager& manager, const std::vector<Graphics::Rect>& rects);
    [[nodiscard]] std::vector<uint16_t> ScreenCopy() const;
    // The whole frame drawn over frame (the last one), as a program without damage would.
    [[nodiscard]] std::vector<uint16_t> FullRedraw(UI::WindowManager& manager,
                                                   std::vector<uint16_t> frame);
    // Ends the run with a failure naming the frame and the pixels when the frame drawn from its
    // damage differs from a full redraw over previous outside what the next frame will draw.
    void CheckDamage(UI::WindowManager& manager, const std::vector<Graphics::Rect>& rects,
                     std::vector<uint16_t> previous);

    Graphics::Surface16 backBuffer;
    KeyboardFocus keyboard;
    // Where the keyboard ring was last drawn.
    Graphics::Rect ringShown;
    // Tests ask every frame to be checked against a full redraw (COGITARN_CHECK_DAMAGE=1).
    bool checkDamage = false;
    int64_t framesComposed = 0;
    std::string damageFailure;
};
