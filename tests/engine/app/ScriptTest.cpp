/*
 * Exercises the script runner that drives an app from text. Parse turns script lines into
 * commands, checking each against a ScriptChecks registry of named checks and program commands.
 * Step then runs those commands against a GameApp and stops at a wait, a hold, the end or the
 * first failed check. InputApp logs every mouse and key event so a check can compare the log, and
 * the ScriptStep fixture gives each test a manual clock, silent sound and, when asked, an
 * off-screen window. Parse errors and step failures both name the script line. The last test
 * covers ParseDesktopOptions, which fills DesktopOptions from command-line words.
 */
#include "engine/app/Script.h"
#include "engine/app/Desktop.h"
#include "engine/app/GameApp.h"
#include "platform/Png.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Platform;

// Each event appends a one-letter tag, its numbers and a space, so a tap at 1,2 followed by key 13
// logs "D1,2 U1,2 K13 k13 ".
class InputApp final : public GameApp {
public:
    InputApp(const Clock& clock, Sound& sound) : GameApp(clock, sound) {}
    void MouseDown(int32_t x, int32_t y) override {
        log += "D" + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    void MouseMove(int32_t x, int32_t y) override {
        log += "M" + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    void MouseUp(int32_t x, int32_t y) override {
        log += "U" + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    void KeyDown(int32_t k) override { log += "K" + std::to_string(k) + " "; }
    void KeyUp(int32_t k) override { log += "k" + std::to_string(k) + " "; }
    std::string log;
};

// Builds two checks. The log check takes no arguments and compares the app's log at the moment it
// runs. The word check passes only for the argument yes. Both report what they saw through found,
// which failure messages quote.
ScriptChecks CountingChecks(const std::string& expectedLog, const InputApp& app) {
    ScriptChecks checks;
    checks.Register("log", 0,
                    [&app, expectedLog](const std::vector<std::string>&, std::string& found) {
                        found = app.log;
                        return app.log == expectedLog;
                    });
    checks.Register("word", 1, [](const std::vector<std::string>& args, std::string& found) {
        found = args[0];
        return args[0] == "yes";
    });
    return checks;
}

TEST(ScriptParse, RejectsBadLinesWithTheirNumber) {
    ScriptChecks checks;
    checks.Register("state", 1, [](const std::vector<std::string>&, std::string&) { return true; });
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1", "line 1: expected two coordinates"},
        {"# comment\n\ntap -1 2", "line 3: expected two coordinates"},
        {"key 0", "line 1: expected a key code"},
        {"key 13 14", "line 1: expected a key code"},
        {"wait x", "line 1: expected a frame count"},
        {"shot", "line 1: expected one file name"},
        {"expect visible Button", "line 1: unknown check"},
        {"expect state", "line 1: too few arguments"},
        {"jump 1 2", "line 1: unknown command"},
        {"hold on", "line 1: expected nothing after hold"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, checks, error)) << c.text;
        // rfind at position 0 only tests that the error starts with the expected text, so more
        // detail may follow it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    Script good;
    std::string error;
    // The good script mixes CRLF endings, leading spaces and a trailing newline, and still yields
    // one command for each of its eight lines.
    EXPECT_TRUE(good.Parse(
        "tap 1 2\r\n  down 3 4\nmove 5 6\nup 7 8\nkey 13\nwait 2\nshot a.png\nexpect state X\n",
        checks, error))
        << error;
    EXPECT_EQ(good.Commands().size(), 8u);
}

// A script stepped over an app that logs its input, shown in an off-screen window when a test
// needs one.
class ScriptStep : public ::testing::Test {
protected:
    // Replaces any earlier window and points the app at the new one; the fixture keeps ownership
    // through window.
    OffscreenWindow& ShowIn(int32_t width, int32_t height) {
        window = std::make_unique<OffscreenWindow>(width, height, &clock);
        app.SetWindow(window.get());
        return *window;
    }

    ManualClock clock;
    SilentSound sound;
    // Declared after clock and sound because members are built in declaration order, and the app
    // takes both.
    InputApp app{clock, sound};
    std::unique_ptr<OffscreenWindow> window;
    Script script;
    std::string error;
};

// A step runs commands until a wait. Tap and key each send a down and an up at once, so both show
// in the log before any frame. The wait 2 then uses two more steps, and the last step runs down,
// move, up and the log check together.
TEST_F(ScriptStep, InputReachesTheAppAndWaitsCountFrames) {
    ShowIn(4, 4);
    const ScriptChecks checks = CountingChecks("D1,2 U1,2 K13 k13 D3,4 M5,6 U5,6 ", app);
    ASSERT_TRUE(script.Parse("tap 1 2\nkey 13\nwait 2\ndown 3 4\nmove 5 6\nup 5 6\nexpect log\n",
                             checks, error));
    ASSERT_TRUE(script.Step(app, checks, error)); // before the first frame
    EXPECT_EQ(app.log, "D1,2 U1,2 K13 k13 ");
    ASSERT_TRUE(script.Step(app, checks, error)); // after frame 1: still waiting
    EXPECT_FALSE(script.Finished());
    ASSERT_TRUE(script.Step(app, checks, error)) << error; // after frame 2
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptStep, HoldStopsTheScriptWithoutFinishingIt) {
    ShowIn(4, 4);
    const ScriptChecks checks = CountingChecks("", app);
    // After hold, every step still succeeds but the script stays parked: Holding stays true,
    // Finished stays false, and key 14 never reaches the app.
    ASSERT_TRUE(script.Parse("key 13\nhold\nkey 14\n", checks, error)) << error;
    for (int32_t frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(script.Step(app, checks, error)) << error;
        EXPECT_TRUE(script.Holding());
        EXPECT_FALSE(script.Finished());
    }
    // Nothing after the hold runs.
    EXPECT_EQ(app.log, "K13 k13 ");
}

TEST_F(ScriptStep, FailedCheckNamesTheLineAndWhatWasFound) {
    const ScriptChecks checks = CountingChecks("", app);
    ASSERT_TRUE(script.Parse("expect word yes\n\nexpect word no\n", checks, error));
    std::string failure;
    EXPECT_FALSE(script.Step(app, checks, failure));
    EXPECT_EQ(failure, "line 3 failed: expect word no (found no)");
}

// Program commands and text checks receive the rest of the line as written instead of split words.
// "click  Start game " arrives as "Start game" without its outer spaces, while the double space
// inside "New  game" survives.
TEST_F(ScriptStep, ProgramCommandsAndTextChecksSeeTheLineAsWritten) {
    ScriptChecks checks;
    std::vector<std::string> clicked;
    checks.RegisterCommand(
        "click", 1,
        [&clicked](const std::vector<std::string>&, const std::string& rest, std::string& found) {
            if (rest == "Missing") {
                found = "no visible window Missing";
                return false;
            }
            clicked.push_back(rest);
            return true;
        });
    checks.RegisterText(
        "text", 2,
        [](const std::vector<std::string>& args, const std::string& rest, std::string& found) {
            found = rest;
            return args[0] == "Title" && rest == "Title New  game";
        });
    // click was registered with a minimum of one argument, so a bare click is refused at parse
    // time.
    EXPECT_FALSE(script.Parse("click\n", checks, error));
    EXPECT_EQ(error.rfind("line 1: too few arguments", 0), 0u) << error;
    ASSERT_TRUE(script.Parse("click  Start game \nexpect text Title New  game\nclick Missing\n",
                             checks, error))
        << error;
    std::string failure;
    // The click on Start game and the text check pass. Then click Missing fails with the message
    // its callback put in found, and the run stops there.
    EXPECT_FALSE(script.Step(app, checks, failure));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Start game"}));
    EXPECT_EQ(failure, "line 3 failed: click Missing (no visible window Missing)");
}

TEST_F(ScriptStep, ShotWritesTheLastFrame) {
    OffscreenWindow& shown = ShowIn(2, 1);
    const ScriptChecks checks;
    TestSupport::TempFolder folder;
    ASSERT_TRUE(script.Parse("shot " + (folder / "a.png") + "\n", checks, error));
    // shot needs a presented frame, and nothing has been presented yet.
    EXPECT_FALSE(script.Step(app, checks, error)); // nothing shown yet
    EXPECT_NE(error.find("no frame shown yet"), std::string::npos);

    uint16_t* origin = shown.GetMemoryScreen().Origin();
    ASSERT_NE(origin, nullptr);
    // Two distinct pixel values, presented, must come back unchanged from the PNG as a 2 by 1
    // image.
    origin[0] = 0x8410;
    origin[1] = 0xFFFF;
    shown.GetScreen().Present();
    // A fresh Script runs the same command again instead of reusing the one that failed.
    Script again;
    ASSERT_TRUE(again.Parse("shot " + (folder / "a.png") + "\n", checks, error));
    ASSERT_TRUE(again.Step(app, checks, error)) << error;
    std::vector<uint16_t> pixels;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadPng565(folder / "a.png", pixels, w, h, error)) << error;
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(pixels, (std::vector<uint16_t>{0x8410, 0xFFFF}));
}

TEST(DesktopOptions, ParsesTheOptionsAndRejectsMistakes) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions({"--scale", "3", "--fullscreen", "--headless", "--frames", "10",
                                     "--script", "s.txt", "--screenshot", "x.png", "--data", "pack",
                                     "--user-dir", "mine"},
                                    o, error));
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "x.png");
    EXPECT_EQ(o.dataFolder, "pack");
    EXPECT_EQ(o.userFolder, "mine");

    // Each list is refused: a zero scale, a negative or non-numeric frame count, an option with no
    // value, an unknown option, an empty user folder, and --headless given alone.
    const std::vector<std::vector<std::string>> bad = {
        {"--scale", "0"}, {"--scale"},    {"--frames", "-1"}, {"--frames", "ten"}, {"--script"},
        {"--what"},       {"--headless"}, {"--data"},         {"--user-dir", ""},
    };
    for (const auto& args : bad) {
        // A fresh DesktopOptions for each case keeps one case's partial parse from leaking into
        // the next.
        DesktopOptions b;
        EXPECT_FALSE(ParseDesktopOptions(args, b, error)) << args[0];
    }
}

} // namespace
