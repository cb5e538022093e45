#include "engine/graphics/DamageList.h"

#include <algorithm>

namespace Graphics {

namespace {

int64_t AreaOf(const Rect& r) {
    return r.IsEmpty() ? 0 : int64_t{r.width} * r.height;
}

bool Overlap(const Rect& a, const Rect& b) {
    Rect cut = a;
    return cut.Intersect(b);
}

// Whether drawing the box around both costs little more than drawing them apart. The slack
// pays for the second walk of the window tree that a separate rectangle needs.
bool CheaperMerged(const Rect& a, const Rect& b) {
    constexpr int64_t SlackPixels = 32 * 32;
    return AreaOf(UnionOf(a, b)) <= AreaOf(a) + AreaOf(b) + SlackPixels;
}

} // namespace

Rect UnionOf(const Rect& a, const Rect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    const int32_t left = std::min(a.x, b.x);
    const int32_t top = std::min(a.y, b.y);
    const int64_t right = std::max(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t bottom = std::max(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    return {left, top, static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top)};
}

void DamageList::Add(Rect rect) {
    if (!rect.Intersect(bounds))
        return;
    // Merging may make the new box overlap another rectangle, so it is tried again until
    // nothing more joins; the list stays free of overlaps, which keeps Area exact.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (UnionOf(*it, rect) == *it)
                return;
            if (Overlap(*it, rect) || CheaperMerged(*it, rect)) {
                rect = UnionOf(*it, rect);
                rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects.push_back(rect);
    if (rects.size() > MaxRects) {
        const Rect box = Box();
        rects.assign(1, box);
    }
}

Rect DamageList::Box() const {
    Rect box;
    for (const Rect& r : rects)
        box = UnionOf(box, r);
    return box;
}

int64_t DamageList::Area() const {
    int64_t area = 0;
    for (const Rect& r : rects)
        area += AreaOf(r);
    return area;
}

} // namespace Graphics
