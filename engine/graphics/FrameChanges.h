#pragma once

#include "engine/graphics/DamageList.h"

#include <cstdint>
#include <vector>

namespace Graphics {

// Finds what a freshly composed frame changed against the last one shown, for screens that
// draw every frame in full (the bowling lane, whose ball, pins and lamp move in ways cheaper
// to compare than to track): a few bands of rows, each as wide as the changes in it. Comparing
// a frame costs about as much as copying it once, far less than presenting it.
class FrameChanges {
public:
    // Compares the width x height frame (packed rows) with the one kept from the last call and
    // adds the changed rectangles to out (the whole frame the first time, or after Forget). The
    // frame is then kept as the one shown.
    void Find(const uint16_t* frame, int32_t width, int32_t height, DamageList& out);
    // The screen no longer shows the kept frame (it was re-initialised): the next Find reports
    // everything.
    void Forget() { shown.clear(); }

private:
    std::vector<uint16_t> shown;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
};

} // namespace Graphics
