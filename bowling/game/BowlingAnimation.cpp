/*
 * Plays back one throw, which the simulation computes in StartThrow. Update advances a clock by 33
 * ms each frame. Until lane time g it moves the ball with RollOnLane; after that it takes the ball
 * and pin positions on the deck from the simulation, and it draws all of them. standing holds the
 * pins set before the throw. A pin counts as struck once the simulation no longer marks it as a
 * target. When the ball passes the deck's end, or has spent MaxDeckSeconds on the deck,
 * FinishThrow hands the throw to the game.
 */
#include "bowling/game/BowlingAnimation.h"

#include "bowling/game/LaneGame.h"
#include "bowling/game/LaneSprites.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/SoundBank.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Player.h"
#include "bowling/widgets/BowlingServices.h"

#include <algorithm>
#include <cmath>

void BowlingAnimation::StartThrow(const ThrowParams& released) {
    BowlingServices& services = game.Services();
    if (services.sounds)
        services.sounds->StopAll();
    // A ball released while the pin setter is still at work finds the rack in place.
    game.PinSetter().Reset();
    game.NextPins(standing);
    // params can be changed during the roll, while thrown keeps the values as released.
    params = released;
    thrown = released;
    ballX = released.x0;
    ballY = released.y0;
    active = true;
    elapsed = 0;
    CCalculateSystemStatus& sim = *services.simulation;
    // The deck is simulated only when the ball reaches it.
    g = sim.PrepareThrow(params, standing);
    if (sim.BallArrivesOnDeck())
        sim.Simulate();
    if (services.sounds)
        services.sounds->Play(SoundBank::BallRoll);
    game.SetSubScreen(this);
}

void BowlingAnimation::PinsLeftStanding(bool left[10]) const {
    const CCalculateSystemStatus& sim = *game.Services().simulation;
    // Pins are numbered 1 to 10, while the array index runs from 0 to 9.
    for (int32_t pin = 1; pin <= 10; ++pin)
        left[pin - 1] = standing[pin - 1] && sim.Element(pin).IsTarget();
}

void BowlingAnimation::FinishThrow() {
    active = false;
    game.FinishThrow();
}

void BowlingAnimation::Update(Graphics::Surface16& surface) {
    if (!active)
        return;
    BowlingServices& services = game.Services();
    CCalculateSystemStatus& sim = *services.simulation;
    // After three frames, for example, elapsed is 99 and t is 0.099 s.
    elapsed += FrameMs;
    const float t = static_cast<float>(elapsed) / 1000.0f;

    // Before g the ball is still on the lane. While it is also short of the deck, only the rack
    // and the ball are drawn and the deck code is skipped.
    if (t < g) {
        const LanePoint p = RollOnLane(params, t);
        ballX = p.x;
        ballY = p.y;
        if (ballY < Lane::DeckStart) {
            LaneSprites::DrawStandingPins(*game.Services().images, surface, standing);
            LaneSprites::DrawBall(*game.Services().images, surface, ballX, ballY);
            return;
        }
    }

    const float deckTime = t - g;
    const LanePoint ball = sim.BallOnDeck(params, t, g);
    ballX = ball.x;
    ballY = ball.y;
    if (ballY >= Lane::DeckEnd || deckTime > MaxDeckSeconds) {
        FinishThrow();
        return;
    }

    if (services.sounds) {
        const CPlayer* player = game.CurrentPlayer();
        // On a second ball, the pins from the first ball are subtracted so the sound fits this
        // throw. With 9 down in all and 6 from the first ball, n is 3 and FewPins plays.
        int32_t n = sim.KnockedDownCount();
        if (player != nullptr && player->Score().IsSecondBall())
            n -= player->Score().LastBall();
        const int32_t effect = n >= 7   ? SoundBank::ManyPins
                               : n >= 2 ? SoundBank::FewPins
                               : n == 1 ? SoundBank::OnePin
                                        : -1;
        // A sound that is already playing is not restarted.
        if (effect != -1 && !services.sounds->IsPlaying(effect))
            services.sounds->Play(effect);
    }

    // A ball off the lane is drawn beneath the pins, and a ball on the lane is drawn above them.
    const bool ballOnLane = ballX > 0.0f && ballX < Lane::Width;
    if (!ballOnLane)
        LaneSprites::DrawBall(*game.Services().images, surface, ballX, ballY);

    bool stillStanding[10];
    for (int32_t pin = 10; pin >= 1; --pin) {
        const bool struck = standing[pin - 1] && !sim.Element(pin).IsTarget();
        stillStanding[pin - 1] = standing[pin - 1] && !struck;
        if (!struck)
            continue;
        const CBowlingElementStatus& e = sim.Element(pin);
        const MotionSegment& segment = e.Segment(e.Cursor());
        LanePoint p = sim.PositionAt(pin, deckTime);
        const auto x = static_cast<int32_t>(p.x);
        const auto y = static_cast<int32_t>(p.y + Lane::DeckStart);
        // A struck pin outside these bounds is not drawn at all.
        if (x < 1 || x > 104 || y >= 806)
            continue;
        if (segment.t0 == 0.0f) {
            // Not moving yet: still on its spot.
            bool only[10] = {};
            only[pin - 1] = true;
            LaneSprites::DrawStandingPins(*game.Services().images, surface, only);
            continue;
        }
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // The falling picture advances 50 steps a second from the start of the segment and stops
        // at 7. For example, 0.05 s in gives 1 + 2 = 3.
        const int32_t k = std::min(7, 1 + static_cast<int32_t>(50.0f * (deckTime - segment.t0)));
        LaneSprites::DrawFallingPin(
            *game.Services().images, surface, static_cast<int32_t>(LaneToScreenX(fx, fy)),
            static_cast<int32_t>(LaneToScreenY(fy)), segment.fallDirection, k);
    }
    LaneSprites::DrawStandingPins(*game.Services().images, surface, stillStanding);
    if (ballOnLane)
        LaneSprites::DrawBall(*game.Services().images, surface, ballX, ballY);
}
