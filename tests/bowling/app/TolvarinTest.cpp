#include "bowling/app/CBowling.h"
#include "platform/Png.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "tests/engine/app/RunProgram.h"

#include <gtest/gtest.h>

namespace {

using namespace TestSupport;

const std::vector<std::string> HeadlessEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

void MakeMinimalPack(const TempFolder& folder) {
    WriteFile(folder / "Settings.dat", std::string(288, '\0'));
}

TEST(CBowlingApp, TakesItsSizeFromTheDriverAndRunsAtThirtyFrames) {
    ManualClock clock;
    Platform::SilentSound sound;
    Platform::OffscreenWindow window(240, 320, &clock);
    TempFolder folder;
    MakeMinimalPack(folder);
    CBowling app(clock, sound);
    app.SetProgramFolder(String::FromUtf8(folder.Path().string()));
    app.SetWindow(&window);
    ASSERT_TRUE(app.CreateDisplay());
    EXPECT_EQ(app.Width(), 240);
    EXPECT_EQ(app.Height(), 320);
    EXPECT_EQ(app.FrameRate(), 30);
    EXPECT_EQ(app.Orientation(), GameApp::ORIENT_NONE);
    // Whatever the display held, Init starts from a black screen.
    app.GetDisplay()->GetBuffer(0, 0)[5] = 0xFFFF;
    ASSERT_TRUE(app.Init()) << app.FailureReason();
    EXPECT_EQ(window.GetScreen().LastFrame(), std::vector<uint16_t>(240 * 320, 0));

    std::vector<int64_t> frames;
    app.SetFrameObserver([&] {
        frames.push_back(clock.PerformanceCounter());
        if (frames.size() == 3)
            window.PostMessage({Platform::MSG_CLOSE, 0, 0});
    });
    app.Run();
    ASSERT_EQ(frames.size(), 3u);
    // 1/30 s in whole counter ticks, the first reading at or past the float frame step.
    EXPECT_EQ(frames[1] - frames[0], 33'334);
    EXPECT_TRUE(app.IsQuitRequested()); // closing the window quits at once
    EXPECT_TRUE(window.IsDestroyed());
}

TEST(CBowlingApp, InitFailsWithoutSettings) {
    ManualClock clock;
    Platform::SilentSound sound;
    Platform::OffscreenWindow window(240, 320, &clock);
    TempFolder folder;
    WriteFile(folder / "Settings.dat", std::string(100, '\0')); // too short to be the record
    CBowling app(clock, sound);
    app.SetProgramFolder(String::FromUtf8(folder.Path().string()));
    app.SetWindow(&window);
    ASSERT_TRUE(app.CreateDisplay());
    EXPECT_FALSE(app.Init());
    EXPECT_NE(app.FailureReason().find("Settings.dat"), std::string::npos);
}

TEST(Tolvarin, HeadlessRunExitsOneWithoutDataAndZeroWithAMinimalPack) {
    TempFolder folder;
    const std::string exe = StageProgram(TOLVARIN_EXE, folder);
    ProgramResult r = RunProgram({exe, "--headless", "--frames", "10"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "tolvarin: data pack missing: no complete \"Settings.dat\" in " +
                            folder.Path().string() + "/\n");

    MakeMinimalPack(folder);
    r = RunProgram({exe, "--headless", "--frames", "10", "--screenshot", folder / "last.png"},
                   HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<uint16_t> pixels;
    int32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng565(folder / "last.png", pixels, w, h, error)) << error;
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);
}

TEST(TolvarinWindow, OpensAWindowOfTheScaledScreenSizeOnAnXServer) {
    const std::string xvfbRun = FindXvfbRun();
    if (xvfbRun.empty())
        GTEST_SKIP() << "xvfb-run is not installed, so no X server can be started for this test";
    TempFolder folder;
    MakeMinimalPack(folder);
    const std::string exe = StageProgram(TOLVARIN_EXE, folder);
    const XvfbCapture capture =
        CaptureUnderXvfb(xvfbRun, {exe, "--scale", "3"}, "Tolvarin", folder, 170);
    EXPECT_EQ(capture.windowWidth, 720) << capture.log;
    EXPECT_EQ(capture.windowHeight, 960);
    EXPECT_EQ(capture.exitCode, 0) << capture.log;
    std::vector<uint16_t> screen;
    int32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng565(capture.screenshot, screen, w, h, error)) << error;
    ASSERT_GE(w, capture.windowX + 720);
    ASSERT_GE(h, capture.windowY + 960);
    // No screen is drawn yet, so the window shows the cleared (black) back buffer.
    int32_t lit = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 720; ++x)
            lit += screen[static_cast<size_t>((capture.windowY + y) * w + capture.windowX + x)] != 0
                       ? 1
                       : 0;
    EXPECT_EQ(lit, 0);
}

} // namespace
