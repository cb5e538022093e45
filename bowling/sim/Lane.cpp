#include "bowling/sim/Lane.h"

#include <cmath>

namespace {

// Perspective scale of lane row y: 1 at the end of the deck (898025 = 805^2 + 500^2).
float Scale(float y) {
    return std::sqrt(898025.0f / (y * y + 250000.0f));
}

} // namespace

float LaneToScreenY(float y) {
    return 320.0f - Scale(y) * y * 0.2521739f;
}

float LaneToScreenX(float x, float y) {
    return 120.0f + (x - 52.5f) / 105.0f * (350.0f - 278.0f * y * Scale(y) / 805.0f);
}

LanePoint ScreenToLane(int32_t column, int32_t row) {
    // 64-bit, so that a point far off the screen cannot overflow the square (on the screen the
    // values are the same as in 32 bits).
    const int64_t r = 320 - static_cast<int64_t>(row);
    const int64_t r2 = r * r;
    LanePoint p;
    if (r2 == 0) {
        p.y = 0.0f; // the limit of the formula at the bottom row
    } else {
        const float radicand = 1.3857876f / static_cast<float>(r2) * 41209.0f - 1.0f;
        if (radicand > 0.0f)
            p.y = 500.0f / static_cast<float>(std::sqrt(static_cast<double>(radicand)));
        else
            p.y = Lane::DeckEnd;
    }
    // Unlike the forward projection this has no perspective scale factor; it is what the stroke
    // input has always used, and the throws it produces depend on it.
    p.x = 52.5f + static_cast<float>(static_cast<int64_t>(column) - 120) * 105.0f /
                      (350.0f - 0.3453416f * p.y);
    return p;
}

bool ApplyGutter(ThrowParams& params, float& x) {
    float gutter = 0.0f;
    if (x >= Lane::Width)
        gutter = Lane::RightGutter;
    else if (x <= 0.0f)
        gutter = Lane::LeftGutter;
    else
        return false;
    x = gutter;
    params.x0 = gutter;
    params.vx0 = 0.0f;
    params.ax = 0.0f;
    return true;
}

LanePoint RollOnLane(ThrowParams& params, float t) {
    LanePoint p;
    p.x = params.x0 + (params.vx0 + 0.5f * params.ax * t) * t;
    p.y = params.y0 + params.vy * t;
    ApplyGutter(params, p.x);
    return p;
}
