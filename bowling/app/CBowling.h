#pragma once

#include "engine/app/GameApp.h"
#include "engine/graphics/Surface16.h"
#include "engine/io/FileSystem.h"

#include <memory>

// The bowling program's application object: 240 × 320 at 30 frames a second, presented through
// the pitched-copy driver. Keys do nothing: the game is played with the stylus alone.
class CBowling final : public GameApp {
public:
    // The settings record every start needs; its absence fails start-up.
    static constexpr int32_t SettingsSize = 288;

    CBowling(const Clock& clock, Platform::Sound& sound);
    ~CBowling() override;

    bool Quit() override;
    [[nodiscard]] bool Init() override;
    bool Frame() override;
    bool OnClose() override;
    void OnDeactivate() override {}
    void OnActivate() override {}
    void MouseDown(int32_t x, int32_t y) override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseUp(int32_t x, int32_t y) override;
    void KeyDown(int32_t) override {}
    void KeyUp(int32_t) override {}

    [[nodiscard]] bool CreateDisplay() override;

    // The folder the file tree is built from: the executable's folder unless set (tests).
    void SetProgramFolder(const String& folder) { programFolder = folder; }
    [[nodiscard]] FileSystem* Files() const { return files.get(); }

private:
    // Points the back-buffer surface at the display's buffer (it may move between frames).
    void RefreshBackBuffer();

    Graphics::Surface16 backBuffer;
    std::unique_ptr<FileSystem> files;
    String programFolder;
    bool soundStarted = false;
};
