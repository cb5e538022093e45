/*
 * Implements the renderer's drawing calls on its target surface and the layout of a style's area
 * grid. Images and fonts are reached only through the virtual index and lookup methods, and a
 * negative index is treated as none before any lookup. DrawAreas and DrawAreasFrom call
 * LayoutAreas, which resolves each area's image and runs LayoutAxis twice: widths by row, then
 * heights by column. The results go into scratch vectors that are reused from call to call, and
 * DrawBox then tiles each piece. Layout coordinates stay in 64 bits and are narrowed only after
 * being cut to FAR_EDGE.
 */
#include "puzzles/ui/Renderer.h"

#include "puzzles/ui/ElementState.h"

#include <algorithm>
#include <numeric>

namespace UI {

namespace {

// No surface reaches this far from the origin (surfaces hold at most 2^26 pixels), so anything
// beyond it can be cut off before the coordinates are narrowed to 32 bits.
constexpr int64_t FAR_EDGE = int64_t{1} << 30;
// Bound of one proportional share, far beyond any surface and far inside 64 bits.
constexpr float SHARE_LIMIT = 1099511627776.0f; // 2^40

// floor((remaining * n) / total) in single precision, truncated as the grid always did.
int64_t Share(int64_t remaining, int32_t n, int64_t total) {
    // The float result is truncated toward zero: remaining 100, n 1, total 3 gives 33.33, so 33.
    // Three such shares fill 99 and leave one pixel unused. A negative remaining, such as -10,
    // gives -3.
    float share = static_cast<float>(remaining) * static_cast<float>(n) / static_cast<float>(total);
    // Clamping keeps the conversion to int64 within range, including for infinite results;
    // converting an out-of-range float is undefined.
    share = std::clamp(share, -SHARE_LIMIT, SHARE_LIMIT);
    return static_cast<int64_t>(share);
}

int64_t PositiveModulo(int64_t value, int64_t modulus) {
    const int64_t r = value % modulus;
    // For example, -3 mod 5 gives r = -3, then 2. The modulus must be positive; DrawBox calls this
    // only after checking sw and sh.
    return r < 0 ? r + modulus : r;
}

// One axis of the grid: for each run of areas sharing a line (a row for widths, a column for
// heights), fixed and natural sizes are taken first and the proportional ones share the rest.
template <typename Line, typename Cell, typename Size, typename Natural, typename Store>
void LayoutAxis(std::vector<uint32_t>& order, int32_t extent, Line line, Cell cell, Size size,
                Natural natural, Store store) {
    // Sorts by line, then by cell, then by list index, so a line's areas are contiguous and in
    // cell order. Cell values only give the order: cells 0, 5 and 7 are placed back to back.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (line(a) != line(b))
            return line(a) < line(b);
        if (cell(a) != cell(b))
            return cell(a) < cell(b);
        return a < b; // list order within a cell
    });
    const size_t n = order.size();
    for (size_t start = 0; start < n;) {
        size_t end = start;
        // [start, end) is one run of areas on the same line.
        while (end < n && line(order[end]) == line(order[start]))
            ++end;
        int64_t fixed = 0;
        int64_t shares = 0;
        // First pass: fixed and natural sizes are summed into fixed, and proportional weights into
        // shares.
        for (size_t i = start; i < end; ++i) {
            const auto [value, mode] = size(order[i]);
            if (mode == SizeMode::Fixed)
                fixed += value;
            else if (mode == SizeMode::Natural)
                fixed += natural(order[i]);
            else
                shares += value;
        }
        int64_t offset = 0;
        for (size_t i = start; i < end; ++i) {
            const auto [value, mode] = size(order[i]);
            // The natural size is the default length. It covers Natural mode, and a Proportional
            // area when the line's shares sum to 0. Example: extent 100 with Fixed 20,
            // Proportional 1 and Proportional 3 in cell order leaves 80 to share. That gives
            // lengths 20, 20, 60 at offsets 0, 20, 40.
            int64_t length = natural(order[i]);
            if (mode == SizeMode::Proportional && shares != 0)
                length = Share(int64_t{extent} - fixed, value, shares);
            else if (mode == SizeMode::Fixed)
                length = value;
            store(order[i], offset, length);
            offset += length;
        }
        start = end;
    }
}

} // namespace

bool Renderer::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour,
                        const Graphics::Rect* clip) {
    if (target == nullptr)
        return false;
    Graphics::Rect r{x, y, w, h};
    // A rectangle wholly outside the clip has nothing to draw and counts as success. Otherwise the
    // narrowed r is filled.
    if (clip != nullptr && !r.Intersect(*clip))
        return true;
    return target->FillRect(r.x, r.y, r.width, r.height, colour) == Graphics::SurfaceResult::Ok;
}

bool Renderer::DrawImage(int32_t x, int32_t y, int32_t image, int32_t mode,
                         const Graphics::Rect* source, const ImageSize* size,
                         const Graphics::Rect* clip) {
    if (target == nullptr)
        return false;
    // A negative index never reaches GetImage.
    Graphics::Surface16* picture = image >= 0 ? GetImage(image) : nullptr;
    if (picture == nullptr)
        return false;
    const Graphics::Rect from =
        source != nullptr ? *source : Graphics::Rect{0, 0, picture->Width(), picture->Height()};
    const Graphics::Rect cut = ClipOrTarget(clip);
    // Blits are cut to the clip, or to the whole target when there is none.
    if (mode == IMAGE_BLIT)
        return target->BlitClipped(x, y, picture, from.x, from.y, from.width, from.height, cut) ==
               Graphics::SurfaceResult::Ok;
    if (mode != IMAGE_TILE_DOWN && mode != IMAGE_TILE_ACROSS && mode != IMAGE_TILE_BOTH)
        return false;
    // The tiling modes need a destination size; without one nothing is drawn.
    if (size == nullptr)
        return false;
    const int32_t tileMode = mode == IMAGE_TILE_DOWN     ? Graphics::Surface16::TileDown
                             : mode == IMAGE_TILE_ACROSS ? Graphics::Surface16::TileAcross
                                                         : Graphics::Surface16::TileBoth;
    return target->TiledBlit(Graphics::Rect{x, y, size->width, size->height}, picture, from.x,
                             from.y, from.width, from.height, tileMode, 0, 0,
                             cut) == Graphics::SurfaceResult::Ok;
}

bool Renderer::GetImageSize(int32_t& w, int32_t& h, int32_t image) {
    const Graphics::Surface16* picture = image >= 0 ? GetImage(image) : nullptr;
    // The outputs are written in both cases, so a miss leaves 0 x 0 rather than stale values.
    w = picture != nullptr ? picture->Width() : 0;
    h = picture != nullptr ? picture->Height() : 0;
    return picture != nullptr;
}

bool Renderer::DrawTextNamed(int32_t x, int32_t y, const String& text, uint32_t flags,
                             const Graphics::Rect* clip, const String& fontName) {
    return DrawText(x, y, text, flags, clip, GetFontIndex(fontName));
}

bool Renderer::DrawText(int32_t x, int32_t y, const String& text, uint32_t flags,
                        const Graphics::Rect* clip, int32_t font) {
    if (target == nullptr)
        return false;
    const Utils::BitmapFont* face = font >= 0 ? GetFont(font) : nullptr;
    if (face == nullptr)
        return false;
    const Utils::TextSize size = face->MeasureText(text);
    // Anchors come from layout values and may sit at the ends of the range: the corner is
    // worked out in 64 bits, and text whose corner falls outside the range is not drawn.
    int64_t left = x;
    int64_t top = y;
    // HCENTER is tested before RIGHT, and VCENTER before BOTTOM. Text 41 wide, HCENTER at x = 100,
    // starts at 100 - 20 = 80.
    if ((flags & TEXT_HCENTER) != 0)
        left -= size.width / 2;
    else if ((flags & TEXT_RIGHT) != 0)
        left -= size.width;
    if ((flags & TEXT_VCENTER) != 0)
        top -= size.height / 2;
    else if ((flags & TEXT_BOTTOM) != 0)
        top -= size.height;
    // Only the low end is tested, because the adjustments only subtract.
    if (left < INT32_MIN || top < INT32_MIN)
        return true;
    x = static_cast<int32_t>(left);
    y = static_cast<int32_t>(top);
    if (clip != nullptr) {
        // The left and top edges move in by one pixel; the right and bottom edges stay. A clip
        // one pixel across or less, or at the far end of the coordinate range (layout values are
        // outside data), leaves nothing inside.
        if (clip->width <= 1 || clip->height <= 1 || clip->x == INT32_MAX || clip->y == INT32_MAX)
            return true;
        const Graphics::Rect inner{clip->x + 1, clip->y + 1, clip->width - 1, clip->height - 1};
        face->DrawTextClipped(*target, x, y, text, &inner);
    } else {
        face->DrawText(*target, x, y, text);
    }
    return true;
}

bool Renderer::MeasureTextNamed(const String& text, int32_t& w, int32_t& h,
                                const String& fontName) {
    return MeasureText(text, w, h, GetFontIndex(fontName));
}

bool Renderer::MeasureText(const String& text, int32_t& w, int32_t& h, int32_t font) {
    const Utils::BitmapFont* face = font >= 0 ? GetFont(font) : nullptr;
    // The outputs are zeroed on a miss.
    if (face == nullptr) {
        w = 0;
        h = 0;
        return false;
    }
    const Utils::TextSize size = face->MeasureText(text);
    w = size.width;
    h = size.height;
    return true;
}

bool Renderer::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    if (target == nullptr)
        return false;
    return target->DrawLine(x0, y0, x1, y1, colour) == Graphics::SurfaceResult::Ok;
}

const std::vector<Renderer::AreaBox>& Renderer::LayoutAreas(ElementState& state, int32_t w,
                                                            int32_t h) {
    // The scratch vectors are cleared rather than reallocated. The returned reference is valid
    // only until the next call.
    boxes.clear();
    naturalW.clear();
    naturalH.clear();
    for (Area& area : state.areas) {
        // A found index is stored back into the area, so later frames skip the name lookup. A miss
        // leaves -1 and the area is skipped this time.
        if (area.imageIndex < 0) {
            const int32_t index = GetImageIndex(area.imageName);
            if (index < 0)
                continue;
            area.imageIndex = index;
        }
        int32_t imageW = 0;
        int32_t imageH = 0;
        (void)GetImageSize(imageW, imageH, area.imageIndex);
        // The box points into state.areas, which must not be resized while the boxes are in use.
        boxes.push_back({&area, GetImage(area.imageIndex), 0, 0, 0, 0});
        naturalW.push_back(imageW);
        naturalH.push_back(imageH);
    }
    // The order is reset to 0..n-1 and then re-sorted by each LayoutAxis call.
    order.resize(boxes.size());
    std::iota(order.begin(), order.end(), 0u);
    auto areaOf = [this](uint32_t i) -> const Area& { return *boxes[i].area; };

    // Widths row by row.
    LayoutAxis(
        order, w, [&](uint32_t i) { return areaOf(i).dstY; },
        [&](uint32_t i) { return areaOf(i).dstX; },
        [&](uint32_t i) {
            return std::pair{areaOf(i).dstW, areaOf(i).dstWMode};
        },
        [this](uint32_t i) { return int64_t{naturalW[i]}; },
        [this](uint32_t i, int64_t offset, int64_t length) {
            boxes[i].x = offset;
            boxes[i].width = length;
        });
    // Heights column by column.
    LayoutAxis(
        order, h, [&](uint32_t i) { return areaOf(i).dstX; },
        [&](uint32_t i) { return areaOf(i).dstY; },
        [&](uint32_t i) {
            return std::pair{areaOf(i).dstH, areaOf(i).dstHMode};
        },
        [this](uint32_t i) { return int64_t{naturalH[i]}; },
        [this](uint32_t i, int64_t offset, int64_t length) {
            boxes[i].y = offset;
            boxes[i].height = length;
        });
    return boxes;
}

Graphics::Rect Renderer::ClipOrTarget(const Graphics::Rect* clip) const {
    // Callers check target before using it here.
    return clip != nullptr ? *clip : Graphics::Rect{0, 0, target->Width(), target->Height()};
}

void Renderer::DrawBox(const AreaBox& box, int64_t x, int64_t y, int64_t w, int64_t h,
                       int64_t phaseX, int64_t phaseY, const Graphics::Rect& clip) {
    const Graphics::Surface16* image = box.image;
    if (image == nullptr || w <= 0 || h <= 0)
        return;
    // The source rectangle, limited to the image; a size of -1 reaches the image's edge.
    const Area& area = *box.area;
    // Example: for an image 32 wide, srcX 8 with NATURAL width gives sw 24, while srcX 40 clamps
    // to 32 and gives sw 0, so nothing is drawn.
    const int32_t sx = std::clamp(area.srcX, 0, image->Width());
    const int32_t sy = std::clamp(area.srcY, 0, image->Height());
    const int32_t sw =
        area.srcW == Area::NATURAL ? image->Width() - sx : std::min(area.srcW, image->Width() - sx);
    const int32_t sh = area.srcH == Area::NATURAL ? image->Height() - sy
                                                  : std::min(area.srcH, image->Height() - sy);
    if (sw <= 0 || sh <= 0)
        return;
    int64_t left = x;
    int64_t top = y;
    int64_t right = x + w;
    int64_t bottom = y + h;
    // Cutting the left or top edge adds the cut amount to the phase, so the pattern stays where
    // the uncut box would have it.
    if (left < -FAR_EDGE) {
        phaseX += -FAR_EDGE - left;
        left = -FAR_EDGE;
    }
    if (top < -FAR_EDGE) {
        phaseY += -FAR_EDGE - top;
        top = -FAR_EDGE;
    }
    // After this step both corners lie within ±2^30.
    right = std::min(right, FAR_EDGE);
    bottom = std::min(bottom, FAR_EDGE);
    if (right <= left || bottom <= top)
        return;
    const Graphics::Rect dest{static_cast<int32_t>(left), static_cast<int32_t>(top),
                              static_cast<int32_t>(right - left),
                              static_cast<int32_t>(bottom - top)};
    (void)target->TiledBlit(dest, image, sx, sy, sw, sh, Graphics::Surface16::TileBoth,
                            static_cast<int32_t>(PositiveModulo(phaseX, sw)),
                            static_cast<int32_t>(PositiveModulo(phaseY, sh)), clip);
}

bool Renderer::DrawAreas(int32_t x, int32_t y, int32_t w, int32_t h, ElementState* state,
                         const Graphics::Rect* clip) {
    if (target == nullptr || state == nullptr)
        return false;
    const Graphics::Rect cut = ClipOrTarget(clip);
    for (const AreaBox& box : LayoutAreas(*state, w, h))
        DrawBox(box, x + box.x, y + box.y, box.width, box.height, 0, 0, cut);
    return true;
}

bool Renderer::DrawAreasFrom(int32_t x, int32_t y, int32_t w, int32_t h, ElementState* state,
                             int32_t fromX, int32_t fromY, const Graphics::Rect* clip) {
    if (target == nullptr || state == nullptr)
        return false;
    const Graphics::Rect cut = ClipOrTarget(clip);
    // dx and dy are how far into the whole composition drawing starts. Example: x 10, fromX 40
    // gives dx 30. A box at offset 0 and 100 wide is then drawn from 40, 70 wide, with the pattern
    // 30 pixels in, matching the whole drawing's 10..110.
    const int64_t dx = int64_t{fromX} - x;
    const int64_t dy = int64_t{fromY} - y;
    for (const AreaBox& box : LayoutAreas(*state, w, h)) {
        // A box ending before the start point is skipped. One ending exactly at it gets zero
        // width, which DrawBox ignores.
        if (box.x + box.width < dx || box.y + box.height < dy)
            continue;
        DrawBox(box, fromX + box.x, fromY + box.y, box.width - dx, box.height - dy, dx, dy, cut);
    }
    return true;
}

} // namespace UI
