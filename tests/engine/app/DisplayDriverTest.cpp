#include "engine/app/Win32GapiDriver.h"
#include "engine/app/Win32RawFBDriver.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Platform;

// Fills the back buffer with 1, 2, 3, ... in reading order, so each pixel names its position.
void Number(Display& display, int32_t count) {
    uint16_t* buffer = display.GetBuffer(0, 0);
    for (int32_t i = 0; i < count; ++i)
        buffer[i] = static_cast<uint16_t>(i + 1);
}

std::vector<uint16_t> Physical(const MemoryScreen& screen) {
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < screen.Height(); ++y)
        for (int32_t x = 0; x < screen.Width(); ++x)
            out.push_back(screen.PixelAt(x, y));
    return out;
}

TEST(RawFBDriver, PresentOrdersPixelsByOrientation) {
    // A 3 × 2 physical screen; the back buffer read in order 1..6.
    struct Case {
        int32_t orientation;
        std::vector<uint16_t> physical; // rows top to bottom
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5, 6}},
        {0, {1, 2, 3, 4, 5, 6}},
        // column 0 bottom-up gets 1, 2; column 1 gets 3, 4; column 2 gets 5, 6
        {2, {2, 4, 6, 1, 3, 5}},
        // column 2 top-down gets 1, 2; column 1 gets 3, 4; column 0 gets 5, 6
        {4, {5, 3, 1, 6, 4, 2}},
        // rows from the bottom, each right to left
        {8, {6, 5, 4, 3, 2, 1}},
        // unknown orientations copy nothing
        {3, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        OffscreenWindow window(3, 2, nullptr);
        Win32RawFBDriver driver(3, 2, 1);
        ASSERT_TRUE(driver.Init(&window));
        driver.SetOrientation(c.orientation);
        Number(driver, 6);
        driver.Present();
        EXPECT_EQ(Physical(window.GetMemoryScreen()), c.physical)
            << "orientation " << c.orientation;
    }
}

TEST(RawFBDriver, Orientation8ShowsTheFirstPixelBottomRight) {
    OffscreenWindow window(480, 640, nullptr);
    Win32RawFBDriver driver(480, 640, 1);
    ASSERT_TRUE(driver.Init(&window));
    driver.SetOrientation(8);
    driver.GetBuffer(0, 0)[0] = 0xF800;
    driver.Present();
    EXPECT_EQ(window.GetMemoryScreen().PixelAt(479, 639), 0xF800);
    EXPECT_EQ(window.GetMemoryScreen().PixelAt(0, 0), 0);
    // The screen was asked to show the frame (once at Init, once now).
    EXPECT_EQ(window.GetScreen().PresentCount(), 2);
}

TEST(RawFBDriver, Orientation2FillsColumnZeroFromTheBottomWithTheFirstRow) {
    OffscreenWindow window(480, 640, nullptr);
    Win32RawFBDriver driver(480, 640, 1);
    ASSERT_TRUE(driver.Init(&window));
    driver.SetOrientation(2);
    EXPECT_EQ(driver.GetWidth(), 640);
    EXPECT_EQ(driver.GetHeight(), 480);
    uint16_t* buffer = driver.GetBuffer(0, 0);
    for (int32_t i = 0; i < 640; ++i)
        buffer[i] = static_cast<uint16_t>(i + 1);
    driver.Present();
    for (int32_t i = 0; i < 640; ++i)
        ASSERT_EQ(window.GetMemoryScreen().PixelAt(0, 639 - i), i + 1) << i;
    EXPECT_EQ(window.GetMemoryScreen().PixelAt(1, 639), 0);
}

TEST(RawFBDriver, InitClearsTheScreenOnceAndIgnoresLaterCalls) {
    OffscreenWindow window(4, 2, nullptr);
    Win32RawFBDriver driver(4, 2, 1);
    ASSERT_TRUE(driver.Init(&window));
    EXPECT_EQ(window.GetScreen().LastFrame(), std::vector<uint16_t>(8, 0));
    uint16_t* buffer = driver.GetBuffer(0, 0);
    buffer[0] = 7;
    EXPECT_TRUE(driver.Init(&window));
    EXPECT_EQ(driver.GetBuffer(0, 0), buffer);
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(window.GetScreen().PresentCount(), 1);
}

TEST(RawFBDriver, SetOrientationSwapsToMatchPortraitOrLandscape) {
    Win32RawFBDriver driver(480, 640, 1);
    driver.SetOrientation(2);
    EXPECT_EQ(driver.GetWidth(), 640);
    driver.SetOrientation(4);
    EXPECT_EQ(driver.GetWidth(), 640);
    driver.SetOrientation(8);
    EXPECT_EQ(driver.GetWidth(), 480);
    EXPECT_EQ(driver.GetHeight(), 640);
    driver.SetOrientation(5);
    EXPECT_EQ(driver.GetWidth(), 480);
    EXPECT_EQ(driver.Orientation(), 5);
}

TEST(RawFBDriver, InitFailsWithoutAFrameBuffer) {
    OffscreenWindow window(4, 2, nullptr);
    window.GetMemoryScreen().Disable();
    Win32RawFBDriver driver(4, 2, 1);
    EXPECT_FALSE(driver.Init(&window));
    EXPECT_EQ(driver.GetBuffer(0, 0), nullptr);
    Win32RawFBDriver noWindow(4, 2, 1);
    EXPECT_FALSE(noWindow.Init(nullptr));
}

TEST(GapiDriver, CopiesFollowTheReportedPitches) {
    struct Case {
        int32_t pitchX, pitchY;
    };
    // Packed; right to left; bottom-up rows; a rotated panel (columns are rows); padded rows.
    const Case cases[] = {{2, 6}, {-2, 6}, {2, -6}, {4, 2}, {-4, -2}, {2, 10}};
    for (const Case& c : cases) {
        OffscreenWindow window(std::make_unique<MemoryScreen>(3, 2, c.pitchX, c.pitchY), nullptr);
        Win32GapiDriver driver;
        ASSERT_TRUE(driver.Init(&window));
        EXPECT_EQ(driver.GetWidth(), 3);
        EXPECT_EQ(driver.GetHeight(), 2);
        EXPECT_EQ(driver.PitchX(), c.pitchX);
        Number(driver, 6);
        driver.Present();
        // Pixel (x, y) of the back buffer lands at (x, y) of the screen, whatever its layout.
        EXPECT_EQ(Physical(window.GetMemoryScreen()), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}))
            << c.pitchX << "," << c.pitchY;
        EXPECT_EQ(window.GetScreen().LastFrame(), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    }
}

TEST(GapiDriver, InitFailsWithoutAScreen) {
    OffscreenWindow window(4, 2, nullptr);
    window.GetMemoryScreen().Disable();
    Win32GapiDriver driver;
    EXPECT_FALSE(driver.Init(&window));
    driver.Present(); // nothing to present to; must not crash
    EXPECT_EQ(driver.GetBuffer(0, 0), nullptr);
}

} // namespace
