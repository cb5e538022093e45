#include "bowling/view/ScoreSheet.h"

#include "bowling/sim/GameScore.h"
#include "bowling/sim/Player.h"

#include <algorithm>

using Graphics::Surface16;

namespace {

// Glyphs of the letters picture.
constexpr int32_t StrikeX = 70;
constexpr int32_t SpareX = 79;
constexpr int32_t ZeroX = 88;
constexpr int32_t MarkSize = 9;
constexpr int32_t DigitWidth = 7;
constexpr int32_t GlyphHeight = 9;

// Where a sheet draws its rows of glyphs below a frame box's top.
struct Rows {
    int32_t balls;  // ball marks and digits
    int32_t number; // the cumulative score
};
constexpr Rows OneDeviceRows{11, 23};
constexpr Rows BarRows{8, 20};

class GlyphPainter {
public:
    GlyphPainter(Surface16& target, const Surface16* letters) : target(target), letters(letters) {}

    void Mark(int32_t sourceX, int32_t x, int32_t y) const { Draw(sourceX, MarkSize, x, y); }
    void Digit(int32_t d, int32_t x, int32_t y) const { Draw(DigitWidth * d, DigitWidth, x, y); }

    // The first ball's slot of a frame box at (x, y).
    void BallOne(int32_t v, int32_t x, int32_t y, const Rows& rows) const {
        if (v == 0)
            Mark(ZeroX, x + 1, y + rows.balls);
        else if (v >= 1 && v <= 9)
            Digit(v, x + 2, y + rows.balls);
        else if (v == 11)
            Mark(StrikeX, x + 1, y + rows.balls);
    }
    // The second ball's slot.
    void BallTwo(int32_t v, int32_t x, int32_t y, const Rows& rows) const {
        if (v == 0)
            Mark(ZeroX, x + 13, y + rows.balls);
        else if (v >= 1 && v <= 9)
            Digit(v, x + 14, y + rows.balls);
        else if (v == 10)
            Mark(SpareX, x + 13, y + rows.balls);
        else if (v == 11)
            Mark(StrikeX, x + 1, y + rows.balls);
    }
    // A score right-aligned on the box's last digit column, at most three digits.
    void Number(int32_t n, int32_t x, int32_t y, const Rows& rows) const {
        for (int32_t i = 0; i < 3; ++i) {
            Digit(n % 10, x + 15 - DigitWidth * i, y + rows.number);
            n /= 10;
            if (n == 0)
                break;
        }
    }

private:
    void Draw(int32_t sourceX, int32_t width, int32_t x, int32_t y) const {
        if (letters == nullptr)
            return;
        // Clipping and a missing glyph strip are harmless here; nothing to report.
        static_cast<void>(
            target.BlitOpacity(x, y, letters, sourceX, 0, width, GlyphHeight, 255, 0));
    }

    Surface16& target;
    const Surface16* letters;
};

// Frame k's box at (x, y): its balls, its mark and, once determined, its score.
void DrawFrame(const GlyphPainter& paint, const CGameScore& score, int32_t k, int32_t x, int32_t y,
               const Rows& rows) {
    paint.BallOne(score.Ball(k, 1), x, y, rows);
    if (k == score.FramesStarted() && score.IsSecondBall())
        return; // the frame's second ball is still to come
    const int32_t mark = score.FrameMark(k - 1);
    if (mark == CGameScore::MarkStrike)
        paint.Mark(StrikeX, x + 1, y + rows.balls);
    else if (mark == CGameScore::MarkSpare)
        paint.Mark(SpareX, x + 13, y + rows.balls);
    else
        paint.BallTwo(score.Ball(k, 2), x, y, rows);
    const int32_t shown = score.ShownScore(k);
    if (shown != -1)
        paint.Number(shown, x, y, rows);
}

// The tenth frame's bonus balls, in a box at (x, y) inside frame 10's box: a strike shows
// both bonus balls, a spare the one.
void DrawBonus(const GlyphPainter& paint, const CGameScore& score, int32_t x, int32_t y,
               const Rows& rows) {
    const int32_t b1 = score.Ball(11, 1);
    const int32_t b2 = score.Ball(11, 2);
    if (score.Ball(10, 1) == 10) {
        if (b1 == 10)
            paint.Mark(StrikeX, x + 1, y + rows.balls);
        else
            paint.BallOne(b1, x, y, rows);
        if (b1 != -1) {
            if (b2 == 10)
                paint.Mark(StrikeX, x + 13, y + rows.balls);
            else
                paint.BallTwo(b2, x, y, rows);
        }
    } else if (score.FrameMark(9) == CGameScore::MarkSpare && b1 != -1) {
        if (b1 == 10)
            paint.Mark(StrikeX, x + 13, y + rows.balls);
        else
            paint.BallTwo(b1, x, y, rows);
    }
}

} // namespace

void DrawScoreSheet(Surface16& target, const CGameScore& score, const Surface16* background,
                    const Surface16* letters) {
    if (background != nullptr)
        static_cast<void>(target.BlitOpacity(52, 3, background, nullptr, 255, 0));
    const GlyphPainter paint(target, letters);
    const int32_t started = score.FramesStarted();
    for (int32_t i = 0; i < started && i <= 9; ++i)
        DrawFrame(paint, score, i + 1, 55 + (i % 5) * 24, 3 + (i / 5) * 33, OneDeviceRows);
    if (started >= 9)
        DrawBonus(paint, score, 163, 36, OneDeviceRows);
}

bool MultiScoreSheet::Rebuild(std::span<const CPlayer* const> players, int32_t currentPlayer,
                              const Surface16* boardImage, const Surface16* barImage,
                              const Surface16* letters) {
    if (boardImage == nullptr || barImage == nullptr || boardImage->IsEmpty() ||
        barImage->IsEmpty())
        return false;
    if (!created) {
        if (board.Create(boardImage->Width(), boardImage->Height(), boardImage->HasAlpha()) !=
                Graphics::SurfaceResult::Ok ||
            bar.Create(barImage->Width(), barImage->Height(), barImage->HasAlpha()) !=
                Graphics::SurfaceResult::Ok) {
            board.Reset();
            bar.Reset();
            return false;
        }
        created = true;
    }
    static_cast<void>(board.Clear());
    static_cast<void>(bar.Clear());
    // The copy builds the board's alpha plane; drawing the picture over it gives the colours.
    static_cast<void>(
        board.CopyRegion(boardImage, 0, 0, boardImage->Width(), boardImage->Height()));
    static_cast<void>(board.BlitOpacity(0, 0, boardImage, nullptr, 255, 0));
    static_cast<void>(bar.CopyRegion(barImage, 0, 0, barImage->Width(), barImage->Height()));

    const GlyphPainter paint(bar, letters);
    for (size_t p = 0; p < players.size(); ++p) {
        if (players[p] == nullptr)
            continue;
        const CGameScore& score = players[p]->Score();
        const int32_t y = 24 * static_cast<int32_t>(p) + 6;
        const int32_t frames = std::min(score.FramesStarted(), 11);
        for (int32_t i = 0; i < frames; ++i) {
            if (i <= 9)
                DrawFrame(paint, score, i + 1, 24 * i + 1, y, BarRows);
            else
                DrawBonus(paint, score, 24 * 9 + 1 + 12, y, BarRows);
        }
    }

    // Frames shown through the window: one box further when player 0 is about to open a new
    // frame that player 1 has already reached.
    int32_t e = 0;
    if (!players.empty() && players[0] != nullptr) {
        const CGameScore& first = players[0]->Score();
        e = first.FramesStarted();
        if (currentPlayer == 0 && !first.IsSecondBall() && players.size() > 1 &&
            players[1] != nullptr && players[1]->Score().FramesStarted() == e)
            ++e;
    }
    const int32_t height = barImage->Height();
    if (e < 10) {
        windowX = std::max(0, 24 * (e - 5));
        static_cast<void>(
            board.BlitOpacity(14, 4, &bar, windowX, 0, boardImage->Width() - 15, height, 255, 0));
    } else {
        windowX = 144;
        static_cast<void>(board.BlitOpacity(14, 4, &bar, windowX, 0, 109, height, 255, 0));
    }
    return true;
}

void MultiScoreSheet::Draw(Surface16& target) const {
    if (created)
        static_cast<void>(target.BlitOpacity(BoardX, BoardY, &board, nullptr, 255, 0));
}
