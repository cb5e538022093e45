/*
 * Plays back the throw and, on the one frame when the playback ends, draws the pins left standing
 * over the last picture.
 */
#include "bowling/app/SGBowlingAnimation.h"

#include "bowling/app/LaneSprites.h"

void SGBowlingAnimation::RenderFrame(Graphics::Surface16& surface) {
    const bool wasActive = IsActive();
    Update(surface);
    if (wasActive && !IsActive()) {
        bool left[10];
        PinsLeftStanding(left);
        LaneSprites::DrawStandingPins(surface, left);
    }
}
