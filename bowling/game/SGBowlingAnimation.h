#pragma once

// SGBowlingAnimation is the playback of a throw in the one-device game.

#include "bowling/game/BowlingAnimation.h"

// The throw screen of the one-device game: the playback as it is, except that the frame in
// which the ball leaves the deck, which hands the throw to the scoring and draws nothing of
// its own, still shows the pins left standing, so the deck never flashes empty.
class SGBowlingAnimation final : public BowlingAnimation {
public:
    using BowlingAnimation::BowlingAnimation;
    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "SGBowlingAnimation"; }
};
