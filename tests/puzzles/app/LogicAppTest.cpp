/*
 * Drives a LogicApp with a manual clock, silent sound and an offscreen window, and checks what it
 * traces, draws and which screen is current. Each test builds a fresh app in a temporary program
 * folder, and its trace lines are gathered into one string. MakePack supplies the folders Init
 * looks for. Calls follow the app's order: CreateDisplay in SetUp, then Init, then Frame or Run,
 * with window messages fed through WindowProc. TearDown checks that destroying the app also
 * removes the shared context.
 */
#include "puzzles/app/LogicApp.h"
#include "engine/app/Script.h"
#include "engine/app/Trace.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "tests/engine/app/RunProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Platform;

// Shared with Capture, which is a plain function so it can be given to SetTraceHook; SetUp clears
// it so no test sees another test's lines.
std::string traced;
void Capture(const String& line) {
    // Lines are appended as given; the expected strings show that each one already ends in a
    // newline.
    traced += line.ToUtf8();
}

// A kind-1 (opaque) picture file of w × h pixels, all of one colour.
std::string OpaqueMgf(uint16_t w, uint16_t h, uint16_t colour) {
    // An eight-byte header: two fixed bytes, the kind byte 1, a zero, then width and height low
    // byte first, so 480 is written as 0xE0 then 0x01.
    std::string bytes = {'\xB7',
                         '\xFE',
                         '\x01',
                         '\x00',
                         static_cast<char>(w & 0xFF),
                         static_cast<char>(w >> 8),
                         static_cast<char>(h & 0xFF),
                         static_cast<char>(h >> 8)};
    // Each pixel is one 16-bit colour written low byte first, so 480 × 640 gives 307200 pixels and
    // 614400 bytes after the header.
    for (int i = 0; i < w * h; ++i) {
        bytes.push_back(static_cast<char>(colour & 0xFF));
        bytes.push_back(static_cast<char>(colour >> 8));
    }
    return bytes;
}

// The window is 480 wide and 640 high and shares the manual clock with the app. The app is held by
// pointer so TearDown can destroy it before checking the context.
struct LogicAppRun : ::testing::Test {
    ManualClock clock;
    SilentSound sound;
    OffscreenWindow window{480, 640, &clock};
    TestSupport::TempFolder folder;
    std::unique_ptr<LogicApp> app;

    void SetUp() override {
        traced.clear();
        SetTraceHook(&Capture);
        app = std::make_unique<LogicApp>(clock, sound);
        // The folder must be set before Init, which looks there for the data pack.
        AppContext::Get().SetProgramFolder(String::FromUtf8(folder.Path().string()));
        app->SetWindow(&window);
        ASSERT_TRUE(app->CreateDisplay());
    }
    void TearDown() override {
        // Resetting the app first lets its destructor trace while the hook is still set; after
        // that no context may remain.
        app.reset();
        SetTraceHook(nullptr);
        EXPECT_EQ(AppContext::Existing(), nullptr);
    }
    void MakePack() {
        std::filesystem::create_directories(folder.Path() / "Images");
        std::filesystem::create_directories(folder.Path() / "XML");
    }
    [[nodiscard]] std::string CurrentState() const {
        AppContext* context = AppContext::Existing();
        // After shutdown the context is gone, so a missing context and a missing state both report
        // none.
        State* s = context != nullptr ? context->stateManager->Current() : nullptr;
        return s != nullptr ? s->Name().ToUtf8() : "none";
    }
};

TEST_F(LogicAppRun, InitFailsWithAReasonWithoutTheDataPack) {
    // With an empty program folder Init fails, and its reason names the missing Images folder.
    EXPECT_FALSE(app->Init());
    EXPECT_NE(app->FailureReason().find("data pack missing: no \"Images\" folder"),
              std::string::npos)
        << app->FailureReason();
    std::filesystem::create_directories(folder.Path() / "Images");
    // Constructing another app makes it the context's app.
    LogicApp second(clock, sound);
    EXPECT_EQ(AppContext::Get().app, &second);
}

TEST_F(LogicAppRun, InitShowsTheLoadingPictureBeforeTheFirstFrame) {
    MakePack();
    TestSupport::WriteFile((folder.Path() / "Images" / "loading.mgf").string(),
                           OpaqueMgf(480, 640, 0x07E0));
    ASSERT_TRUE(app->Init());
    // Init traces entering the loading state, creating the back buffer, blitting the picture and
    // flipping, in that order.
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
    EXPECT_EQ(traced, "loading state\nBackbuf\nbackbuf created\nFliping\nFliped\n");
    // With no picture the blit step is absent, and the shown frame is the cleared buffer of all
    // zeros.
    EXPECT_EQ(window.GetScreen().LastFrame(), std::vector<uint16_t>(480 * 640, 0));
}

TEST_F(LogicAppRun, FirstFrameLoadsAndCloseQuitsThroughTheExitState) {
    MakePack();
    // Static because the loader is a capture-free lambda; reset here because the static outlives a
    // single test.
    static int loaderCalls = 0;
    loaderCalls = 0;
    AppContext::Get().contentLoader = [](AppContext&) { ++loaderCalls; };
    ASSERT_TRUE(app->Init());
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(CurrentState(), "LoadingState");
    EXPECT_EQ(loaderCalls, 1);
    ASSERT_NE(AppContext::Get().stateManager->Find(u"ExitState"), nullptr);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(loaderCalls, 1); // loading happens once

    traced.clear();
    // Close is handled and traced at once, but the app only quits on the next Frame.
    EXPECT_TRUE(app->WindowProc({MSG_CLOSE, 0, 0}));
    EXPECT_EQ(traced, "Shutdown\n");
    EXPECT_FALSE(app->Frame()); // the exit screen quits from inside the update
    EXPECT_TRUE(app->IsQuitRequested());
    EXPECT_EQ(AppContext::Existing(), nullptr);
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
    MakePack();
    ScriptChecks checks;
    app->RegisterScriptChecks(checks);
    ASSERT_TRUE(app->Init());
    std::string found;
    // Before the first Frame no state is current, and the check reports that as what it found.
    EXPECT_FALSE(checks.Run("state", {"LoadingState"}, found));
    EXPECT_EQ(found, "no state");
    ASSERT_TRUE(app->Frame());
    EXPECT_TRUE(checks.Run("state", {"LoadingState"}, found));
    EXPECT_FALSE(checks.Run("state", {"MenuState"}, found));
    EXPECT_EQ(found, "LoadingState");
}

TEST_F(LogicAppRun, RunEndsAfterExitStateAndDestroysTheWindow) {
    MakePack();
    ASSERT_TRUE(app->Init());
    int frames = 0;
    // The observer runs once per frame; posting at frame 3 queues the close for the run loop to
    // pick up.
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
