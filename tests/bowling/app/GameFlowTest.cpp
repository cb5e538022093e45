/*
 * Tests bowling input and game flow. The StrokeReading tests feed point lists to
 * InitParamChoice::ComputeThrow and compare the throw it returns. LampMessages checks the range of
 * animations each message draws from. The SingleGameFlow tests play throws on the context's
 * SingleGame: each Frame advances the manual clock by 33 ms and renders the current screen. The
 * fixture's SetUp enters and starts the game before every test, and Throw waits for the input
 * screen to return before it ends.
 */
#include "bowling/game/BowlingAnimation.h"
#include "bowling/game/InitParamChoice.h"
#include "bowling/game/LampAnimation.h"
#include "bowling/game/LaneSprites.h"
#include "bowling/resources/GenericAnimMng.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "bowling/sim/Settings.h"
#include "bowling/sim/TrigTables.h"
#include "tests/bowling/app/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// EXPECT rather than ASSERT, so a failed load is reported and the tables are still returned.
TrigTables Trig() {
    TrigTables trig;
    EXPECT_TRUE(trig.Load(TrigTables::Generate()));
    return trig;
}

// duration is the stroke time in milliseconds, and expected is the throw it should give.
struct StrokeCase {
    const char* what;
    std::vector<StrokePoint> points;
    float length;
    int64_t duration;
    ThrowParams expected;
};

TEST(StrokeReading, TableOfStrokes) {
    const TrigTables trig = Trig();
    const std::vector<StrokePoint> straight = {{50, 0}, {50, 100}, {50, 200}, {50, 300}};
    const std::vector<StrokePoint> bowsLeft = {{50, 0}, {40, 100}, {50, 200}, {60, 300}};
    const std::vector<StrokePoint> bowsRight = {{50, 0}, {60, 100}, {50, 200}, {40, 300}};
    // Speed follows length over time: 300 in 100 ms gives vy 900, 30 in 1000 ms gives 100, and 150
    // in 330 ms gives 500. Strokes that run backwards, sideways or more than 45 degrees off give
    // vx0 of ±120 at 500. Bows give a hook of ±66.67, capped at ±80 when quick.
    const StrokeCase cases[] = {
        {"fast straight", straight, 300, 100, {50, 0, 0, 900, 0}},
        {"slow straight", straight, 30, 1000, {50, 0, 0, 100, 0}},
        {"mid speed", straight, 150, 330, {50, 0, 0, 500, 0}},
        {"towards the bowler, ending left", {{50, 300}, {40, 0}}, 300, 100, {50, 0, 120, 500, 0}},
        {"towards the bowler, ending right", {{40, 300}, {50, 0}}, 300, 100, {40, 0, -120, 500, 0}},
        {"sideways", {{30, 100}, {45, 100}, {60, 100}}, 30, 100, {30, 0, -120, 500, 0}},
        {"more than 45 degrees off",
         {{50, 0}, {100, 40}, {150, 80}},
         130,
         100,
         {50, 0, 120, 500, 0}},
        {"more than 45 degrees off to the left",
         {{50, 0}, {0, 40}},
         65,
         100,
         {50, 0, -120, 500, 0}},
        {"bowing left of its chord hooks right", bowsLeft, 330, 500, {50, 0, 0, 726, 66.66667f}},
        {"bowing right of its chord hooks left", bowsRight, 330, 500, {50, 0, 0, 726, -66.66667f}},
        {"a quick bow is held at the hook limit", bowsLeft, 330, 100, {50, 0, 0, 900, 80}},
        {"the same millisecond counts as one", bowsRight, 330, 0, {50, 0, 0, 900, -80}},
    };
    for (const StrokeCase& c : cases) {
        // Labels each failure with the case's name.
        SCOPED_TRACE(c.what);
        const ThrowParams p = InitParamChoice::ComputeThrow(c.points, c.length, c.duration, trig);
        EXPECT_EQ(p.x0, c.expected.x0);
        // Every case expects y0 to be 0.
        EXPECT_EQ(p.y0, 0.0f);
        EXPECT_NEAR(p.vx0, c.expected.vx0, 0.01);
        EXPECT_NEAR(p.vy, c.expected.vy, 0.01);
        EXPECT_NEAR(p.ax, c.expected.ax, 0.001);
    }
}

TEST(StrokeReading, ShortStrokesAimAtTheirLastPointWithoutHook) {
    const TrigTables trig = Trig();
    // Two and three points: the last is the aim; a slant of 1 in 10.
    for (const std::vector<StrokePoint>& points :
         {std::vector<StrokePoint>{{50, 0}, {60, 100}},
          std::vector<StrokePoint>{{50, 0}, {40, 50}, {60, 100}}}) {
        // 200 pixels in 440 ms is the same rate as 150 in 330 ms, hence the 500 checked below.
        const ThrowParams p = InitParamChoice::ComputeThrow(points, 200, 440, trig);
        // 10 across for 100 forward gives a ratio of 0.1.
        EXPECT_NEAR(p.vx0 / p.vy, 0.1, 0.001);
        EXPECT_NEAR(std::hypot(p.vx0, p.vy), 500, 0.5);
        EXPECT_EQ(p.ax, 0.0f);
    }
}

class SingleGameFlow : public GameFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first: it asserts that the pack built and creates the 240 x 320
        // surface.
        GameFixture::SetUp();
        game.Enter();
        game.StartGame();
    }
    void Throw(const ThrowParams& params) {
        // PlayOut then renders frames until the input screen is back, so the next Throw finds the
        // game ready.
        ASSERT_TRUE(game.ReadyForThrow());
        game.Throw(params);
        PlayOut(game);
    }
    CGameScore& Score() { return game.CurrentPlayer()->Score(); }

    // Bound at construction, which works because GameFixture's constructor has already initialised
    // the context.
    SingleGame& game = *context.singleGame;
};

// In the tests below, x0 53 knocks down the whole rack and 52 leaves two pins standing.
constexpr ThrowParams Strike{53, 0, 0, 500, 0};
constexpr ThrowParams EightPins{52, 0, 0, 500, 0};

TEST_F(SingleGameFlow, AStrokeOnTheLaneThrowsAndAOnePointTouchDoesNot) {
    ASSERT_EQ(context.screens.Current(), &game);
    // A touch without a move is no stroke.
    game.StylusDown(120, 300);
    // A press and release at the same point produce no throw, so the game stays on its input
    // screen.
    game.StylusUp(120, 300);
    EXPECT_EQ(game.SubScreen(), &static_cast<State&>(game.Input()));

    // Straight up the middle, 150 pixels in 330 ms: speed 500; the move above the lane
    // picture is not recorded, but the release point still ends the stroke.
    game.StylusDown(120, 300);
    clock.AdvanceMilliseconds(110);
    game.StylusMove(120, 250);
    clock.AdvanceMilliseconds(110);
    game.StylusMove(120, 200);
    game.StylusMove(120, 100);
    clock.AdvanceMilliseconds(110);
    game.StylusUp(120, 150);
    const BowlingAnimation& throwScreen = game.Animation();
    ASSERT_EQ(game.SubScreen(), &static_cast<const State&>(throwScreen));
    const ThrowParams& p = throwScreen.Thrown();
    // The start x is the truncated lane x of the press point, not of the release point.
    EXPECT_EQ(p.x0, std::trunc(ScreenToLane(120, 300).x));
    EXPECT_EQ(p.vx0, 0.0f);
    EXPECT_EQ(p.vy, 500.0f);
    EXPECT_EQ(p.ax, 0.0f);
    PlayOut(game);
    EXPECT_EQ(Score().Ball(1, 1), 8);
}

TEST_F(SingleGameFlow, AGutterBallRollsToTheEndOfTheLaneAndLeavesThePinSetterIdle) {
    game.Throw({2, 0, -120, 500, 0});
    int32_t frames = 0;
    float lastY = 0;
    // The 300-frame cap stops the loop if the animation never ends.
    while (game.Animation().IsActive() && frames < 300) {
        Frame();
        ++frames;
        if (game.Animation().IsActive()) {
            // On every active frame the ball stays in the left gutter.
            EXPECT_EQ(game.Animation().BallPosition().x, Lane::LeftGutter);
            lastY = game.Animation().BallPosition().y;
        }
    }
    // 805 units at 500 a second are 49 frames of 33 ms.
    EXPECT_EQ(frames, 49);
    EXPECT_GT(lastY, 780.0f);
    EXPECT_EQ(Score().Ball(1, 1), 0);
    EXPECT_TRUE(game.PinSetter().IsDone());
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::Miss);
}

TEST_F(SingleGameFlow, MessagesFollowTheMarksAndThePinSetterSkipsForAStrike) {
    Throw(Strike);
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::Strike);
    EXPECT_FALSE(game.PinSetter().IsDone());
    EXPECT_EQ(game.PinSetter().Elapsed(), 1033); // no pin to lift: the bar starts at 1000 ms
    Throw(Strike);
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::DoubleStrike);
    Throw(Strike);
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::TripleStrike);
    Throw(EightPins);
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::None);
    EXPECT_EQ(game.PinSetter().Elapsed(), 33); // it lifts the two pins left
    bool standing[10];
    game.NextPins(standing);
    EXPECT_EQ(std::count(standing, standing + 10, true), 2);
    // A second ball in the gutter is a miss. Released while the pin setter is at work, it
    // finds the rack in place: the pin setter stops.
    game.Throw({2, 0, -120, 500, 0});
    // The pin setter stops as soon as the ball is released, before any frame runs.
    EXPECT_TRUE(game.PinSetter().IsDone());
    PlayOut(game);
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::Miss);
    // Frame scores: X X X is 30, X X 8 is 28, X 8 0 is 18 and 8 0 is 8, for 84 by frame four.
    EXPECT_EQ(Score().ShownScore(4), 30 + 28 + 18 + 8);
}

TEST_F(SingleGameFlow, AMessageAnimationPlaysOnceAndTheSheetReturns) {
    Throw(Strike);
    ASSERT_TRUE(game.Lamp().ShowsMessage());
    // A strike's message draws from animations 8 to 10, the same range LampMessages checks.
    const int32_t index = game.Lamp().AnimationIndex();
    EXPECT_GE(index, 8);
    EXPECT_LE(index, 10);
    const int32_t duration = context.animations->Get(index)->GetDuration();
    int32_t ms = 0;
    // Counts 33 ms frames until the message ends, capped at ten seconds.
    while (game.Lamp().ShowsMessage() && ms < 10'000) {
        Frame();
        ms += 33;
    }
    EXPECT_GE(ms, duration);
    // The message must end within about three frames after the animation's duration.
    EXPECT_LT(ms, duration + 100);
}

// The rows of a surface from row first on that differ between two pictures.
int32_t RowsThatDiffer(const Graphics::Surface16& a, const Graphics::Surface16& b, int32_t first) {
    // Counts each differing row once: the inner loop stops at the row's first difference. b must
    // be at least as large as a.
    int32_t rows = 0;
    for (int32_t y = first; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(SingleGameFlow, TheLastPlaybackFrameStillShowsThePinsLeftStanding) {
    game.Throw(EightPins);
    int32_t frames = 0;
    while (game.Animation().IsActive() && frames < 300) {
        // The fixture's lane picture does not cover the screen.
        (void)surface.Clear();
        Frame();
        ++frames;
    }
    ASSERT_FALSE(game.Animation().IsActive());
    bool left[10];
    // These are the pins that survived the throw; the reference drawing puts only these on the
    // lane.
    game.Animation().PinsLeftStanding(left);
    ASSERT_EQ(std::count(left, left + 10, true), 2);
    // The same lane with only those pins on it: below the lamp the frame must be just that.
    Graphics::Surface16 last;
    ASSERT_EQ(last.Create(240, 320, false), Graphics::SurfaceResult::Ok);
    game.DrawLane(last);
    LaneSprites::DrawStandingPins(*context.images, last, left);
    // The two pictures are compared only from the bar row down.
    EXPECT_EQ(RowsThatDiffer(surface, last, SkittleMover::BarRow), 0);
    // And the pins do show: the bare lane differs from it.
    Graphics::Surface16 bare;
    ASSERT_EQ(bare.Create(240, 320, false), Graphics::SurfaceResult::Ok);
    game.DrawLane(bare);
    // This check shows the comparison above is not trivially equal.
    EXPECT_GT(RowsThatDiffer(bare, last, SkittleMover::BarRow), 0);
}

TEST_F(SingleGameFlow, PinsLiftedIntoThePinSetterKeepWhatShowsAboveItsRake) {
    SkittleMover& setter = game.PinSetter();
    // Started directly, with no throw, so the rack is whole.
    setter.Start();
    // The frames of the lift, drawn on the lane as the game draws them, each compared with the
    // pins raised by the same amount and left whole, under the bar.
    int32_t compared = 0;
    while (!setter.IsDone() && setter.Elapsed() < 1500) {
        // The fixture's lane picture does not cover the screen.
        (void)surface.Clear();
        game.DrawLane(surface);
        setter.RenderFrame(surface);
        const int32_t elapsed = setter.Elapsed();
        // Only the lift phase, from 500 to 1500 ms, is compared.
        if (elapsed < 500 || elapsed >= 1500)
            continue;
        // The lift rises over 500 to 1000 ms and falls over 1000 to 1500 ms, and 0.002 is 1/500
        // per millisecond. At 750 ms and at 1250 ms it is half of Lift.
        const int32_t lift =
            elapsed < 1000
                ? static_cast<int32_t>(static_cast<float>(elapsed - 500) * 0.002f *
                                       SkittleMover::Lift)
                : static_cast<int32_t>((1.0f - static_cast<float>(elapsed - 1000) * 0.002f) *
                                       static_cast<float>(SkittleMover::Lift));
        // Only lifts that keep every pin below the housing: those must show whole.
        float highest = 320.0f;
        for (int32_t pin = 1; pin <= 10; ++pin) {
            const float y = CCalculateSystemStatus::PinSpot(pin).y + Lane::DeckStart;
            // highest is the smallest screen row reached over the ten pins at this lift.
            highest = std::min(highest, LaneToScreenY(y) - 33.0f - static_cast<float>(lift));
        }
        // Frames where any pin reaches above the bar row are skipped.
        if (highest < static_cast<float>(SkittleMover::BarRow))
            continue;
        Graphics::Surface16 expected;
        ASSERT_EQ(expected.Create(240, 320, false), Graphics::SurfaceResult::Ok);
        game.DrawLane(expected);
        // The expected picture is drawn in this order: lane, red lamps, all ten pins raised by
        // lift, then the bar on top.
        game.DrawLamps(expected, ImageTable::RedLight, 0);
        bool all[10];
        std::fill(all, all + 10, true);
        LaneSprites::DrawStandingPins(*context.images, expected, all, lift);
        setter.DrawBar(expected, 0);
        EXPECT_EQ(RowsThatDiffer(surface, expected, 0), 0) << elapsed;
        // The case bites: some pin top is raised into the bar's rows.
        if (highest < static_cast<float>(SkittleMover::BarRow + SkittleMover::BarHeight))
            ++compared;
    }
    // At least one compared frame must have pins reaching into the bar's rows, or the test proves
    // nothing.
    EXPECT_GT(compared, 0);
}

TEST_F(SingleGameFlow, AGutterGameNeitherCelebratesNorAsksForAName) {
    constexpr ThrowParams Gutter{2, 0, -120, 500, 0};
    // Throw asserts ReadyForThrow each time, so a stuck game fails instead of looping.
    while (!game.IsGameOver())
        Throw(Gutter);
    EXPECT_EQ(Score().Total(10), 0);
    EXPECT_NE(game.Lamp().MessageId(), LampAnimation::HighScore);
    game.StylusDown(120, 250);
    // After game over, a tap on the lane returns to the main menu.
    game.StylusUp(120, 250);
    EXPECT_EQ(context.screens.Current(), static_cast<State*>(context.mainMenu.get()));
    // The first high score entry stays at 0, so no name was recorded.
    EXPECT_EQ(context.settings->Entry(0, 0).score, 0);
}

TEST(LampMessages, EachMessageDrawsFromItsOwnAnimations) {
    struct Range {
        int32_t id, low, high;
    };
    for (const Range& r :
         {Range{LampAnimation::Miss, 0, 3}, Range{LampAnimation::Spare, 4, 7},
          Range{LampAnimation::Strike, 8, 10}, Range{LampAnimation::DoubleStrike, 11, 12},
          Range{LampAnimation::TripleStrike, 13, 13}, Range{LampAnimation::HighScore, 14, 14}}) {
        // A random value of 0.0 picks the lowest animation of a message's range, and one just
        // below 1 picks the highest.
        EXPECT_EQ(LampAnimation::AnimationFor(r.id, 0.0), r.low) << r.id;
        EXPECT_EQ(LampAnimation::AnimationFor(r.id, 0.9999999), r.high) << r.id;
    }
    // Ids 3 and 0 have no animation and give -1.
    EXPECT_EQ(LampAnimation::AnimationFor(3, 0.5), -1);
    EXPECT_EQ(LampAnimation::AnimationFor(0, 0.5), -1);
}

TEST_F(SingleGameFlow, TheSeedDecidesTheMessageChoice) {
    std::vector<int32_t> first, second;
    for (std::vector<int32_t>* run : {&first, &second}) {
        // Both runs reseed with 258 before drawing eight choices.
        context.SeedRandom(258);
        for (int32_t i = 0; i < 8; ++i) {
            game.Lamp().SetMessage(LampAnimation::Strike);
            run->push_back(game.Lamp().AnimationIndex());
        }
    }
    EXPECT_EQ(first, second);
    // Without this check, two runs of one repeated index would pass trivially.
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 8); // it does vary
}

TEST_F(SingleGameFlow, TheCloseBoxEndsTheGameWithoutScoring) {
    Throw(Strike);
    // A tap at (210, 10) hits the close box.
    game.StylusDown(210, 10);
    game.StylusUp(210, 10);
    EXPECT_EQ(context.screens.Current(), static_cast<State*>(context.mainMenu.get()));
    // One strike has started one frame; closing the game adds nothing to the high score table.
    EXPECT_EQ(Score().FramesStarted(), 1);
    EXPECT_EQ(context.settings->Entry(0, 0).score, 0);
}

} // namespace
