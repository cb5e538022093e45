/*
 * Redraws the lane background under each playback update.
 */
#include "bowling/game/MPBowlingAnimation.h"

#include "bowling/game/LaneGame.h"

void MPBowlingAnimation::RenderFrame(Graphics::Surface16& surface) {
    game.DrawLane(surface);
    Update(surface);
}
