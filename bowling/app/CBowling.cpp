#include "bowling/app/CBowling.h"

#include "engine/app/Win32GapiDriver.h"
#include "platform/Sound.h"

CBowling::CBowling(const Clock& clock, Platform::Sound& sound) : GameApp(clock, sound) {
    width = 240;
    height = 320;
    orientation = ORIENT_NONE;
    frameRate = 30;
}

CBowling::~CBowling() {
    if (!quitRequested)
        Quit();
}

bool CBowling::CreateDisplay() {
    display = std::make_unique<Win32GapiDriver>();
    if (!display->Init(window))
        return false;
    width = display->GetWidth();
    height = display->GetHeight();
    return true;
}

void CBowling::RefreshBackBuffer() {
    backBuffer.Wrap(display->GetBuffer(0, 0), display->GetWidth(), display->GetHeight());
}

bool CBowling::Init() {
    RefreshBackBuffer();
    (void)backBuffer.Clear();

    files = programFolder.IsEmpty() ? std::make_unique<FileSystem>()
                                    : std::make_unique<FileSystem>(programFolder);
    if (files->Init() < 0 || files->Root() == nullptr) {
        failureReason = "cannot read the program folder " + files->BasePath().ToUtf8();
        return false;
    }
    const FileEntry* settings = files->FindFile(files->Root(), u"Settings.dat");
    if (settings == nullptr || settings->size < SettingsSize) {
        failureReason =
            "data pack missing: no complete \"Settings.dat\" in " + files->BasePath().ToUtf8();
        return false;
    }
    display->Present();

    // 11025 Hz, 4 channels; a desktop without a sound device runs silent rather than failing.
    if (!GetSound().Init(11025, 4)) {
        failureReason = "cannot start the sound system";
        return false;
    }
    soundStarted = true;
    return true;
}

bool CBowling::Frame() {
    RefreshBackBuffer();
    if (quitRequested)
        return false;
    display->Present();
    return true;
}

bool CBowling::Quit() {
    if (soundStarted) {
        GetSound().Close();
        soundStarted = false;
    }
    files.reset();
    quitRequested = true;
    return true;
}

bool CBowling::OnClose() {
    return Quit();
}

void CBowling::MouseDown(int32_t, int32_t) {}
void CBowling::MouseMove(int32_t, int32_t) {}
void CBowling::MouseUp(int32_t, int32_t) {}
