#pragma once

// InitParamChoice is the throw input: it turns the stroke on the lane into a throw.

#include "bowling/sim/Lane.h"
#include "bowling/widgets/Screen.h"

#include <cstdint>
#include <span>
#include <vector>

class LaneGame;
class TrigTables;

// A point of a stroke in lane coordinates, truncated to whole units.
struct StrokePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The throw input: the player draws a stroke on the lane with the stylus and lets go; where it
// starts is where the ball starts, its speed and direction give the ball's, and how it bows off
// its chord gives the hook.
class InitParamChoice : public State {
public:
    static constexpr float MinSpeed = 100.0f;
    static constexpr float MaxSpeed = 900.0f;
    static constexpr float MaxHook = 80.0f;
    // Rows at or above this one are beyond the lane picture; moves there are not recorded.
    static constexpr int32_t LaneTopRow = 117;

    explicit InitParamChoice(LaneGame& game) : game(game) {}

    // The throw a stroke of points (at least two) makes, given its length in screen pixels and
    // its duration in milliseconds (below 1 counts as 1).
    [[nodiscard]] static ThrowParams ComputeThrow(std::span<const StrokePoint> points, float length,
                                                  int64_t durationMs, const TrigTables& trig);

    void RenderFrame(Graphics::Surface16& surface) override;
    // Clears the stroke and makes this the game's sub-screen.
    void PrepareInput();

    void StylusDown(int32_t column, int32_t row) override;
    void StylusMove(int32_t column, int32_t row) override;
    void StylusUp(int32_t column, int32_t row) override;
    [[nodiscard]] const char* ScreenName() const override { return "InitParamChoice"; }

    [[nodiscard]] bool IsRecording() const { return recording; }
    [[nodiscard]] const std::vector<StrokePoint>& Points() const { return points; }

protected:
    LaneGame& game;

private:
    // Appends the lane point under a screen point unless it equals the last one; false then.
    bool Append(int32_t column, int32_t row);

    bool recording = false;
    uint32_t startTime = 0;
    float length = 0.0f;
    int32_t lastColumn = 0;
    int32_t lastR = 0;
    std::vector<StrokePoint> points;
};
