#include "bowling/sim/GameScore.h"
#include "bowling/sim/Player.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays the throws (pins down on the deck after each, cumulative within a frame).
CGameScore Play(const std::vector<int32_t>& throws) {
    CGameScore s;
    for (int32_t n : throws)
        EXPECT_TRUE(s.AddThrow(n)) << n;
    return s;
}

std::vector<int32_t> Shown(const CGameScore& s) {
    std::vector<int32_t> v;
    for (int32_t k = 1; k <= 10; ++k)
        v.push_back(s.ShownScore(k));
    return v;
}

TEST(GameScore, WholeGames) {
    struct Case {
        const char* name;
        std::vector<int32_t> throws;
        std::vector<int32_t> shown;
        int32_t total;
    };
    const std::vector<int32_t> strikes(12, 10);
    std::vector<int32_t> gutters(20, 0);
    std::vector<int32_t> spares; // 5 then 10 (5 + 5) in every frame, bonus 5
    for (int i = 0; i < 10; ++i) {
        spares.push_back(5);
        spares.push_back(10);
    }
    spares.push_back(5);
    const Case cases[] = {
        {"perfect", strikes, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}, 300},
        {"gutters", gutters, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"spares", spares, {15, 30, 45, 60, 75, 90, 105, 120, 135, 150}, 150},
        {"mixed",
         {10, 7, 10, 9, 9, 0, 10, 10, 3, 8, 6, 6, 10, 2, 4, 10, 10, 3},
         {20, 39, 48, 68, 86, 94, 100, 114, 118, 141},
         141},
    };
    for (const Case& c : cases) {
        const CGameScore s = Play(c.throws);
        EXPECT_TRUE(s.IsGameOver()) << c.name;
        EXPECT_EQ(Shown(s), c.shown) << c.name;
        EXPECT_EQ(s.Total(s.FramesStarted() - 1), c.total) << c.name;
        EXPECT_EQ(s.Total(10), c.total) << c.name;
    }
}

TEST(GameScore, GutterGameMarksEveryFrameAsAMiss) {
    const CGameScore s = Play(std::vector<int32_t>(20, 0));
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(s.FrameMark(i), CGameScore::MarkMiss) << i;
        EXPECT_EQ(s.Ball(i + 1, 1), 0);
        EXPECT_EQ(s.Ball(i + 1, 2), 0);
    }
}

TEST(GameScore, TenthFrameBonusBalls) {
    const std::vector<int32_t> nine(18, 0); // frames 1-9 all gutter balls
    auto game = [&](std::vector<int32_t> tenth) {
        std::vector<int32_t> t = nine;
        t.insert(t.end(), tenth.begin(), tenth.end());
        return t;
    };
    {
        // 9 then 1 (10 on the deck): a spare, exactly one bonus ball.
        CGameScore s = Play(game({9, 10}));
        EXPECT_FALSE(s.IsGameOver());
        EXPECT_EQ(s.ShownScore(10), -1);
        EXPECT_TRUE(s.AddThrow(4));
        EXPECT_TRUE(s.IsGameOver());
        EXPECT_EQ(s.ShownScore(10), 14);
        EXPECT_EQ(s.Ball(11, 1), 4);
        EXPECT_EQ(s.Ball(11, 2), -1);
    }
    {
        // 10, then 3, then 7 on the deck: the second bonus ball knocked down 4.
        CGameScore s = Play(game({10, 3}));
        EXPECT_FALSE(s.IsGameOver());
        EXPECT_TRUE(s.IsSecondBall());
        EXPECT_EQ(s.LastBall(), 3);
        EXPECT_EQ(s.ShownScore(10), -1); // the second bonus ball is still to come
        EXPECT_TRUE(s.AddThrow(7));
        EXPECT_TRUE(s.IsGameOver());
        EXPECT_EQ(s.Ball(11, 1), 3);
        EXPECT_EQ(s.Ball(11, 2), 4);
        EXPECT_EQ(s.ShownScore(10), 17);
        EXPECT_EQ(s.Total(s.FramesStarted() - 1), 17);
    }
    {
        // A bonus strike gets a fresh rack for the last ball.
        CGameScore s = Play(game({10, 10}));
        EXPECT_FALSE(s.IsSecondBall());
        EXPECT_EQ(s.ShownScore(10), -1);
        EXPECT_TRUE(s.AddThrow(6));
        EXPECT_TRUE(s.IsGameOver());
        EXPECT_EQ(s.Ball(11, 2), 6);
        EXPECT_EQ(s.ShownScore(10), 26);
    }
    {
        // An open tenth frame ends the game at once.
        CGameScore s = Play(game({3, 8}));
        EXPECT_TRUE(s.IsGameOver());
        EXPECT_EQ(s.ShownScore(10), 8);
        EXPECT_EQ(s.Ball(11, 1), -1);
        EXPECT_EQ(s.LastBall(), 5); // steps back from the unplayed bonus frame
    }
}

TEST(GameScore, SecondBallTakesTheDifferenceOfTheCumulativeCount) {
    CGameScore s = Play({6});
    EXPECT_TRUE(s.IsSecondBall());
    EXPECT_EQ(s.LastBall(), 6);
    EXPECT_TRUE(s.AddThrow(10));
    EXPECT_EQ(s.Ball(1, 2), 4);
    EXPECT_EQ(s.FrameMark(0), CGameScore::MarkSpare);
    EXPECT_EQ(s.LastBall(), 4);
    EXPECT_EQ(s.FramesStarted(), 1);
    EXPECT_EQ(s.FrameMark(1), CGameScore::MarkOpen); // the next frame, not yet started
    EXPECT_EQ(s.FrameMark(2), CGameScore::MarkNotPlayed);
}

TEST(GameScore, ShownScoreWithholdsUndeterminedFrames) {
    // Strike, then a frame waiting for its second ball: neither has a number yet (a literal
    // sum would show 10 + 3 + -1 under frame 1 and 14 under frame 2).
    const CGameScore a = Play({10, 3});
    EXPECT_EQ(a.ShownScore(1), -1);
    EXPECT_EQ(a.ShownScore(2), -1);
    // A frame waiting for its second ball after an open frame.
    const CGameScore b = Play({3, 5, 4});
    EXPECT_EQ(b.ShownScore(1), 5);
    EXPECT_EQ(b.ShownScore(2), -1);
    // Two strikes in a row: the first waits for the next ball.
    const CGameScore c = Play({10, 10});
    EXPECT_EQ(c.ShownScore(1), -1);
    EXPECT_EQ(c.ShownScore(2), -1);
    const CGameScore d = Play({10, 10, 4});
    EXPECT_EQ(d.ShownScore(1), 24);
    EXPECT_EQ(d.ShownScore(2), -1);
    // A spare waits for one ball.
    const CGameScore e = Play({7, 10});
    EXPECT_EQ(e.ShownScore(1), -1);
    const CGameScore f = Play({7, 10, 2});
    EXPECT_EQ(f.ShownScore(1), 12);
    EXPECT_EQ(f.ShownScore(2), -1);
    EXPECT_EQ(f.ShownScore(3), -1);
    EXPECT_EQ(f.ShownScore(0), -1);
    EXPECT_EQ(f.ShownScore(11), -1);
}

TEST(GameScore, ThrowsAfterTheEndAreRefused) {
    CGameScore s = Play(std::vector<int32_t>(12, 10));
    const CGameScore before = s;
    EXPECT_FALSE(s.AddThrow(5));
    for (int32_t k = 1; k <= 11; ++k) {
        EXPECT_EQ(s.Ball(k, 1), before.Ball(k, 1));
        EXPECT_EQ(s.Ball(k, 2), before.Ball(k, 2));
    }
    EXPECT_EQ(s.Current(), before.Current());
    EXPECT_EQ(s.Total(10), 300);
    s.Reset();
    EXPECT_FALSE(s.IsGameOver());
    EXPECT_EQ(s.FramesStarted(), 0);
    EXPECT_EQ(s.LastBall(), 0);
    EXPECT_EQ(s.Ball(1, 1), -1);
}

TEST(GameScore, FrameMarksOfTheCurrentFrame) {
    EXPECT_EQ(Play({10}).FrameMark(0), CGameScore::MarkStrike);
    EXPECT_EQ(Play({0}).FrameMark(0), CGameScore::MarkMiss);    // first ball decides while pending
    EXPECT_EQ(Play({4, 4}).FrameMark(0), CGameScore::MarkMiss); // nothing with the second
    EXPECT_EQ(Play({4, 6}).FrameMark(0), CGameScore::MarkOpen);
    EXPECT_EQ(CGameScore().FrameMark(-1), CGameScore::MarkNotPlayed);
    EXPECT_EQ(CGameScore().FrameMark(11), CGameScore::MarkNotPlayed);
}

TEST(Player, HoldsItsOwnScore) {
    CPlayer a, b;
    EXPECT_TRUE(a.Score().AddThrow(7));
    EXPECT_EQ(a.Score().FramesStarted(), 1);
    EXPECT_EQ(b.Score().FramesStarted(), 0);
}

} // namespace
