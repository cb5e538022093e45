/*
 * Tests LogicApp by driving it by hand on a manual clock, silent sound and a 480x640 offscreen
 * window, with every trace line gathered into one string through a hook. Each test first builds a
 * data pack in its temporary folder, either bare folders or a runnable shell pack, and then calls
 * Init, Frame, WindowProc and the script checks in turn. Results are read back through AppContext:
 * the current state's name, the root window and the window holding the keyboard ring. TearDown
 * destroys the app and requires that no context is left afterwards.
 */
#include "puzzles/shell/LogicApp.h"
#include "engine/app/Script.h"
#include "engine/app/Trace.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"
#include "tests/common/PictureFiles.h"
#include "tests/common/RunProgram.h"
#include "tests/puzzles/shell/ShellPack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Platform;

// Global because the trace hook takes a plain function; SetUp clears it so each test compares only
// its own trace.
std::string traced;
// Appends each traced line as UTF-8; the lines already end in a newline, which is why the expected
// traces are joined with \n.
void Capture(const String& line) {
    traced += line.ToUtf8();
}

// The window holds a pointer to clock, so clock must be declared before window.
struct LogicAppRun : ::testing::Test {
    ManualClock clock;
    SilentSound sound;
    OffscreenWindow window{480, 640, &clock};
    TestSupport::TempFolder folder;
    std::unique_ptr<LogicApp> app;

    // The hook is installed before the app is made so that construction and Init traces are
    // captured; the program folder is set after construction and before CreateDisplay or Init read
    // the pack.
    void SetUp() override {
        traced.clear();
        SetTraceHook(&Capture);
        app = std::make_unique<LogicApp>(clock, sound);
        AppContext::Get().SetProgramFolder(String::FromUtf8(folder.Path().string()));
        app->SetWindow(&window);
        ASSERT_TRUE(app->CreateDisplay());
    }
    // The app is reset while the hook is still installed, then the context must be gone, so every
    // test must leave nothing holding the context.
    void TearDown() override {
        app.reset();
        SetTraceHook(nullptr);
        EXPECT_EQ(AppContext::Existing(), nullptr);
    }
    void MakePack() {
        std::filesystem::create_directories(folder.Path() / "Images");
        std::filesystem::create_directories(folder.Path() / "XML");
    }
    // A pack the program can run: no pictures, a style without elements, the menu with its
    // six buttons, two game screens (one with its exit in a layer) and the rewards screen.
    void MakeRunnablePack() { ShellPack::Make(folder.Path()); }
    // The first frame loads, the second enters the menu.
    void StartToMenu() {
        // The first frame runs the loading state and the second switches to the menu, so two
        // frames are the minimum to reach MenuState.
        ASSERT_TRUE(app->Init());
        ASSERT_TRUE(app->Frame());
        ASSERT_TRUE(app->Frame());
        ASSERT_EQ(CurrentState(), "MenuState");
    }
    [[nodiscard]] std::string RootName() const {
        // Existing is used rather than Get, so after shutdown this reports "none" instead of
        // reaching through Get.
        AppContext* context = AppContext::Existing();
        UI::Window* root = context != nullptr && context->Manager() != nullptr
                               ? context->Manager()->Root()
                               : nullptr;
        return root != nullptr ? root->Name().ToUtf8() : "none";
    }
    // A full press is a key-down followed by a key-up; the tests hold Shift by sending only its
    // key-down.
    void Key(uint32_t code) {
        app->WindowProc(KeyMessage(MSG_KEYDOWN, code));
        app->WindowProc(KeyMessage(MSG_KEYUP, code));
    }
    [[nodiscard]] std::string Ringed() const {
        // Uses Get, so this is called only while a run is alive.
        UI::Window* w = app->Keyboard().Current(*AppContext::Get().Manager());
        return w != nullptr ? w->Name().ToUtf8() : "none";
    }
    [[nodiscard]] std::filesystem::path Settings() const { return folder.Path() / "settings.dat"; }
    [[nodiscard]] std::string CurrentState() const {
        AppContext* context = AppContext::Existing();
        State* s = context != nullptr ? context->stateManager->Current() : nullptr;
        return s != nullptr ? s->Name().ToUtf8() : "none";
    }
};

TEST_F(LogicAppRun, InitFailsWithAReasonWithoutTheDataPack) {
    // With an empty program folder, Init stops at the first missing pack folder, Images.
    EXPECT_FALSE(app->Init());
    EXPECT_NE(app->FailureReason().find("data pack missing: no \"Images\" folder"),
              std::string::npos)
        << app->FailureReason();
    std::filesystem::create_directories(folder.Path() / "Images");
    // A LogicApp built after a failed Init becomes the context's app, so a failed Init leaves no
    // stale app behind.
    LogicApp second(clock, sound);
    EXPECT_EQ(AppContext::Get().app, &second);
}

TEST_F(LogicAppRun, InitShowsTheLoadingPictureBeforeTheFirstFrame) {
    MakePack();
    TestSupport::WriteFile(
        (folder.Path() / "Images" / "loading.mgf").string(),
        TestSupport::OpaqueMgf(480, 640, [](int32_t, int32_t) { return uint16_t{0x07E0}; }));
    ASSERT_TRUE(app->Init());
    EXPECT_EQ(traced, "loading state\nBackbuf\nbackbuf created\nblitting\nFliping\nFliped\n");
    const std::vector<uint16_t>& shown = window.GetScreen().LastFrame();
    ASSERT_EQ(shown.size(), 480u * 640u);
    EXPECT_EQ(shown.front(), 0x07E0);
    EXPECT_EQ(shown.back(), 0x07E0);
    // The switch to the loading screen waits for the first frame.
    EXPECT_EQ(CurrentState(), "none");
}

TEST_F(LogicAppRun, MissingLoadingPictureOnlySkipsIt) {
    MakePack();
    ASSERT_TRUE(app->Init());
    // Compared with the test above, only "blitting" is missing, and the frame is left all zero.
    EXPECT_EQ(traced, "loading state\nBackbuf\nbackbuf created\nFliping\nFliped\n");
    EXPECT_EQ(window.GetScreen().LastFrame(), std::vector<uint16_t>(480 * 640, 0));
}

TEST_F(LogicAppRun, InputIsTracedWithItsValues) {
    MakePack();
    ASSERT_TRUE(app->Init());
    traced.clear();
    app->WindowProc(PointerMessage(MSG_LBUTTONDOWN, 12, 34));
    app->WindowProc(PointerMessage(MSG_MOUSEMOVE, 13, 35));
    app->WindowProc(PointerMessage(MSG_LBUTTONUP, 14, 36));
    app->WindowProc(KeyMessage(MSG_KEYDOWN, 37));
    app->WindowProc(KeyMessage(MSG_KEYUP, 37));
    EXPECT_EQ(traced,
              "MouseDown\n12,34\nMouseMove\n13,35\nMouseUp\n14,36\nKeyDown\n37\nKeyUp\n37\n");
}

TEST_F(LogicAppRun, ExpectStateCheckReportsTheCurrentState) {
    MakeRunnablePack();
    ScriptChecks checks;
    app->RegisterScriptChecks(checks);
    ASSERT_TRUE(app->Init());
    std::string found;
    // Before any frame no state exists, so the check fails and reports "no state" rather than a
    // name.
    EXPECT_FALSE(checks.Run("state", {"LoadingState"}, found));
    EXPECT_EQ(found, "no state");
    ASSERT_TRUE(app->Frame());
    EXPECT_TRUE(checks.Run("state", {"LoadingState"}, found));
    EXPECT_FALSE(checks.Run("state", {"MenuState"}, found));
    EXPECT_EQ(found, "LoadingState");
}

TEST_F(LogicAppRun, FirstFramesShowTheMenuAndTheExitButtonSavesAFreshPlayer) {
    MakeRunnablePack();
    StartToMenu();
    EXPECT_EQ(RootName(), "MainMenu");
    // Eight screens are registered once the menu is reached.
    EXPECT_EQ(AppContext::Get().stateManager->StateCount(), 8);
    ScriptChecks checks;
    app->RegisterScriptChecks(checks);
    std::string found;
    ASSERT_TRUE(checks.RunCommand("click", {"buttonExit"}, "buttonExit", found)) << found;
    // Frame returns false on the frame that handles the exit, and the context is already destroyed
    // by then.
    EXPECT_FALSE(app->Frame());
    EXPECT_EQ(AppContext::Existing(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(Settings()));
    // 6176 bytes is the size of the settings written for a fresh player with this pack.
    EXPECT_EQ(std::filesystem::file_size(Settings()), 6176u);
}

TEST_F(LogicAppRun, AMissingLayoutEndsTheFirstFrameWithTheFileNamedAndNothingSaved) {
    MakePack();
    // resources.xml is present but uiconfig.xml is not, so Init succeeds and the first frame
    // fails.
    TestSupport::WriteFile((folder.Path() / "XML" / "resources.xml").string(), "<R/>");
    TestSupport::WriteFile((folder.Path() / "settings.dat").string(), "keep me");
    ASSERT_TRUE(app->Init());
    EXPECT_FALSE(app->Frame());
    EXPECT_TRUE(app->IsQuitRequested());
    EXPECT_EQ(app->FailureReason(),
              "data pack missing: no \"XML/uiconfig.xml\" in " + folder.Path().string() + "/");
    EXPECT_EQ(AppContext::Existing(), nullptr);
    // Nothing was shown, so nothing is written over the player's file.
    EXPECT_EQ(std::filesystem::file_size(Settings()), 7u);
}

TEST_F(LogicAppRun, GameButtonsEnterTheirScreensAndExitOrEscapeReturnsToTheMenu) {
    MakeRunnablePack();
    StartToMenu();
    ScriptChecks checks;
    app->RegisterScriptChecks(checks);
    std::string found;
    auto click = [&](const std::string& name) {
        found.clear();
        return checks.RunCommand("click", {name}, name, found);
    };
    ASSERT_TRUE(click("buttonPlayPentamino")) << found;
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "GamePmState");
    EXPECT_EQ(RootName(), "GamePmMenu");
    // A fresh player meets the figure chooser, which holds the input: the screen's own Leave
    // under it waits, and the chooser's Cancel leaves.
    ASSERT_TRUE(click("exit")) << found;
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "GamePmState");
    ASSERT_TRUE(click("buttonCancel")) << found;
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "MenuState");
    EXPECT_EQ(RootName(), "MainMenu");

    // Sudoku keeps its exit in its menu layer: hidden, so a click there fails and says why.
    ASSERT_TRUE(click("buttonPlaySudoku")) << found;
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "GameSuState");
    EXPECT_FALSE(click("ExitSu"));
    EXPECT_EQ(found, "window ExitSu is hidden");
    EXPECT_FALSE(click("nothing"));
    EXPECT_EQ(found, "no window named nothing on the current screen");
    // A fresh player meets the difficulty choice, which holds the input: the menu button under
    // it is not reached. Escape backs out of one layer at a time (the choice's Back opens the
    // menu, the menu's closes it), then leaves the screen.
    EXPECT_TRUE(checks.Run("visible", {"chooseDifSu"}, found)) << found;
    ASSERT_TRUE(click("btMenuSu")) << found;
    EXPECT_TRUE(checks.Run("hidden", {"ExitSu"}, found)) << found;
    Key(VK_ESCAPE);
    EXPECT_TRUE(checks.Run("hidden", {"chooseDifSu"}, found)) << found;
    EXPECT_TRUE(checks.Run("visible", {"ExitSu"}, found)) << found;
    Key(VK_ESCAPE);
    EXPECT_TRUE(checks.Run("hidden", {"ExitSu"}, found)) << found;
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "GameSuState");
    Key(VK_ESCAPE);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "MenuState");
    // Only at the menu does Escape close the program.
    Key(VK_ESCAPE);
    EXPECT_FALSE(app->Frame());
    EXPECT_EQ(AppContext::Existing(), nullptr);
}

TEST_F(LogicAppRun, TabMovesTheRingOverShownEnabledButtonsAndEnterPressesIt) {
    MakeRunnablePack();
    StartToMenu();
    EXPECT_EQ(Ringed(), "none");
    // Four buttons are shown and enabled; the fifth Tab wraps back to the first.
    const std::vector<std::string> forward = {"buttonPlaySudoku", "buttonPlayPentamino",
                                              "buttonPlayRewards", "buttonExit",
                                              "buttonPlaySudoku"};
    for (const std::string& name : forward) {
        Key(VK_TAB);
        EXPECT_EQ(Ringed(), name);
    }
    app->WindowProc(KeyMessage(MSG_KEYDOWN, VK_SHIFT));
    Key(VK_TAB);
    EXPECT_EQ(Ringed(), "buttonExit");
    Key(VK_TAB);
    EXPECT_EQ(Ringed(), "buttonPlayRewards");
    app->WindowProc(KeyMessage(MSG_KEYUP, VK_SHIFT));
    // Forward again from buttonPlayRewards: buttonExit, then buttonPlaySudoku, then
    // buttonPlayPentamino.
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(Ringed(), "buttonPlayPentamino");
    // The ring is drawn around the button: its top-left corner two pixels outside.
    ASSERT_TRUE(app->Frame());
    const std::vector<uint16_t>& shown = window.GetScreen().LastFrame();
    // Index 168 * 480 + 38 is row 168, column 38 of the 480-wide frame; a ring pixel is lit there,
    // while column 30 of that row stays dark.
    EXPECT_NE(shown[static_cast<size_t>(168 * 480 + 38)], 0);
    EXPECT_EQ(shown[static_cast<size_t>(168 * 480 + 30)], 0);
    Key(VK_RETURN);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "GamePmState");
    // A new screen starts without the ring, which stays inside the figure chooser a fresh
    // player meets; Space presses like Enter.
    EXPECT_EQ(Ringed(), "none");
    Key(VK_TAB);
    EXPECT_EQ(Ringed(), "buttonStart");
    Key(VK_TAB);
    EXPECT_EQ(Ringed(), "buttonCancel");
    Key(VK_TAB);
    EXPECT_EQ(Ringed(), "buttonStart");
    // Four Tabs from none alternate Start, Cancel, Start, Cancel, so Space presses buttonCancel
    // and leaves for the menu.
    Key(VK_TAB);
    Key(VK_SPACE);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "MenuState");
}

TEST_F(LogicAppRun, ACloseWhileInactiveStillSavesAndEndsTheProgram) {
    MakeRunnablePack();
    StartToMenu();
    // An activate message with zero parameters makes the app inactive.
    app->WindowProc({MSG_ACTIVATE, 0, 0});
    ASSERT_TRUE(app->IsInactive());
    app->WindowProc({MSG_CLOSE, 0, 0});
    EXPECT_TRUE(app->IsQuitRequested());
    EXPECT_EQ(AppContext::Existing(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
    Message next;
    // Besides saving, the close posts MSG_QUIT to the window's queue.
    ASSERT_TRUE(window.PeekMessage(next));
    EXPECT_EQ(next.code, MSG_QUIT);
}

// A game screen that looks at the context while it unloads at shutdown.
struct ProbeScreen final : State {
    // Static so the result outlives the screen, which is destroyed during shutdown.
    static inline bool sawServices = false;
    ProbeScreen() : State(u"GamePmState") {}
    void Load() override { loaded = true; }
    void Unload() override {
        // True only if a context still exists, Get returns that same one, and its resource
        // registry is still set.
        AppContext* before = AppContext::Existing();
        sawServices = before != nullptr && &AppContext::Get() == before &&
                      AppContext::Get().resourceRegistry != nullptr;
        loaded = false;
    }
    void Enter() override {}
    void Leave() override {}
    void Update() override {}
    void Render(Graphics::Surface16&) override {}
};

TEST_F(LogicAppRun, AScreenUnloadingAtShutdownSeesTheDyingContextNotAFreshOne) {
    MakeRunnablePack();
    // The creator is replaced before the menu is reached so that pushing GamePmState builds a
    // ProbeScreen.
    AppContext::Get().SetScreenCreator(u"GamePmState",
                                       [] { return std::make_unique<ProbeScreen>(); });
    // Reset because the static flag carries over from earlier tests.
    ProbeScreen::sawServices = false;
    StartToMenu();
    AppContext::Get().stateManager->PushState(u"GamePmState");
    ASSERT_TRUE(app->Frame());
    ASSERT_EQ(CurrentState(), "GamePmState");
    app->Quit();
    EXPECT_TRUE(ProbeScreen::sawServices);
    EXPECT_EQ(AppContext::Existing(), nullptr);
}

TEST_F(LogicAppRun, RunEndsAfterExitStateAndDestroysTheWindow) {
    MakeRunnablePack();
    ASSERT_TRUE(app->Init());
    int frames = 0;
    // The observer runs once per frame; on the third it posts a close, which Run handles before
    // the fourth frame.
    app->SetFrameObserver([&] {
        if (++frames == 3)
            window.PostMessage({MSG_CLOSE, 0, 0});
    });
    app->Run();
    EXPECT_EQ(frames, 4); // the close is handled after frame 3; frame 4 runs the exit screen
    EXPECT_TRUE(window.IsDestroyed());
    EXPECT_EQ(AppContext::Existing(), nullptr);
}

} // namespace
