#include "platform/Png.h"
#include "tests/common/PictureFiles.h"
#include "tests/common/RunProgram.h"
#include "tests/puzzles/shell/ShellPack.h"

#include <gtest/gtest.h>

namespace {

using namespace TestSupport;

TEST(CogitarnWindow, ShowsTheBackBufferAtTwiceTheSizeOnAnXServer) {
    const std::string xvfbRun = FindXvfbRun();
    if (xvfbRun.empty())
        GTEST_SKIP() << "xvfb-run is not installed, so no X server can be started for this test";
    TempFolder folder;
    // The fixture style has no pictures, so the menu leaves the loading picture on screen.
    ShellPack::Make(folder.Path());
    WriteFile(folder / "Images/loading.mgf", OpaqueMgf(480, 640, DistinctPixel));
    const std::string exe = StageProgram(COGITARN_EXE, folder);

    const XvfbCapture capture =
        CaptureUnderXvfb(xvfbRun, {exe, "--scale", "2", "--screenshot", folder / "own.png"},
                         "Cogitarn", folder, 140);
    ASSERT_EQ(capture.windowWidth, 960) << capture.log;
    ASSERT_EQ(capture.windowHeight, 1280);
    EXPECT_EQ(capture.exitCode, 0) << capture.log;

    std::vector<uint16_t> screen;
    int32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng565(capture.screenshot, screen, w, h, error)) << error;
    ASSERT_GE(w, capture.windowX + 960);
    ASSERT_GE(h, capture.windowY + 1280);
    // Every window pixel, reduced back to RGB565, is the picture's pixel at half the position.
    int32_t wrong = 0;
    for (int y = 0; y < 1280; ++y) {
        for (int x = 0; x < 960; ++x) {
            const uint16_t shown =
                screen[static_cast<size_t>((capture.windowY + y) * w + capture.windowX + x)];
            wrong += shown != DistinctPixel(x / 2, y / 2) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);

    // The program's own screenshot of its last frame is the unscaled picture.
    std::vector<uint16_t> own;
    ASSERT_TRUE(Platform::ReadPng565(folder / "own.png", own, w, h, error)) << error;
    ASSERT_EQ(w, 480);
    EXPECT_EQ(own[0], DistinctPixel(0, 0));
    EXPECT_EQ(own[480 * 639 + 479], DistinctPixel(479, 639));
}

} // namespace
