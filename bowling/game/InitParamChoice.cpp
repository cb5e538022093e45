/*
 * Turns a stylus stroke on the throw screen into throw parameters. StylusDown starts recording
 * lane points and notes a start tick. StylusMove adds each new point and adds its screen distance
 * to length. StylusUp adds the last stretch up to the release point and passes everything to
 * ComputeThrow, whose ThrowParams go to game.Throw. ComputeThrow takes x0 from the stroke's start,
 * the speed from length over time, the direction from the start to an aim point, and the hook from
 * how far the aim point lies off the chord.
 */
#include "bowling/game/InitParamChoice.h"

#include "bowling/game/LaneGame.h"
#include "bowling/game/LaneSprites.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/sim/TrigTables.h"
#include "bowling/widgets/BowlingServices.h"

#include <algorithm>
#include <cmath>

namespace {

// The root is taken in double and the result cast back to float.
float Distance(float dx, float dy) {
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// The fixed throw for strokes that do not point up the lane: straight on, sideways by 120.
void Diagonal(ThrowParams& p, bool right) {
    p.vx0 = right ? 120.0f : -120.0f;
    p.vy = 500.0f;
    p.ax = 0.0f;
}

} // namespace

ThrowParams InitParamChoice::ComputeThrow(std::span<const StrokePoint> stroke, float strokeLength,
                                          int64_t durationMs, const TrigTables& trig) {
    ThrowParams p;
    // A stroke of fewer than two points gives the default ThrowParams.
    if (stroke.size() < 2)
        return p;
    // Two points in the same millisecond (a script, a very fast pen) must not divide by zero.
    const auto duration = static_cast<float>(std::max<int64_t>(durationMs, 1));
    // For example, a length of 100 drawn in 200 ms gives 100 × 1100 / 200 = 550, which is then
    // clamped to the range MinSpeed to MaxSpeed.
    const float speed = std::clamp(strokeLength * 1100.0f / duration, MinSpeed, MaxSpeed);
    const auto n = static_cast<int32_t>(stroke.size());
    const StrokePoint& first = stroke.front();
    const StrokePoint& last = stroke.back();
    p.x0 = static_cast<float>(first.x);
    p.y0 = 0.0f;
    // From here on last.y is above first.y, which the chord below relies on.
    if (first.y >= last.y) {
        // Towards the bowler or sideways.
        Diagonal(p, first.x - last.x > 0);
        return p;
    }
    // The aim point is the last point for two or three points, and the middle one otherwise. For
    // example, 10 points give index 5.
    const int32_t m = n < 4 ? n - 1 : n / 2;
    const StrokePoint& aim = stroke[static_cast<size_t>(m)];
    const auto dx = static_cast<float>(aim.x - first.x);
    const auto dy = static_cast<float>(aim.y - first.y);
    // Passing dx first measures the angle from the lane's axis, so Sin gives the sideways speed
    // and Cos the forward speed.
    const uint16_t angle = trig.Atan2(dx, dy);
    p.vx0 = trig.Sin(angle) * speed;
    p.vy = trig.Cos(angle) * speed;
    // This also catches an aim that points backwards.
    if (std::fabs(p.vx0) >= std::fabs(p.vy) || p.vy < 0.0f) {
        // More than 45 degrees off the lane's axis.
        Diagonal(p, p.vx0 > 0.0f);
        return p;
    }
    const float reach = Distance(dx, dy);
    if (m != 0 && n > 3 && reach > 0.0f) {
        // How far the middle of the stroke lies off the chord from its start to its end.
        const float chordX = static_cast<float>(first.x) + static_cast<float>(last.x - first.x) *
                                                               static_cast<float>(aim.y - first.y) /
                                                               static_cast<float>(last.y - first.y);
        // For example, an aim 5 units off the chord with a reach of 50 over 200 ms gives 5 / 50 ×
        // 1,000,000 / 200 = 500, before the clamp.
        const float hook = (chordX - static_cast<float>(aim.x)) / reach * 1'000'000.0f / duration;
        p.ax = std::clamp(hook, -MaxHook, MaxHook);
    }
    return p;
}

void InitParamChoice::RenderFrame(Graphics::Surface16& surface) {
    // While the pin setter runs it draws the pins itself.
    if (game.PinSetter().IsDone()) {
        bool standing[10];
        game.NextPins(standing);
        LaneSprites::DrawStandingPins(*game.Services().images, surface, standing);
    }
    if (game.CanThrow() && !game.IsGameOver())
        game.DrawLamps(surface, ImageTable::GreenLight, 2);
}

void InitParamChoice::PrepareInput() {
    recording = false;
    length = 0.0f;
    points.clear();
    game.SetSubScreen(this);
}

bool InitParamChoice::Append(int32_t column, int32_t row) {
    const LanePoint lane = ScreenToLane(column, row);
    const StrokePoint p{static_cast<int32_t>(lane.x), static_cast<int32_t>(lane.y)};
    // A point equal to the previous one is dropped, and the false return keeps StylusMove from
    // adding it to length.
    if (!points.empty() && points.back().x == p.x && points.back().y == p.y)
        return false;
    points.push_back(p);
    return true;
}

void InitParamChoice::StylusDown(int32_t column, int32_t row) {
    if (!game.CanThrow() || game.IsGameOver())
        return;
    recording = true;
    length = 0.0f;
    points.clear();
    lastColumn = column;
    // Rows are flipped against 320. StylusMove and StylusUp do the same, so the distances agree.
    lastR = 320 - row;
    (void)Append(column, row);
    startTime = game.Services().TickCount();
}

void InitParamChoice::StylusMove(int32_t column, int32_t row) {
    // Moves at or above LaneTopRow are ignored.
    if (!recording || row <= LaneTopRow)
        return;
    const int32_t r = 320 - row;
    const int32_t fromColumn = lastColumn, fromR = lastR;
    if (!Append(column, row))
        return;
    length += Distance(static_cast<float>(column - fromColumn), static_cast<float>(r - fromR));
    lastColumn = column;
    lastR = r;
}

void InitParamChoice::StylusUp(int32_t column, int32_t row) {
    if (game.IsGameOver()) {
        // The touch after the last throw ends the game.
        if (!recording)
            game.TouchAfterGameOver();
        return;
    }
    if (!game.CanThrow() || !recording)
        return;
    recording = false;
    // A tap with fewer than two points throws nothing.
    if (points.size() < 2) {
        points.clear();
        return;
    }
    const float release =
        Distance(static_cast<float>(column - lastColumn), static_cast<float>(320 - row - lastR));
    const uint32_t now = game.Services().TickCount();
    const ThrowParams params = ComputeThrow(
        points, length + release, static_cast<int64_t>(now - startTime), *game.Services().trig);
    points.clear();
    game.Throw(params);
}
