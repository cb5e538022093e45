/*
 * Tests GameApp's main loop, message translation and parameters against fake windows that move a
 * shared ManualClock, whose readings are microseconds. RecordingApp logs each virtual callback and
 * the clock reading at each frame, so a test can compare both order and spacing. CreepingWindow
 * stands in for a platform that polls a counter, SleepingWindow for one that blocks until input or
 * a deadline, and the Loop fixture runs the app on an OffscreenWindow. A run ends when a frame
 * observer calls Quit after the wanted number of frames, or when a window hands back a quit
 * message.
 */
#include "engine/app/GameApp.h"
#include "platform/Sound.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform;

// Records every virtual call with the clock reading, so a test can check order and timing.
class RecordingApp final : public GameApp {
public:
    // Sets the protected frameRate directly; the default 50 gives the 20,000-microsecond frame
    // period the loop tests check (1,000,000 / 50).
    RecordingApp(const Clock& clock, Sound& sound, int32_t rate = 50) : GameApp(clock, sound) {
        frameRate = rate;
    }

    // Reads the clock at the start of each frame, so the gaps between entries in frameTimes show
    // the schedule the loop keeps.
    bool Frame() override {
        frameTimes.push_back(GetClock().PerformanceCounter());
        log.push_back("Frame");
        return true;
    }
    bool OnClose() override {
        log.push_back("OnClose");
        return true;
    }
    void OnDeactivate() override { log.push_back("OnDeactivate"); }
    void OnActivate() override { log.push_back("OnActivate"); }
    void MouseDown(int32_t x, int32_t y) override { Point("MouseDown", x, y); }
    void MouseMove(int32_t x, int32_t y) override { Point("MouseMove", x, y); }
    void MouseUp(int32_t x, int32_t y) override { Point("MouseUp", x, y); }
    void KeyDown(int32_t k) override { log.push_back("KeyDown " + std::to_string(k)); }
    void KeyUp(int32_t k) override { log.push_back("KeyUp " + std::to_string(k)); }

    // Handed to the loop whenever it asks; tests use 0 (the default), a count such as 300 or
    // GameApp::IDLE_FOREVER.
    int32_t IdleMilliseconds() override { return idle; }

    // These write the protected fields directly, so the translation test can set orientation and
    // size without a window or SetParam.
    void SetOrientationField(int32_t o) { orientation = o; }
    void SetSize(int32_t w, int32_t h) {
        width = w;
        height = h;
    }

    std::vector<std::string> log;
    std::vector<int64_t> frameTimes;
    int32_t idle = 0;

private:
    // Formats entries as "name x,y", the exact form the expected logs spell out.
    void Point(const char* name, int32_t x, int32_t y) {
        log.push_back(std::string(name) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// A window whose waits let the clock creep forward in fixed steps, like a loop that polls a real
// counter: frames can only start at the first poll after the period has passed.
class CreepingWindow final : public Window {
public:
    CreepingWindow(ManualClock& clock, int64_t step) : clock(clock), step(step), screen(4, 4) {}
    Screen& GetScreen() override { return screen; }
    bool PeekMessage(Message& out) override { return TakePosted(out); }
    // Posted messages come first; a wait with no deadline (negative) would never end here, so it
    // returns a quit instead. Otherwise one poll moves the clock a step and reports no message.
    bool WaitMessage(Message& out, const Clock&, int64_t deadline) override {
        if (TakePosted(out))
            return true;
        if (deadline < 0) {
            out = {MSG_QUIT, 0, 0};
            return true;
        }
        // With a step of 7,000 the readings run 7000, 14000, 21000, so a deadline is only noticed
        // at the first step past it.
        clock.AdvanceMicroseconds(step);
        return false;
    }
    void Destroy() override {}
    void Raise() override {}
    void ToggleFullscreen() override {}

private:
    ManualClock& clock;
    int64_t step;
    MemoryScreen screen;
};

// A desktop-like window that really waits: each wait is recorded with its deadline; a wait ends
// with the next message of the person at its time (the clock jumps there) unless the deadline
// comes first, and with a quit when nothing is left.
class SleepingWindow final : public Window {
public:
    explicit SleepingWindow(ManualClock& clock) : clock(clock), screen(4, 4) {}
    Screen& GetScreen() override { return screen; }
    bool PeekMessage(Message& out) override { return TakePosted(out); }
    bool WaitMessage(Message& out, const Clock&, int64_t deadline) override {
        // Recorded before anything else, so a wait that is answered by a posted message is counted
        // too.
        waits.push_back(deadline);
        if (TakePosted(out))
            return true;
        // Input is delivered if the wait has no deadline or the input is due by it; the clock
        // jumps to exactly its time, so a frame right after starts at that reading.
        if (!input.empty() && (deadline < 0 || input.front().first <= deadline)) {
            clock.AdvanceMicroseconds(input.front().first - clock.PerformanceCounter());
            out = input.front().second;
            input.erase(input.begin());
            return true;
        }
        if (deadline < 0) {
            out = {MSG_QUIT, 0, 0};
            return true;
        }
        // Nothing due before the deadline: the clock lands exactly on it, which is why timed idle
        // gaps come out exact.
        clock.AdvanceMicroseconds(deadline - clock.PerformanceCounter());
        return false;
    }
    void Destroy() override {}
    void Raise() override {}
    void ToggleFullscreen() override {}
    // Both idle tests run on this window; the headless case below keeps the frame schedule with
    // the same IDLE_FOREVER setting.
    bool SleepsWhenIdle() const override { return true; }

    // Input the person gives at a clock reading (microseconds).
    std::vector<std::pair<int64_t, Message>> input;
    // A -1 entry is a wait without a deadline.
    std::vector<int64_t> waits;

private:
    ManualClock& clock;
    MemoryScreen screen;
};

struct Loop : ::testing::Test {
    ManualClock clock;
    SilentSound sound;
    // Shares the fixture's clock, which every frame gap below is measured on.
    OffscreenWindow window{4, 4, &clock};
    RecordingApp app{clock, sound};

    // Runs before each test; tests that use another window call SetWindow again.
    void SetUp() override { app.SetWindow(&window); }
    // Runs the loop until `frames` frames have run, then quits.
    void RunFrames(size_t frames) {
        // Called by the loop around each frame; Quit is requested as soon as the count is reached,
        // so exactly `frames` frames run.
        app.SetFrameObserver([&] {
            if (app.frameTimes.size() >= frames)
                app.Quit();
        });
        app.Run();
    }
};

// Five frames give four gaps, each exactly one period.
TEST_F(Loop, FramesStartOneFramePeriodApartAtFiftyPerSecond) {
    RunFrames(5);
    ASSERT_EQ(app.frameTimes.size(), 5u);
    for (size_t i = 1; i < app.frameTimes.size(); ++i)
        EXPECT_EQ(app.frameTimes[i] - app.frameTimes[i - 1], 20'000) << "frame " << i;
}

TEST_F(Loop, PollingCounterStartsEachFrameAtTheFirstReadingPastThePeriod) {
    // 7,000-tick polls: readings 7000, 14000, 21000, ... A frame needs 20,000 ticks since the
    // last one, so frames start at 21000 (first reading past 20000 from 0), 42000, 63000, ...
    CreepingWindow creeping(clock, 7'000);
    app.SetWindow(&creeping);
    RunFrames(6);
    ASSERT_EQ(app.frameTimes.size(), 6u);
    EXPECT_EQ(app.frameTimes[0], 21'000);
    for (size_t i = 1; i < app.frameTimes.size(); ++i) {
        const int64_t gap = app.frameTimes[i] - app.frameTimes[i - 1];
        EXPECT_GE(gap, 20'000);
        // Frames fall on multiples of 7,000 (21,000 apart here), so a gap can overshoot the period
        // by less than one poll step, never by a whole one.
        EXPECT_LT(gap, 27'000);
    }
}

// The press posted before Run is handled before the first frame; the two posted during frame 1 are
// handled before frame 2, and neither shifts the 20,000 spacing.
TEST_F(Loop, MessagesAreHandledBetweenFramesWithoutDelayingThem) {
    window.PostMessage(PointerMessage(MSG_LBUTTONDOWN, 1, 2));
    int32_t observed = 0;
    app.SetFrameObserver([&] {
        ++observed;
        if (observed == 1) {
            window.PostMessage(PointerMessage(MSG_MOUSEMOVE, 3, 4));
            window.PostMessage(PointerMessage(MSG_LBUTTONUP, 3, 4));
        }
        if (observed == 3)
            app.Quit();
    });
    app.Run();
    const std::vector<std::string> expected = {"MouseDown 1,2", "Frame", "MouseMove 3,4",
                                               "MouseUp 3,4",   "Frame", "Frame"};
    EXPECT_EQ(app.log, expected);
    ASSERT_EQ(app.frameTimes.size(), 3u);
    EXPECT_EQ(app.frameTimes[1] - app.frameTimes[0], 20'000);
    EXPECT_EQ(app.frameTimes[2] - app.frameTimes[1], 20'000);
}

// Keys still reach the app while it is inactive; the only frame comes after reactivation.
TEST_F(Loop, InactiveWindowRunsNoFramesUntilReactivated) {
    window.PostMessage(ActivateMessage(false));
    window.PostMessage(KeyMessage(MSG_KEYDOWN, 'A'));
    window.PostMessage(ActivateMessage(true));
    RunFrames(1);
    const std::vector<std::string> expected = {"OnDeactivate", "KeyDown 65", "OnActivate", "Frame"};
    EXPECT_EQ(app.log, expected);

    // Deactivated for good: the loop only waits for messages, and no frame runs.
    RecordingApp idle(clock, sound);
    OffscreenWindow other(4, 4, &clock);
    idle.SetWindow(&other);
    other.PostMessage(ActivateMessage(false));
    // Run returns with no frame at all; the app stays inactive.
    idle.Run();
    EXPECT_TRUE(idle.frameTimes.empty());
    EXPECT_TRUE(idle.IsInactive());
}

// The third argument marks a repeat; both repeats are dropped, leaving one press and one release.
TEST_F(Loop, HeldKeyGivesOneKeyDownAndOneKeyUp) {
    window.PostMessage(KeyMessage(MSG_KEYDOWN, 'Q'));
    window.PostMessage(KeyMessage(MSG_KEYDOWN, 'Q', true));
    window.PostMessage(KeyMessage(MSG_KEYDOWN, 'Q', true));
    window.PostMessage(KeyMessage(MSG_KEYUP, 'Q'));
    RunFrames(1);
    const std::vector<std::string> expected = {"KeyDown 81", "KeyUp 81", "Frame"};
    EXPECT_EQ(app.log, expected);
}

// After two frames the window is destroyed, and its destroy handling leaves a quit in its own
// queue.
TEST_F(Loop, QuitEndsTheLoopAtTheNextTickAndDestroysTheWindow) {
    RunFrames(2);
    EXPECT_EQ(app.frameTimes.size(), 2u);
    EXPECT_TRUE(window.IsDestroyed());
    // Destroying the window posts the quit message, as its destroy message asks.
    Message m;
    ASSERT_TRUE(window.PeekMessage(m));
    EXPECT_EQ(m.code, MSG_QUIT);
}

// The key posted after the quit never reaches the app, and closing alone does not destroy the
// window.
TEST_F(Loop, QuitMessageEndsTheLoopAndCloseGoesToOnClose) {
    window.PostMessage({MSG_CLOSE, 0, 0});
    window.PostQuit(0);
    window.PostMessage(KeyMessage(MSG_KEYDOWN, 'Z'));
    app.Run();
    const std::vector<std::string> expected = {"OnClose"};
    EXPECT_EQ(app.log, expected);
    EXPECT_FALSE(window.IsDestroyed());
}

// 120 frames at 50 per second span 2.4 s and the last second holds 50; 75 frames at 30 per second
// give 30.
TEST_F(Loop, MeasuredFpsCountsTheFramesOfTheLastSecond) {
    RunFrames(120);
    EXPECT_EQ(app.MeasuredFps(), 50);
    RecordingApp bowling(clock, sound, 30);
    OffscreenWindow other(4, 4, &clock);
    bowling.SetWindow(&other);
    bowling.SetFrameObserver([&] {
        if (bowling.frameTimes.size() >= 75)
            bowling.Quit();
    });
    bowling.Run();
    EXPECT_EQ(bowling.MeasuredFps(), 30);
}

// The first frame runs at 0 and the loop waits until 20,000; with nothing moving it then waits
// without a deadline (-1) instead of running the 250 frames of the five seconds, and the press at
// 5,000,123 is followed by a frame at that same reading.
TEST_F(Loop, IdleProgramSleepsUntilInputAndDrawsItAtOnce) {
    SleepingWindow sleeping(clock);
    app.SetWindow(&sleeping);
    app.idle = GameApp::IDLE_FOREVER;
    sleeping.input.push_back({5'000'123, PointerMessage(MSG_LBUTTONDOWN, 7, 8)});
    RunFrames(2);
    const std::vector<std::string> expected = {"Frame", "MouseDown 7,8", "Frame"};
    EXPECT_EQ(app.log, expected);
    // After the first frame one wait without a deadline, not 250 frames; the frame after the
    // press starts at once.
    ASSERT_GE(sleeping.waits.size(), 2u);
    EXPECT_LE(sleeping.waits.size(), 3u);
    EXPECT_EQ(sleeping.waits[0], 20'000);
    EXPECT_EQ(sleeping.waits[1], -1);
    ASSERT_EQ(app.frameTimes.size(), 2u);
    EXPECT_EQ(app.frameTimes[1], 5'000'123);
}

// An idle of 300 milliseconds spaces frames 300,000 microseconds apart.
TEST_F(Loop, TimedIdleSleepsUntilTheNextChangeOnly) {
    SleepingWindow sleeping(clock);
    app.SetWindow(&sleeping);
    app.idle = 300;
    RunFrames(3);
    ASSERT_EQ(app.frameTimes.size(), 3u);
    EXPECT_EQ(app.frameTimes[1] - app.frameTimes[0], 300'000);
    EXPECT_EQ(app.frameTimes[2] - app.frameTimes[1], 300'000);
}

TEST_F(Loop, BusyProgramOrCountedFramesKeepTheSchedule) {
    // A program with something moving, a headless window and a run that counts frames all see
    // every frame one period apart.
    const auto check = [&](RecordingApp& runner) {
        runner.SetFrameObserver([&] {
            if (runner.frameTimes.size() >= 4)
                runner.Quit();
        });
        runner.Run();
        ASSERT_EQ(runner.frameTimes.size(), 4u);
        for (size_t i = 1; i < runner.frameTimes.size(); ++i)
            EXPECT_EQ(runner.frameTimes[i] - runner.frameTimes[i - 1], 20'000);
    };
    // A sleeping window with idle 0 (something moving) keeps the period.
    SleepingWindow sleeping(clock);
    RecordingApp moving(clock, sound);
    moving.SetWindow(&sleeping);
    check(moving);

    RecordingApp headless(clock, sound);
    OffscreenWindow offscreen(4, 4, &clock);
    headless.SetWindow(&offscreen);
    headless.idle = GameApp::IDLE_FOREVER;
    check(headless);

    RecordingApp scripted(clock, sound);
    SleepingWindow other(clock);
    scripted.SetWindow(&other);
    scripted.idle = GameApp::IDLE_FOREVER;
    // Wanting frames overrides IDLE_FOREVER on a sleeping window.
    scripted.SetFramesWanted([] { return true; });
    check(scripted);
}

// With 480 × 640: orientation 8 gives (480 − x, 640 − y), so (10, 20) becomes (470, 620);
// orientation 2 gives (640 − y, x) = (620, 10); orientation 4 gives (y, 480 − x) = (20, 470);
// orientations 0 and 1 pass points through.
TEST(MessageTranslation, PointerIsMappedByOrientation) {
    struct Case {
        int32_t orientation;
        int32_t x, y;
        std::string expected;
    };
    const Case cases[] = {
        {8, 0, 0, "MouseDown 480,640"},  {8, 10, 20, "MouseDown 470,620"},
        {1, 10, 20, "MouseDown 10,20"},  {0, 479, 639, "MouseDown 479,639"},
        {2, 10, 20, "MouseDown 620,10"}, {4, 10, 20, "MouseDown 20,470"},
    };
    ManualClock clock;
    SilentSound sound;
    for (const Case& c : cases) {
        RecordingApp app(clock, sound);
        app.SetSize(480, 640);
        app.SetOrientationField(c.orientation);
        EXPECT_TRUE(app.WindowProc(PointerMessage(MSG_LBUTTONDOWN, c.x, c.y)));
        ASSERT_EQ(app.log.size(), 1u);
        EXPECT_EQ(app.log[0], c.expected) << "orientation " << c.orientation;
    }
}

TEST(MessageTranslation, UnknownMessagesGoToTheDefaultProcedure) {
    ManualClock clock;
    SilentSound sound;
    RecordingApp app(clock, sound);
    // A code the app has no case for returns false and calls nothing.
    EXPECT_FALSE(app.WindowProc({0x0401, 0, 0}));
    EXPECT_TRUE(app.log.empty());
}

TEST(Params, GetAndSetFollowTheFlags) {
    ManualClock clock;
    SilentSound sound;
    RecordingApp app(clock, sound);
    // Flags combine: one call sets both width and height.
    app.SetParam(GameApp::PARAM_WIDTH | GameApp::PARAM_HEIGHT, 320);
    EXPECT_EQ(app.GetParam(GameApp::PARAM_WIDTH), 320);
    EXPECT_EQ(app.GetParam(GameApp::PARAM_HEIGHT), 320);
    app.SetParam(GameApp::PARAM_FRAME_RATE, 30);
    EXPECT_EQ(app.GetParam(GameApp::PARAM_FRAME_RATE), 30);
    // Orientation reads 0 until it is set.
    EXPECT_EQ(app.GetParam(GameApp::PARAM_ORIENTATION), 0);
    app.SetParam(GameApp::PARAM_ORIENTATION, GameApp::ORIENT_ROT180);
    EXPECT_EQ(app.Orientation(), GameApp::ORIENT_ROT180);
}

} // namespace
