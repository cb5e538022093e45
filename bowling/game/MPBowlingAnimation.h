#pragma once

// MPBowlingAnimation is the playback of a throw in the two-device game.

#include "bowling/game/BowlingAnimation.h"

// The throw screen of the two-device game: the lane is redrawn under every frame, because the
// game draws its lamps and link icon over the lane as well.
class MPBowlingAnimation final : public BowlingAnimation {
public:
    using BowlingAnimation::BowlingAnimation;
    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "MPBowlingAnimation"; }
};
