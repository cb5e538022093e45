/*
 * Stores one player's balls per frame and derives the frame marks and cumulative scores from them.
 * AddThrow turns each throw's pins-down count into per-ball values and advances current and
 * secondBall. FrameMark, Sum and ShownScore read those fields, and ShownScore decides which sums
 * are final enough to print.
 */
#include "bowling/sim/GameScore.h"

void CGameScore::Reset() {
    for (auto& frame : balls) {
        // -1 marks an unthrown ball, which Sum uses to spot sums that still need a ball.
        frame[0] = -1;
        frame[1] = -1;
    }
    current = 1;
    secondBall = false;
    gameOver = false;
}

bool CGameScore::AddThrow(int32_t n) {
    if (gameOver)
        return false;
    if (secondBall) {
        if (current == 12) {
            // Last bonus ball after a strike in frame 10, on the rack of the first bonus ball.
            balls[10][1] = n - B1(11);
            gameOver = true;
        } else {
            const int32_t k = current;
            // n includes the first ball's pins, so the second ball's own pins are the difference:
            // 6 and then 9 stores 3.
            balls[k - 1][1] = n - B1(k);
            secondBall = false;
            // In frame 10 a spare opens bonus frame 11, and an open frame ends the game.
            if (k != 10 || B1(10) == 10) {
                current = k + 1;
            } else {
                current = 11;
                if (FrameMark(9) != MarkSpare) {
                    secondBall = true;
                    gameOver = true;
                }
            }
        }
        return true;
    }
    if (current <= 10) {
        balls[current - 1][0] = n;
        // A strike ends the frame at once; in frame 10 this makes current 11, the first bonus
        // ball.
        if (n == 10)
            ++current;
        else
            secondBall = true;
    } else if (current == 12) {
        balls[10][1] = n;
        secondBall = true;
        gameOver = true;
    } else {
        balls[10][0] = n;
        secondBall = true;
        const int32_t tenth = FrameMark(9);
        if (tenth == MarkStrike) {
            current = 12;
            secondBall = n != 10; // after a bonus strike the last ball gets a fresh rack
        } else if (tenth == MarkSpare) {
            secondBall = false;
            gameOver = true;
            current = 12;
        }
    }
    return true;
}

int32_t CGameScore::FrameMark(int32_t i) const {
    // Only frames 1-11 exist; the frames before the first count as not played.
    if (i < 0 || i > 10 || FramesStarted() < i)
        return MarkNotPlayed;
    const int32_t b1 = balls[i][0];
    const int32_t b2 = balls[i][1];
    if (b1 == 10)
        return MarkStrike;
    if (b1 + b2 == 10)
        return MarkSpare;
    // While the second ball is pending only the first ball is known, so a first ball of 0 already
    // shows the miss.
    if ((secondBall ? b1 : b2) == 0)
        return MarkMiss;
    return MarkOpen;
}

int32_t CGameScore::Sum(int32_t k, bool& usesUnthrown) const {
    int32_t total = 0;
    usesUnthrown = false;
    auto add = [&](int32_t v) {
        usesUnthrown = usesUnthrown || v == -1;
        total += v;
    };
    const int32_t m = k < current ? k : current;
    for (int32_t f = 1; f <= m && f <= 9; ++f) {
        add(B1(f));
        // A strike adds the next two balls, either frame f + 1's two or 10 plus frame f + 2's
        // first after a double; a strike and then 3 and 4 gives 17.
        if (B1(f) == 10) {
            if (B1(f + 1) != 10) {
                add(B1(f + 1));
                add(B2(f + 1));
            } else {
                add(10);
                add(B1(f + 2));
            }
        } else {
            add(B2(f));
            if (B1(f) + B2(f) == 10)
                add(B1(f + 1));
        }
    }
    if (m >= 10) {
        if (B1(10) == 10) {
            add(10);
            add(B1(11));
            add(B2(11));
        } else if (B1(10) + B2(10) == 10) {
            add(10);
            add(B1(11));
        } else {
            add(B1(10));
            add(B2(10));
        }
    }
    return total;
}

int32_t CGameScore::Total(int32_t k) const {
    bool usesUnthrown = false;
    return Sum(k, usesUnthrown);
}

int32_t CGameScore::ShownScore(int32_t k) const {
    const int32_t started = FramesStarted();
    if (k < 1 || k > 10 || k > started)
        return -1;
    // FrameMark counts from 0, so m1 is frame k's mark and m2 is frame k + 1's.
    const int32_t m1 = FrameMark(k - 1);
    const int32_t m2 = FrameMark(k);
    if (k == started && (m1 == MarkStrike || m1 == MarkSpare))
        return -1; // bonus not thrown yet
    if (k == started - 1 && m1 == MarkStrike && (secondBall || m2 == MarkStrike))
        return -1;
    if (k == started && secondBall)
        return -1; // the frame's second ball is still to come
    // Any other sum that still needs a ball to come (the second bonus ball after a strike in
    // frame 10) has no score yet either.
    bool usesUnthrown = false;
    const int32_t total = Sum(k, usesUnthrown);
    return usesUnthrown ? -1 : total;
}

int32_t CGameScore::LastBall() const {
    const int32_t started = FramesStarted();
    int32_t j = started - 1;
    // With the last bonus ball due, FramesStarted is 12, but both bonus balls are stored in frame
    // 11.
    if (j == 11)
        j = started - 2;
    if (j >= 0 && j <= 10 && B1(j + 1) == -1)
        --j;
    if (j < 0 || j > 10)
        return 0;
    return B2(j + 1) != -1 ? B2(j + 1) : B1(j + 1);
}

int32_t CGameScore::ShownTotal() const {
    int32_t total = 0;
    for (int32_t k = 1; k <= 10; ++k) {
        // The scores are cumulative, so the last determinable frame holds the running total.
        if (ShownScore(k) >= 0)
            total = ShownScore(k);
    }
    return total;
}
