#pragma once

#include "engine/app/GameApp.h"
#include "puzzles/app/AppContext.h"

// The puzzle program's application object: 480 × 640 portrait at 50 frames a second, its screens
// run by the context's StateManager.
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
    void RegisterScriptChecks(ScriptChecks& checks) override;
};
