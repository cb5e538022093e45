/*
 * Draws the lane first, then advances and draws the throw's playback on top of it.
 */
#include "bowling/app/MPBowlingAnimation.h"

#include "bowling/app/LaneGame.h"

void MPBowlingAnimation::RenderFrame(Graphics::Surface16& surface) {
    game.DrawLane(surface);
    Update(surface);
}
