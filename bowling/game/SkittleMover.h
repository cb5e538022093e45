#pragma once

// SkittleMover is the pin setter that clears and resets the pins between throws.

#include "bowling/widgets/Screen.h"

#include <cstdint>

class LaneGame;

// The pin setter between throws, two seconds at 33 ms a frame: the bar comes down, lifts the
// pins left standing, the deck is swept, the rack for the next throw is lowered and the bar
// goes up. With no pin standing (a strike, a spare) the first two phases are skipped.
class SkittleMover : public State {
public:
    static constexpr int32_t Duration = 2000;
    static constexpr int32_t BarRow = 79;
    static constexpr int32_t BarHeight = 30;
    static constexpr int32_t Lift = 55;

    explicit SkittleMover(LaneGame& game) : game(game) {}

    void Start();
    // Idle, as at the start of a game.
    void Reset() {
        done = true;
        elapsed = 0;
    }
    [[nodiscard]] bool IsDone() const { return done; }
    [[nodiscard]] int32_t Elapsed() const { return elapsed; }

    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "SkittleMover"; }
    // The bar's lower 30 - h rows at the bar row.
    void DrawBar(Graphics::Surface16& surface, int32_t h);

private:
    LaneGame& game;
    bool done = true;
    int32_t elapsed = 0;
};
