#pragma once

#include "engine/graphics/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Graphics {

// The parts of a screen that changed since it was last shown: a short list of rectangles inside
// the screen's bounds. Overlapping or nearby rectangles are merged when their common box costs
// little more than the two apart, so drawing and presenting them never covers a pixel twice for
// nothing; past a handful of rectangles the list becomes their bounding box, since walking the
// window tree once per rectangle would then cost more than the pixels saved.
class DamageList {
public:
    static constexpr size_t MaxRects = 8;
    // The bounds of a list not told its screen: larger than any screen, so that nothing is lost
    // before the drawing code cuts the rectangles to the real one.
    static constexpr int32_t UnknownScreenSize = 32767;

    DamageList() = default;
    DamageList(int32_t width, int32_t height) : bounds{0, 0, width, height} {}

    // The screen the rectangles are cut to.
    void SetBounds(int32_t width, int32_t height) {
        bounds = {0, 0, width, height};
        rects.clear();
    }
    [[nodiscard]] const Rect& Bounds() const { return bounds; }

    // Adds a changed rectangle (cut to the bounds; nothing when it lies outside).
    void Add(Rect rect);
    // The whole screen changed.
    void AddAll() { Add(bounds); }
    void Clear() { rects.clear(); }

    [[nodiscard]] bool IsEmpty() const { return rects.empty(); }
    [[nodiscard]] const std::vector<Rect>& Rects() const { return rects; }
    // The smallest rectangle holding every damaged pixel (empty when nothing is damaged).
    [[nodiscard]] Rect Box() const;
    // The number of pixels the rectangles cover (they never overlap).
    [[nodiscard]] int64_t Area() const;

private:
    Rect bounds{0, 0, UnknownScreenSize, UnknownScreenSize};
    std::vector<Rect> rects;
};

// The smallest rectangle holding both (either may be empty).
[[nodiscard]] Rect UnionOf(const Rect& a, const Rect& b);

} // namespace Graphics
