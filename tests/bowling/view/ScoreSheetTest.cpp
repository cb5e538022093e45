/*
 * Checks where the score sheets draw each ball mark and score, using pictures whose pixel values
 * record which letters column was copied where. DrawScoreSheet paints one player's ten frames on
 * the screen over a background picture. MultiScoreSheet::Rebuild fills a bar with one row per
 * player and all frames side by side, then shows a window of it on a board, scrolled by whose turn
 * it is; Draw copies the board to a target. The numbers given to AddThrow are the pins down so far
 * in the frame, so 3 then 7 is an open frame of 3 and 4.
 */
#include "bowling/view/ScoreSheet.h"

#include "bowling/sim/GameScore.h"
#include "bowling/sim/Player.h"

#include <gtest/gtest.h>

#include <vector>

using Graphics::Surface16;

namespace {

// Raw pixel values of the test pictures: a letters column c is c + 1, so the pixel at a glyph's
// top-left corner in the target names the glyph that was drawn there.
constexpr uint16_t Background = 0x8000;
// Letters columns where the strike, spare and zero marks start.
constexpr int32_t Strike = 70, Spare = 79, Zero = 88;
int32_t Digit(int32_t d) {
    // Digit d starts at letters column 7 d, so 0 to 9 all lie before the strike mark at 70.
    return 7 * d;
}

// Lays out a w by h picture and sets each pixel from value; a failed ASSERT leaves only this
// function, not the test.
void Fill(Surface16& s, int32_t w, int32_t h, uint16_t (*value)(int32_t x, int32_t y)) {
    ASSERT_EQ(s.Create(w, h, false), Graphics::SurfaceResult::Ok);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            s.Pixels()[y * w + x] = value(x, y);
}

class ScoreSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each column's value is its index plus one, so no letters pixel is 0 and none equals
        // Background.
        Fill(letters, 97, 9, [](int32_t x, int32_t) { return static_cast<uint16_t>(x + 1); });
        Fill(background, 130, 70, [](int32_t, int32_t) { return Background; });
        // The screen starts zeroed, which GlyphAt reports as -2.
        ASSERT_EQ(screen.Create(240, 320, false), Graphics::SurfaceResult::Ok);
    }
    // The letters column drawn at (x, y), -1 for the background, -2 for untouched.
    static int32_t GlyphAt(const Surface16& s, int32_t x, int32_t y) {
        const uint16_t p = s.Pixels()[y * s.Width() + x];
        if (p == Background)
            return -1;
        // Any value other than 0 names a letters column, once the one added by Fill is taken off.
        return p == 0 ? -2 : p - 1;
    }
    // Each number is the pins down so far in the current frame: {7, 10} is 7 then a spare.
    static CGameScore Play(const std::vector<int32_t>& throws) {
        CGameScore s;
        for (int32_t n : throws)
            EXPECT_TRUE(s.AddThrow(n));
        return s;
    }
    // Box of frame k on the one-device sheet.
    static int32_t BoxX(int32_t k) { return 55 + ((k - 1) % 5) * 24; }
    // Frames 1 to 5 fill the top row and 6 to 10 the next, in boxes 24 pixels wide with rows 33
    // apart; frame 7's box is at (79, 36).
    static int32_t BoxY(int32_t k) { return 3 + ((k - 1) / 5) * 33; }

    Surface16 letters, background, screen;
};

TEST_F(ScoreSheetTest, TwelveStrikesShowTenStrikesTwoBonusStrikesAndTheScores) {
    DrawScoreSheet(screen, Play(std::vector<int32_t>(12, 10)), &background, &letters);
    // The background picture covers (52, 3).
    EXPECT_EQ(GlyphAt(screen, 52, 3), -1);
    for (int32_t k = 1; k <= 10; ++k) {
        const int32_t x = BoxX(k), y = BoxY(k);
        // Ball marks sit 11 rows into the box. Scores sit 23 rows in, right-aligned in 7-pixel
        // digit steps at +15, +8 and +1.
        EXPECT_EQ(GlyphAt(screen, x + 1, y + 11), Strike) << k;
        // The cumulative score, right-aligned: 30 k.
        const int32_t score = 30 * k;
        // In frame 4, 120 puts 0 at +15, 2 at +8 and 1 at +1; frame 3's 90 leaves +1 on the
        // background.
        EXPECT_EQ(GlyphAt(screen, x + 15, y + 23), Digit(score % 10)) << k;
        EXPECT_EQ(GlyphAt(screen, x + 8, y + 23), Digit(score / 10 % 10)) << k;
        if (score >= 100)
            EXPECT_EQ(GlyphAt(screen, x + 1, y + 23), Digit(score / 100)) << k;
        else
            EXPECT_EQ(GlyphAt(screen, x + 1, y + 23), -1) << k;
    }
    // These are the tenth frame's two bonus strikes. Box 10 is at x 151 and y 36, so 164 is its
    // +13 slot and 176 a further slot at +25, both 11 rows down.
    EXPECT_EQ(GlyphAt(screen, 164, 47), Strike);
    EXPECT_EQ(GlyphAt(screen, 176, 47), Strike);
}

TEST_F(ScoreSheetTest, GutterGameShowsTheZeroMarkInEverySlot) {
    DrawScoreSheet(screen, Play(std::vector<int32_t>(20, 0)), &background, &letters);
    for (int32_t k = 1; k <= 10; ++k) {
        const int32_t x = BoxX(k), y = BoxY(k);
        // A gutter shows the Zero mark in both ball slots.
        EXPECT_EQ(GlyphAt(screen, x + 1, y + 11), Zero) << k;
        EXPECT_EQ(GlyphAt(screen, x + 13, y + 11), Zero) << k;
        EXPECT_EQ(GlyphAt(screen, x + 15, y + 23), Digit(0)) << k;
        // A score of 0 is one digit, so +8 stays background.
        EXPECT_EQ(GlyphAt(screen, x + 8, y + 23), -1) << k; // a single digit
    }
}

TEST_F(ScoreSheetTest, PendingFramesShowTheirBallsButNoScore) {
    // 7 and a spare, then a strike, then 4 with the second ball to come.
    DrawScoreSheet(screen, Play({7, 10, 10, 4}), &background, &letters);
    // Rows 14 and 26 are the box's y of 3 plus 11 and 23. A digit sits one pixel right of where a
    // mark would: +2 against +1, +14 against +13.
    EXPECT_EQ(GlyphAt(screen, BoxX(1) + 2, 14), Digit(7));
    EXPECT_EQ(GlyphAt(screen, BoxX(1) + 13, 14), Spare);
    // 10 for the spare plus 10 from the next strike.
    EXPECT_EQ(GlyphAt(screen, BoxX(1) + 15, 26), Digit(0)); // 20
    EXPECT_EQ(GlyphAt(screen, BoxX(1) + 8, 26), Digit(2));
    EXPECT_EQ(GlyphAt(screen, BoxX(2) + 1, 14), Strike);
    // A strike's score needs the next two balls, and frame 3 has had only one.
    EXPECT_EQ(GlyphAt(screen, BoxX(2) + 15, 26), -1); // waits for frame 3's second ball
    EXPECT_EQ(GlyphAt(screen, BoxX(3) + 2, 14), Digit(4));
    // The second ball of frame 3 has not been thrown yet.
    EXPECT_EQ(GlyphAt(screen, BoxX(3) + 14, 14), -1);
    EXPECT_EQ(GlyphAt(screen, BoxX(3) + 15, 26), -1);
    EXPECT_EQ(GlyphAt(screen, BoxX(4) + 2, 14), -1); // not started
}

TEST_F(ScoreSheetTest, TenthFrameSpareShowsItsOneBonusBall) {
    // Nine gutter frames, then 6, a spare (6 to 10) and a bonus ball of 3.
    std::vector<int32_t> throws(18, 0);
    for (int32_t n : {6, 10, 3})
        throws.push_back(n);
    DrawScoreSheet(screen, Play(throws), &background, &letters);
    EXPECT_EQ(GlyphAt(screen, BoxX(10) + 2, BoxY(10) + 11), Digit(6));
    EXPECT_EQ(GlyphAt(screen, BoxX(10) + 13, BoxY(10) + 11), Spare);
    // With box 10 at x 151, the bonus digit sits at +26.
    EXPECT_EQ(GlyphAt(screen, 177, 47), Digit(3)); // the bonus ball in the second slot
    // 10 for the spare plus the bonus 3.
    EXPECT_EQ(GlyphAt(screen, BoxX(10) + 15, BoxY(10) + 23), Digit(3)); // 13
    EXPECT_EQ(GlyphAt(screen, BoxX(10) + 8, BoxY(10) + 23), Digit(1));
}

TEST_F(ScoreSheetTest, MissingPicturesDrawNothing) {
    // Without background or letters nothing is drawn, so the whole screen stays zero.
    DrawScoreSheet(screen, Play({10, 3}), nullptr, nullptr);
    for (int32_t i = 0; i < 240 * 320; ++i)
        ASSERT_EQ(screen.Pixels()[i], 0);
    MultiScoreSheet sheet;
    CPlayer player;
    const CPlayer* players[] = {&player};
    // Rebuild fails when the board picture is missing, and Draw then leaves the target untouched
    // at (52, 3).
    EXPECT_FALSE(sheet.Rebuild(players, 0, nullptr, &background, &letters));
    sheet.Draw(screen);
    EXPECT_EQ(screen.Pixels()[3 * 240 + 52], 0);
}

class MultiScoreSheetTest : public ScoreSheetTest {
protected:
    void SetUp() override {
        ScoreSheetTest::SetUp();
        // A plain 0x4000 board, so its pixels never match a bar pixel.
        Fill(boardImage, 160, 60, [](int32_t, int32_t) { return static_cast<uint16_t>(0x4000); });
        // Row 0 of the bar counts its columns, so the window's offset can be read back.
        Fill(barImage, 290, 54, [](int32_t x, int32_t y) {
            return static_cast<uint16_t>(y == 0 ? 0x1000 + x : 0x2000);
        });
    }
    // Rebuilds with both players; a refused rebuild fails the test.
    void Rebuild(int32_t current) {
        const CPlayer* players[] = {&one, &two};
        ASSERT_TRUE(sheet.Rebuild(players, current, &boardImage, &barImage, &letters));
    }
    // Bar column shown at board column 14.
    int32_t ShownColumn() const { return sheet.Board().Pixels()[4 * 160 + 14] - 0x1000; }

    Surface16 boardImage, barImage;
    CPlayer one, two;
    MultiScoreSheet sheet;
};

TEST_F(MultiScoreSheetTest, OneRowPerPlayerAllFramesSideBySide) {
    // Player one has a strike, then 3 and a second ball of 2 (5 down).
    for (int32_t n : {10, 3, 5})
        one.Score().AddThrow(n);
    two.Score().AddThrow(0);
    Rebuild(1);
    ASSERT_EQ(sheet.Board().Width(), 160);
    ASSERT_EQ(sheet.Bar().Width(), 290);
    const Surface16& bar = sheet.Bar();
    // In the bar, player rows start at y 6 and 30 and frame boxes at x 1 and 25, 24 apart; marks
    // sit 8 rows and scores 20 rows into a row.
    EXPECT_EQ(GlyphAt(bar, 1 + 1, 6 + 8), Strike);
    // 10 plus the next two balls, 3 and 2.
    EXPECT_EQ(GlyphAt(bar, 1 + 15, 6 + 20), Digit(5)); // 15
    EXPECT_EQ(GlyphAt(bar, 1 + 8, 6 + 20), Digit(1));
    EXPECT_EQ(GlyphAt(bar, 25 + 2, 6 + 8), Digit(3));
    EXPECT_EQ(GlyphAt(bar, 25 + 14, 6 + 8), Digit(2));
    EXPECT_EQ(GlyphAt(bar, 1 + 1, 30 + 8), Zero); // player 2, waiting for the second ball
    // Player two's frame is unfinished, so the score slot keeps the bar's 0x2000 fill, which
    // GlyphAt reads back as 0x2000 - 1.
    EXPECT_EQ(GlyphAt(bar, 1 + 15, 30 + 20), 0x2000 - 1);
    EXPECT_EQ(ShownColumn(), 0);

    Surface16 target;
    ASSERT_EQ(target.Create(240, 320, false), Graphics::SurfaceResult::Ok);
    sheet.Draw(target);
    // Draw puts the board's top-left at (52, 3) of the target, and the bar window starts at board
    // (14, 4).
    EXPECT_EQ(target.Pixels()[3 * 240 + 52], 0x4000);
    EXPECT_EQ(target.Pixels()[(3 + 4) * 240 + 52 + 14], 0x1000);
}

TEST_F(MultiScoreSheetTest, WindowScrollsOneBoxPerFrameFromFrameSix) {
    // Both players open every frame with 3 then 4.
    struct Step {
        int32_t framesEach;
        int32_t current;
        int32_t column;
    };
    // Frames each player has finished so far. The while loop only ever adds frames, so the steps
    // must list framesEach in rising order.
    int32_t played = 0;
    // Each step gives the frames each player has finished, whose turn it is, and the expected
    // window offset in bar pixels, a multiple of the 24-pixel box.
    for (const Step s : {Step{4, 0, 0}, Step{5, 0, 24}, Step{6, 1, 24}, Step{6, 0, 48},
                         Step{8, 0, 96}, Step{9, 0, 144}, Step{9, 1, 96}}) {
        while (played < s.framesEach) {
            for (CPlayer* p : {&one, &two}) {
                p->Score().AddThrow(3);
                p->Score().AddThrow(7);
            }
            ++played;
        }
        Rebuild(s.current);
        // WindowX and the bar column actually copied to the board must agree.
        EXPECT_EQ(sheet.WindowX(), s.column) << s.framesEach << " " << s.current;
        EXPECT_EQ(ShownColumn(), s.column);
    }
}

} // namespace
