#include "bowling/sim/Replay.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/TrigTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr bool AllStanding[10] = {true, true, true, true, true, true, true, true, true, true};

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(trig.Load(TrigTables::Generate())); }

    // The first straight throw from the foul line whose ball leaves a full rack with a count of
    // pins down that `wanted` accepts.
    ThrowParams FindThrow(const std::function<bool(int32_t)>& wanted) {
        CCalculateSystemStatus sim(trig);
        sim.SetPinRadius(8);
        for (float x0 = 20.0f; x0 < 85.0f; x0 += 0.5f) {
            const ThrowParams p{x0, 0.0f, 0.0f, 500.0f, 0.0f};
            (void)sim.PrepareThrow(p, AllStanding);
            if (sim.BallArrivesOnDeck())
                sim.Simulate();
            if (wanted(sim.KnockedDownCount()))
                return p;
        }
        ADD_FAILURE() << "no straight throw found";
        return {};
    }
    static Replay OnePlayer(const std::vector<ThrowParams>& releases, int32_t total) {
        Replay replay;
        replay.players.push_back({u"Ann", total});
        for (const ThrowParams& p : releases)
            replay.throws.push_back({0, p});
        return replay;
    }

    TrigTables trig;
    // Off the lane at once: the ball drops into the gutter and touches nothing.
    const ThrowParams gutter{-20.0f, 0.0f, 0.0f, 500.0f, 0.0f};
};

TEST_F(ReplayTest, EncodingKeepsEveryValueBitForBit) {
    Replay replay;
    replay.kind = Replay::Kind::HotSeat;
    replay.lane = 3;
    replay.pinSize = 7;
    replay.endedAt = 1'800'000'000;
    replay.players = {{u"Ann", 123}, {u"Bj\u00f6rn", 0}, {u"", 300}, {u"123456789", 7}};
    // Values whose bits a text round trip would lose: the smallest normal float, -0 and a
    // number with every mantissa bit set.
    replay.throws = {{0, {52.3456789f, 0.0f, -0.0f, 512.125f, 1.17549435e-38f}},
                     {3, {-999.0f, 599.0f, 1999.99988f, 50.0f, -200.0f}}};
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    Replay back;
    std::string error;
    ASSERT_TRUE(DecodeReplay(bytes, back, error)) << error;
    EXPECT_EQ(back.kind, replay.kind);
    EXPECT_EQ(back.lane, 3);
    EXPECT_EQ(back.pinSize, 7);
    EXPECT_EQ(back.endedAt, replay.endedAt);
    ASSERT_EQ(back.players.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.players[i].name, replay.players[i].name);
        EXPECT_EQ(back.players[i].total, replay.players[i].total);
    }
    ASSERT_EQ(back.throws.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.throws[i].player, replay.throws[i].player);
        EXPECT_EQ(
            std::memcmp(&back.throws[i].release, &replay.throws[i].release, sizeof(ThrowParams)),
            0);
    }
    EXPECT_EQ(EncodeReplay(back), bytes);
}

TEST_F(ReplayTest, DamagedFilesAreRefusedWithALine) {
    Replay replay = OnePlayer({gutter, gutter}, 0);
    const std::vector<uint8_t> good = EncodeReplay(replay);
    // Every cut of a good file is refused.
    for (size_t length = 0; length < good.size(); ++length) {
        Replay out;
        std::string error;
        EXPECT_FALSE(DecodeReplay({good.data(), length}, out, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    // Header: magic 0, version 4, kind 6, lane 7, pin size 8, players 9; the first player's
    // name length 18, the throw count 18 + 1 + 6 + 4 = 29, the first throw's player 31 and its
    // vy at 31 + 1 + 12.
    const struct {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"another magic", 0, {'X'}},
        {"a later format", 4, {2, 0}},
        {"an unknown kind", 6, {3}},
        {"a fifth lane", 7, {4}},
        {"pin size 9", 8, {9}},
        {"no players", 9, {0}},
        {"a name of ten units", 18, {10}},
        {"more throws than four perfect games", 29, {85, 0}},
        {"a throw by a second player", 31, {1}},
        {"a throw with no speed along the lane", 44, {0, 0, 0, 0}},
        {"a throw with a NaN", 44, {0, 0, 0xc0, 0x7f}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<ptrdiff_t>(c.at));
        Replay out;
        std::string error;
        EXPECT_FALSE(DecodeReplay(bytes, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    Replay out;
    std::string error;
    EXPECT_FALSE(DecodeReplay(longer, out, error));
    EXPECT_TRUE(DecodeReplay(good, out, error)) << error;
}

TEST_F(ReplayTest, PlaysBackPerfectAndGutterGamesToTheirTotals) {
    const ThrowParams strike = FindThrow([](int32_t down) { return down == 10; });
    std::string error;
    ReplayRun run(trig);
    ASSERT_TRUE(run.Run(OnePlayer(std::vector<ThrowParams>(12, strike), 300), error)) << error;
    EXPECT_TRUE(run.Scores()[0].IsGameOver());
    EXPECT_EQ(run.Scores()[0].ShownTotal(), 300);
    EXPECT_EQ(run.Balls().back().frame, 12) << "the second bonus ball";

    ASSERT_TRUE(run.Run(OnePlayer(std::vector<ThrowParams>(20, gutter), 0), error)) << error;
    EXPECT_TRUE(run.Scores()[0].IsGameOver());
    // A twenty-first ball after a gutter game is one the game never threw.
    EXPECT_FALSE(run.Run(OnePlayer(std::vector<ThrowParams>(21, gutter), 0), error));
    EXPECT_NE(error.find("over"), std::string::npos) << error;
}

TEST_F(ReplayTest, ASecondBallFindsWhatTheFirstLeftAndTheNextFrameAFullRack) {
    const ThrowParams some = FindThrow([](int32_t down) { return down > 0 && down < 10; });
    std::string error;
    ReplayRun run(trig);
    // The stored total is checked after the balls are played, so a wrong one still leaves them.
    EXPECT_FALSE(run.Run(OnePlayer({some, gutter, some}, -1), error));
    EXPECT_NE(error.find("-1"), std::string::npos) << error;
    ASSERT_EQ(run.Balls().size(), 3u);
    EXPECT_EQ(run.Balls()[1].standingBefore, run.Balls()[0].standingAfter);
    EXPECT_EQ(run.Balls()[1].standingAfter, run.Balls()[0].standingAfter) << "a gutter ball";
    EXPECT_EQ(run.Balls()[2].frame, 2);
    EXPECT_TRUE(std::all_of(run.Balls()[2].standingBefore.begin(),
                            run.Balls()[2].standingBefore.end(), [](bool up) { return up; }));
    const int32_t firstFrame = run.Scores()[0].ShownScore(1);
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, 10);
}

TEST_F(ReplayTest, PlayersTakingTurnsKeepTheirOwnSheets) {
    const ThrowParams strike = FindThrow([](int32_t down) { return down == 10; });
    Replay replay;
    replay.kind = Replay::Kind::HotSeat;
    replay.players = {{u"Ann", 300}, {u"Ben", 0}};
    // Frame by frame: Ann's strike, Ben's two gutter balls; the tenth frame in one go.
    for (int32_t frame = 1; frame <= 9; ++frame) {
        replay.throws.push_back({0, strike});
        replay.throws.push_back({1, gutter});
        replay.throws.push_back({1, gutter});
    }
    for (int32_t i = 0; i < 3; ++i)
        replay.throws.push_back({0, strike});
    replay.throws.push_back({1, gutter});
    replay.throws.push_back({1, gutter});
    std::string error;
    ReplayRun run(trig);
    ASSERT_TRUE(run.Run(replay, error)) << error;
    EXPECT_TRUE(run.Scores()[0].IsGameOver());
    EXPECT_TRUE(run.Scores()[1].IsGameOver());
    // Ben's gutter balls between Ann's strikes never leave her a half rack.
    for (const ReplayBall& ball : run.Balls()) {
        if (ball.player == 0) {
            EXPECT_TRUE(std::all_of(ball.standingBefore.begin(), ball.standingBefore.end(),
                                    [](bool up) { return up; }));
        }
    }
}

} // namespace
