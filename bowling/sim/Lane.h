#pragma once

#include <cstdint>

// Lane geometry. Lane coordinates are in single precision, one unit being about a centimetre: x
// runs across the lane from 0 (left edge) to 105 (right edge) as the bowler sees it, y along the
// lane away from the bowler. The pin deck spans y = 625 .. 805; the collision model works in deck
// coordinates (x, y - 625).
namespace Lane {

inline constexpr float Width = 105.0f;
inline constexpr float DeckStart = 625.0f;
inline constexpr float DeckEnd = 805.0f;
// Where a ball that left the lane rolls on: the middle of the right and left gutters.
inline constexpr float RightGutter = 111.0f;
inline constexpr float LeftGutter = -6.0f;

} // namespace Lane

// A point in lane (or deck) coordinates.
struct LanePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Perspective projection of the lane onto the 240 x 320 screen, seen from behind the bowler:
// lane y = 0 is the bottom row and y = 805 (the end of the deck) row 117; the lane is 350 pixels
// wide at the front and 72 at the far end, centred on column 120.
[[nodiscard]] float LaneToScreenY(float y);
[[nodiscard]] float LaneToScreenX(float x, float y);
// The inverse for stylus input. Rows at or above the horizon (where the inverse has no real
// value) map to the end of the deck rather than to a NaN.
[[nodiscard]] LanePoint ScreenToLane(int32_t column, int32_t row);

// The throw as the player released it: start point, sideways velocity, velocity along the lane
// (constant on the lane) and the sideways acceleration of the hook.
struct ThrowParams {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float vx0 = 0.0f;
    float vy = 0.0f;
    float ax = 0.0f;
};

// The ball on the lane, lane time t after the release. A ball that reaches an edge drops into
// that gutter and stays there: the parameters are changed for the rest of the throw (x0 becomes
// the gutter's column, vx0 and ax 0), which is why they are passed by reference.
[[nodiscard]] LanePoint RollOnLane(ThrowParams& params, float t);

// The gutter rule alone, applied to a ball position x (on the lane or on the deck): true when the
// ball is in a gutter, in which case x and params are moved into it.
bool ApplyGutter(ThrowParams& params, float& x);
