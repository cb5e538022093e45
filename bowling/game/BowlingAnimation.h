#pragma once

#include "bowling/sim/Lane.h"
#include "bowling/widgets/Screen.h"

#include <cstdint>

class LaneGame;

// The throw screen: starts a throw (the simulation computes it at once) and plays back the
// ball's roll and the pins' motion frame by frame, 33 ms a frame, with the sounds of falling
// pins; once the ball has passed the end of the deck the throw goes to the scoring.
class BowlingAnimation : public State {
public:
    static constexpr int32_t FrameMs = 33;
    // A throw whose ball never leaves the deck (it cannot happen with the simulation's
    // motion, but a playback must end) is scored after this long on the deck.
    static constexpr float MaxDeckSeconds = 20.0f;

    explicit BowlingAnimation(LaneGame& game) : game(game) {}

    void RenderFrame(Graphics::Surface16& surface) override { Update(surface); }
    // The ball has passed the end of the deck: the throw is scored.
    virtual void FinishThrow();
    // Starts a throw from the given parameters and makes this the game's sub-screen.
    virtual void StartThrow(const ThrowParams& params);
    // Advances the throw by one frame and draws it.
    virtual void Update(Graphics::Surface16& surface);

    [[nodiscard]] const char* ScreenName() const override { return "BowlingAnimation"; }
    [[nodiscard]] bool IsActive() const { return active; }
    [[nodiscard]] int32_t Elapsed() const { return elapsed; }
    [[nodiscard]] const ThrowParams& Thrown() const { return thrown; }
    [[nodiscard]] LanePoint BallPosition() const { return {ballX, ballY}; }
    // The pins that stood before this throw and stand after it.
    void PinsLeftStanding(bool left[10]) const;

protected:
    LaneGame& game;

private:
    int32_t elapsed = 0;
    bool active = false;
    ThrowParams params; // changed by the gutter rules as the ball rolls
    float ballX = 0.0f, ballY = 0.0f;
    ThrowParams thrown; // as released
    bool standing[10] = {};
    float g = 0.0f; // lane time at which the ball reaches the deck
};
