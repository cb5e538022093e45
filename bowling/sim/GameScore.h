#pragma once

#include <cstdint>

// One player's game of ten frames. The only input is, after each throw, the number of pins lying
// on the deck: pins knocked down by a frame's first ball stay down for its second, so that number
// is cumulative within a frame and is turned into per-ball values here.
class CGameScore {
public:
    // Frame marks.
    static constexpr int32_t MarkOpen = 0;
    static constexpr int32_t MarkStrike = 1;
    static constexpr int32_t MarkSpare = 2;
    static constexpr int32_t MarkMiss = 3;
    static constexpr int32_t MarkNotPlayed = 4;

    CGameScore() { Reset(); }
    virtual ~CGameScore() = default;

    // All balls unthrown, frame 1 next.
    void Reset();
    // Records one throw; false, changing nothing, once the game is over.
    bool AddThrow(int32_t pinsDown);

    // Mark of frame i + 1 (i counts from 0; i = 10 is the bonus frame).
    [[nodiscard]] int32_t FrameMark(int32_t i) const;
    // Cumulative score of frames 1 .. min(k, current). Unthrown balls count as -1, so only a
    // finished part of the game gives a meaningful sum; ShownScore knows which part that is.
    [[nodiscard]] int32_t Total(int32_t k) const;
    // The cumulative score to print under frame k, or -1 while it cannot be determined.
    [[nodiscard]] int32_t ShownScore(int32_t k) const;
    // The last cumulative score the sheet shows, 0 before any.
    [[nodiscard]] int32_t ShownTotal() const;
    // Frames with at least one ball thrown, counting the bonus frame.
    [[nodiscard]] int32_t FramesStarted() const { return secondBall ? current : current - 1; }
    [[nodiscard]] bool IsSecondBall() const { return secondBall; }
    [[nodiscard]] bool IsGameOver() const { return gameOver; }
    // Pins of the last ball thrown (0 before the first).
    [[nodiscard]] int32_t LastBall() const;

    // Ball 1 or 2 of frame k (1-11); -1 when not thrown (or k out of range).
    [[nodiscard]] int32_t Ball(int32_t k, int32_t ball) const {
        return k >= 1 && k <= 11 && (ball == 1 || ball == 2) ? balls[k - 1][ball - 1] : -1;
    }
    [[nodiscard]] int32_t Current() const { return current; }

private:
    [[nodiscard]] int32_t B1(int32_t k) const { return balls[k - 1][0]; }
    [[nodiscard]] int32_t B2(int32_t k) const { return balls[k - 1][1]; }
    // Total (k), also telling whether an unthrown ball went into the sum.
    int32_t Sum(int32_t k, bool& usesUnthrown) const;

    // Pins of ball 1 and 2 of frames 1-11; frame 11 holds the bonus balls of frame 10.
    int32_t balls[11][2] = {};
    int32_t current = 1;     // frame to be played next, 1-12 (11 and 12: the bonus balls)
    bool secondBall = false; // the next throw is the current frame's second ball
    bool gameOver = false;
};
