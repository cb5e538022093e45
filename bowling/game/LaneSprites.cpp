/*
 * Draws ball and pin sprites by mapping lane coordinates to the screen with LaneToScreenX and
 * LaneToScreenY and cutting cells from the ball, standing-pin and falling-pin sheets. A pin on the
 * floor or a ball on the lane also gets a vertically flipped, translucent reflection below it.
 */
#include "bowling/game/LaneSprites.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Lane.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface16.h"

#include <algorithm>
#include <cmath>

namespace LaneSprites {

namespace {

constexpr int32_t BallImage = 21;
constexpr int32_t PinImage = 22;
constexpr int32_t FallImage = 23;
constexpr int32_t Reflection = 32;

// Picture column of a pin's row: the front pin is the largest.
int32_t SizeColumn(int32_t pin) {
    // Pin 1 gives column 4, pins 2-3 column 3, pins 4-6 column 2 and pins 7-10 column 1; the
    // cell's x is 11 × (column − 1), so pin 5 is at x = 11.
    if (pin == 1)
        return 4;
    if (pin <= 3)
        return 3;
    if (pin <= 6)
        return 2;
    return 1;
}

} // namespace

void DrawStandingPin(const ImageTable& images, Graphics::Surface16& surface, int32_t pin,
                     int32_t lift, int32_t clipTop) {
    const LanePoint spot = CCalculateSystemStatus::PinSpot(pin);
    const float y = spot.y + Lane::DeckStart;
    // The 5-pixel shift centres the 11-pixel-wide cell on the spot, and its 33 rows end at the
    // spot's screen row.
    const auto sx = static_cast<int32_t>(LaneToScreenX(spot.x, y) - 5.0f);
    const auto top = static_cast<int32_t>(LaneToScreenY(y) - 33.0f);
    Graphics::Rect pinCell{11 * (SizeColumn(pin) - 1), 0, 11, 33};
    if (lift == 0) {
        const Graphics::Rect shadow{0, 165, 33, 33};
        images.DrawImage(surface, FallImage, sx - 14, top + 3, &shadow);
    }
    int32_t drawTop = top - lift;
    // Clipping moves the source top down by the cut rows: drawTop 70 with clipTop 79 drops 9 rows
    // and leaves 24, and a cut of all 33 rows draws nothing.
    if (drawTop < clipTop) {
        const int32_t cut = clipTop - drawTop;
        if (cut >= pinCell.height)
            return;
        pinCell.y += cut;
        pinCell.height -= cut;
        drawTop += cut;
    }
    images.DrawImage(surface, PinImage, sx, drawTop, &pinCell);
    if (lift == 0)
        images.DrawImage(surface, PinImage, sx, top + 33, &pinCell, Reflection,
                         Graphics::Surface16::FlipVertical);
}

void DrawStandingPins(const ImageTable& images, Graphics::Surface16& surface,
                      const bool standing[10], int32_t lift, int32_t clipTop) {
    for (int32_t pin = 10; pin >= 1; --pin)
        if (standing[pin - 1])
            DrawStandingPin(images, surface, pin, lift, clipTop);
}

void DrawFallingPin(const ImageTable& images, Graphics::Surface16& surface, int32_t sx, int32_t sy,
                    int32_t direction, int32_t frame) {
    // Values are clamped into the sheet, whose columns are frames and whose rows are directions;
    // row 165, the sixth, holds the shadows.
    const int32_t d = std::clamp(direction, 1, 5);
    const int32_t k = std::clamp(frame, 1, 7);
    const Graphics::Rect shadow{33 * (d - 1), 165, 33, 33};
    const Graphics::Rect cell{33 * (k - 1), 33 * (d - 1), 33, 33};
    images.DrawImage(surface, FallImage, sx - 8, sy - 30, &shadow);
    images.DrawImage(surface, FallImage, sx - 10, sy - 33, &cell);
    images.DrawImage(surface, FallImage, sx - 10, sy, &cell, Reflection,
                     Graphics::Surface16::FlipVertical);
}

void DrawBall(const ImageTable& images, Graphics::Surface16& surface, float x, float y) {
    const bool onLane = x > 0.0f && x < Lane::Width;
    if (!onLane && y > 715.0f)
        return;
    const int32_t yi = static_cast<int32_t>(y) + 5;
    // row is the height above screen row 320 of a point 5 units past the ball, and picks one of 31
    // pictures as 30·row/203, so row 203 gives picture 30.
    const float row = 320.0f - LaneToScreenY(static_cast<float>(yi));
    const int32_t picture = std::clamp(static_cast<int32_t>(30.0f * row / 203.0f), 0, 30);
    const auto sx =
        static_cast<int32_t>(LaneToScreenX(std::trunc(x), static_cast<float>(yi)) - 29.0f);
    const auto sy = static_cast<int32_t>(320.0f - row);
    const Graphics::Rect cell{0, 59 * picture, 59, 59};
    if (onLane) {
        // The reflection's opacity falls from 64 at row 0 to 5 at row 203.
        const auto opacity = static_cast<int32_t>(64.0f * (1.0f - 0.9090909f * row / 203.0f));
        images.DrawImage(surface, BallImage, sx, sy, &cell,
                         static_cast<uint32_t>(std::clamp(opacity, 0, 255)),
                         Graphics::Surface16::FlipVertical);
    }
    images.DrawImage(surface, BallImage, sx, sy - 59, &cell);
}

} // namespace LaneSprites
