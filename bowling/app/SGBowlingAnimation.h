#pragma once

#include "bowling/app/BowlingAnimation.h"

// The throw screen of the one-device game: the playback as it is.
class SGBowlingAnimation final : public BowlingAnimation {
public:
    using BowlingAnimation::BowlingAnimation;
    [[nodiscard]] const char* ScreenName() const override { return "SGBowlingAnimation"; }
};
