/*
 * Draws the playback each frame; only on the frame where Update turns it from active to inactive
 * does it add the pins left standing.
 */
#include "bowling/game/SGBowlingAnimation.h"

#include "bowling/game/LaneGame.h"
#include "bowling/game/LaneSprites.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/widgets/BowlingServices.h"

void SGBowlingAnimation::RenderFrame(Graphics::Surface16& surface) {
    const bool wasActive = IsActive();
    Update(surface);
    if (wasActive && !IsActive()) {
        bool left[10];
        PinsLeftStanding(left);
        LaneSprites::DrawStandingPins(*game.Services().images, surface, left);
    }
}
