#include "engine/graphics/FrameChanges.h"

#include <algorithm>
#include <cstring>

namespace Graphics {

namespace {

// Unchanged rows that may lie inside one band before it is closed: a ball a few rows tall and
// its shadow stay one rectangle, a lamp and a ball far apart become two.
constexpr int32_t BandGapRows = 8;

} // namespace

void FrameChanges::Find(const uint16_t* frame, int32_t width, int32_t height, DamageList& out) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (frame == nullptr || width <= 0 || height <= 0)
        return;
    if (shown.size() != count || shownWidth != width || shownHeight != height) {
        shown.assign(frame, frame + count);
        shownWidth = width;
        shownHeight = height;
        out.Add({0, 0, width, height});
        return;
    }
    Rect band;
    int32_t quietRows = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* now = frame + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint16_t* before = shown.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (std::memcmp(now, before, static_cast<size_t>(width) * sizeof(uint16_t)) == 0) {
            if (!band.IsEmpty() && ++quietRows > BandGapRows) {
                out.Add(band);
                band = {};
            }
            continue;
        }
        int32_t left = 0;
        while (now[left] == before[left])
            ++left;
        int32_t right = width - 1;
        while (now[right] == before[right])
            --right;
        std::copy(now + left, now + right + 1, before + left);
        band = UnionOf(band, Rect{left, y, right - left + 1, 1});
        quietRows = 0;
    }
    if (!band.IsEmpty())
        out.Add(band);
}

} // namespace Graphics
