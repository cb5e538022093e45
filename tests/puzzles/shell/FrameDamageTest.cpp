#include "engine/core/Clock.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/LogicApp.h"
#include "puzzles/ui/ButtonBase.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A colour no screen of the pack draws over a whole rectangle: a pixel still holding it after a
// frame was not composed in that frame.
constexpr uint16_t Untouched = 0xF81F;

// The program in this process over a copy of the built pack, with an offscreen window whose
// screen counts the pixels each present shows.
class FrameDamage : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    // checkDamage: every frame is checked against a full redraw, as under ctest.
    void Start(bool checkDamage) {
        std::filesystem::copy(COGITARN_PACK_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(folder.Path() / "cogitarn");
        std::filesystem::remove(folder.Path() / "settings.dat");
        // Most tests paint over the back buffer, which a full redraw would not leave alone.
        if (checkDamage)
            ::setenv("COGITARN_CHECK_DAMAGE", "1", 1);
        else
            ::unsetenv("COGITARN_CHECK_DAMAGE");
        // A stopwatch started at counter 0 would read as never started, as no real clock does.
        clock.Set(ManualClock::Frequency * 100);
        app = std::make_unique<LogicApp>(clock, sound);
        AppContext::Get().SetProgramFolder(String::FromUtf8(folder.Base()));
        app->SetWindow(&window);
        ASSERT_TRUE(app->CreateDisplay());
        ASSERT_TRUE(app->Init());
        // The first frame loads, the second enters the menu; a few more let presses settle.
        Frames(4);
    }
    void TearDown() override { app.reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.AdvanceMilliseconds(20);
            ASSERT_TRUE(app->Frame());
        }
    }
    UI::WindowManager& Manager() { return *AppContext::Get().Manager(); }
    UI::Window& Named(const char16_t* name) {
        UI::Window* window = Manager().Root()->FindChildByName(name);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Taps the named window of the screen shown and lets a few frames pass.
    void Click(const char16_t* name) {
        const Graphics::Rect rect = RectOf(Named(name));
        app->MouseDown(rect.x + rect.width / 2, rect.y + rect.height / 2);
        app->MouseUp(rect.x + rect.width / 2, rect.y + rect.height / 2);
        Frames(6);
    }
    [[nodiscard]] Graphics::Rect RectOf(const UI::Window& window) const {
        return {window.AbsoluteX(), window.AbsoluteY(), window.Width(), window.Height()};
    }
    // Paints the back buffer with the marker colour, so that the next frame's composition shows.
    void MarkBackBuffer() {
        uint16_t* pixels = app->GetDisplay()->GetBuffer(0, 0);
        std::fill_n(pixels, 480 * 640, Untouched);
    }
    // The back-buffer pixels the frames since MarkBackBuffer drew, as their bounding box and
    // their number.
    struct Composed {
        Graphics::Rect box;
        int64_t count = 0;
    };
    [[nodiscard]] Composed ComposedSinceMark() const {
        const uint16_t* pixels = app->GetDisplay()->GetBuffer(0, 0);
        Composed composed;
        int32_t left = 480, top = 640, right = -1, bottom = -1;
        for (int32_t y = 0; y < 640; ++y) {
            for (int32_t x = 0; x < 480; ++x) {
                if (pixels[y * 480 + x] == Untouched)
                    continue;
                ++composed.count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= 0)
            composed.box = {left, top, right - left + 1, bottom - top + 1};
        return composed;
    }
    [[nodiscard]] int64_t PresentedPixels() { return window.GetScreen().PresentedPixels(); }

    static bool Inside(const Graphics::Rect& inner, const Graphics::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }

    TestSupport::TempFolder folder;
    ManualClock clock;
    Platform::SilentSound sound;
    Platform::OffscreenWindow window{480, 640, &clock};
    std::unique_ptr<LogicApp> app;
};

TEST_F(FrameDamage, AStillMenuComposesAndPresentsNothingAndSleepsUntilInput) {
    ASSERT_EQ(Manager().Root()->Name(), String(u"MainMenu"));
    MarkBackBuffer();
    const int64_t presented = PresentedPixels();
    const int32_t presents = window.GetScreen().PresentCount();
    const std::vector<uint16_t> shown = window.GetScreen().LastFrame();
    Frames(5);
    EXPECT_EQ(ComposedSinceMark().count, 0);
    EXPECT_EQ(PresentedPixels(), presented);
    EXPECT_EQ(window.GetScreen().PresentCount(), presents);
    EXPECT_EQ(window.GetScreen().LastFrame(), shown);
    EXPECT_EQ(app->IdleMilliseconds(), GameApp::IDLE_FOREVER);
}

TEST_F(FrameDamage, PressingAButtonComposesAndPresentsNoMoreThanItsRectangle) {
    UI::Window& button = Named(u"buttonPlaySudoku");
    const Graphics::Rect rect = RectOf(button);
    MarkBackBuffer();
    const int64_t presented = PresentedPixels();
    app->MouseDown(rect.x + rect.width / 2, rect.y + rect.height / 2);
    Frames(1);
    const Composed composed = ComposedSinceMark();
    // The pressed look was drawn, and nothing outside the button.
    EXPECT_GT(composed.count, 0);
    EXPECT_TRUE(Inside(composed.box, rect)) << composed.box.x << "," << composed.box.y << " "
                                            << composed.box.width << "x" << composed.box.height;
    EXPECT_GT(PresentedPixels(), presented);
    EXPECT_LE(PresentedPixels() - presented, int64_t{rect.width} * rect.height);
    // While the stylus holds it nothing moves; the release opens the screen.
    Frames(3);
    EXPECT_EQ(app->IdleMilliseconds(), GameApp::IDLE_FOREVER);
    app->MouseUp(rect.x + rect.width / 2, rect.y + rect.height / 2);
    EXPECT_EQ(app->IdleMilliseconds(), 0);
}

TEST_F(FrameDamage, TheCheckEndsARunWhoseChangeWasNotDrawnAndNamesThePixels) {
    TearDown();
    Start(true);
    auto& button = dynamic_cast<UI::ButtonBase&>(Named(u"buttonPlaySudoku"));
    clock.AdvanceMilliseconds(20);
    ASSERT_TRUE(app->Frame());
    // The new caption's damage is lost, as a change that forgot to report itself would be.
    button.SetText(String(u"Elsewhere"));
    UI::WindowManager* manager = AppContext::Get().Manager();
    ASSERT_NE(manager, nullptr);
    manager->ClearDamage();
    clock.AdvanceMilliseconds(20);
    EXPECT_FALSE(app->Frame());
    EXPECT_NE(app->FailureReason().find("damage check: frame"), std::string::npos)
        << app->FailureReason();
    EXPECT_NE(app->FailureReason().find("changed outside damage at"), std::string::npos);
}

TEST_F(FrameDamage, TheSudokuClockWakesTheProgramEachSecondAndRedrawsOnlyItsLabel) {
    Click(u"buttonPlaySudoku");
    ASSERT_EQ(Manager().Root()->Name(), String(u"GameSuMenu"));
    Click(u"buttonDif1Su");
    const int32_t idle = app->IdleMilliseconds();
    ASSERT_GT(idle, 0);
    ASSERT_LE(idle, 1000);
    const Graphics::Rect label = RectOf(Named(u"TimeSu"));
    // The second ends: the frame after sets the text, the one after that draws it.
    clock.AdvanceMilliseconds(idle);
    MarkBackBuffer();
    Frames(2);
    const Composed composed = ComposedSinceMark();
    EXPECT_GT(composed.count, 0);
    EXPECT_TRUE(Inside(composed.box, label));
    EXPECT_EQ(app->IdleMilliseconds(), 1000 - 40);
}

} // namespace

namespace {

// FNV-1a over the pixels of the back buffer.
uint64_t PictureHash(const uint16_t* pixels, size_t count) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ (pixels[i] & 0xFFu)) * 1099511628211ull;
        hash = (hash ^ (pixels[i] >> 8)) * 1099511628211ull;
    }
    return hash;
}

// A screen as a player reaches it, and the hash of its full redraw as the program has always
// drawn it: speeding the drawing up must not change a pixel.
struct ScreenPicture {
    const char* name;
    // The buttons tapped from the main menu on, one after the other.
    std::vector<const char16_t*> taps;
    uint64_t hash;
};

TEST_F(FrameDamage, EveryScreensFullRedrawDrawsThePictureItAlwaysDrew) {
    const ScreenPicture screens[] = {
        {"menu", {}, 11557479610437370042ull},
        {"sudoku", {u"buttonPlaySudoku", u"buttonDif1Su"}, 11064090441269866080ull},
        {"pentomino", {u"buttonPlayPentamino"}, 15673896166149469861ull},
        {"cube", {u"buttonPlayCube", u"newCuClassic"}, 17131634951258386338ull},
        {"logic grid", {u"buttonPlayEin", u"mbButtonNewEasy"}, 659765450316943907ull},
        {"rewards", {u"buttonPlayRewards"}, 3592809719945471018ull},
    };
    for (const ScreenPicture& screen : screens) {
        SCOPED_TRACE(screen.name);
        TearDown();
        SetUp();
        for (const char16_t* tap : screen.taps)
            Click(tap);
        Manager().MarkChanged();
        Frames(1);
        EXPECT_EQ(PictureHash(app->GetDisplay()->GetBuffer(0, 0), 480 * 640), screen.hash);
    }
}

} // namespace
