/*
 * Plays a vertical strip of frames. Start records the tick, IsFinished ends or restarts the run
 * once the duration has passed, and Draw picks the frame from the share of the duration that has
 * elapsed.
 */
#include "bowling/resources/GenericFrmAnim.h"

void GenericFrmAnim::SetImage(std::unique_ptr<Graphics::Surface16> picture, int32_t frames) {
    image = std::move(picture);
    frameCount = frames > 0 ? frames : 1;
    frameWidth = IsLoaded() ? image->Width() : 0;
    frameHeight = IsLoaded() ? image->Height() / frameCount : 0;
}

void GenericFrmAnim::ReleaseImage() {
    image.reset();
    playing = false;
}

void GenericFrmAnim::Start() {
    if (!IsLoaded()) {
        Stop();
        return;
    }
    playing = true;
    start = Now();
}

bool GenericFrmAnim::IsFinished() {
    if (!playing)
        return true;
    const uint32_t now = Now();
    // Subtracting in uint32 first keeps the elapsed time right when the tick counter wraps.
    if (static_cast<int64_t>(now - start) >= duration) {
        if (loopMode == LoopForever) {
            start = now;
            return false;
        }
        playing = false;
        return true;
    }
    return false;
}

bool GenericFrmAnim::Draw(Graphics::Surface16& surface) {
    if (IsFinished() || !IsLoaded() || frameHeight <= 0 || duration <= 0) {
        Stop();
        return false;
    }
    const int64_t elapsed = Now() - start;
    // A 390-pixel strip of 39 frames (height 10) at 1000 of 2000 ms gives v = 195, rounded down to
    // top 190, which is frame 19.
    const int64_t v = int64_t{image->Height()} * elapsed / duration;
    const int64_t top = v / frameHeight * frameHeight;
    source = {0, static_cast<int32_t>(top), frameWidth, frameHeight};
    (void)surface.BlitOpacity(x, y, image.get(), &source, 255, 0);
    return true;
}
