#pragma once

#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Area;
struct ElementState;

namespace UI {

// Alignment flags of DrawText: the anchor is the text's centre, right or bottom edge instead of
// its top-left corner. HCENTER wins over RIGHT and VCENTER over BOTTOM.
constexpr uint32_t TEXT_HCENTER = 2;
constexpr uint32_t TEXT_VCENTER = 4;
constexpr uint32_t TEXT_RIGHT = 8;
constexpr uint32_t TEXT_BOTTOM = 0x10;

// Modes of DrawImage: one plain copy, or the rectangle filled with tiles repeated down, across or
// in both directions.
constexpr int32_t IMAGE_BLIT = 0;
constexpr int32_t IMAGE_TILE_DOWN = 2;
constexpr int32_t IMAGE_TILE_ACROSS = 3;
constexpr int32_t IMAGE_TILE_BOTH = 4;

// The size DrawImage fills in its tiling modes.
struct ImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Everything the looks draw goes through here: rectangles, images and text by index (looked up
// by name once), and the style file's area grids. Subclasses decide where images and fonts come
// from. The target is the surface drawn on (the back buffer), not owned; the drawing operations
// do nothing and answer false while there is none. A negative image or font index is none.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    // Composites colour (0xAARRGGBB) into (x, y, w, h), cut to clip when there is one.
    virtual bool FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour,
                          const Graphics::Rect* clip);
    // IMAGE_BLIT copies the source rectangle (the whole image without one) to (x, y); the
    // tiling modes need size and fill (x, y, size) with it. Any other mode draws nothing.
    virtual bool DrawImage(int32_t x, int32_t y, int32_t image, int32_t mode,
                           const Graphics::Rect* source, const ImageSize* size,
                           const Graphics::Rect* clip);
    // The index of the image called name, or -1.
    [[nodiscard]] virtual int32_t GetImageIndex(const String& name) = 0;
    // The whole image's size; false and 0 x 0 when there is no such image.
    virtual bool GetImageSize(int32_t& w, int32_t& h, int32_t image);
    // DrawText with the font called fontName.
    virtual bool DrawTextNamed(int32_t x, int32_t y, const String& text, uint32_t flags,
                               const Graphics::Rect* clip, const String& fontName);
    // Draws text anchored at (x, y) as flags say (TEXT_*). With a clip rectangle the text is
    // cut to it with its left and top edges moved in by one pixel.
    virtual bool DrawText(int32_t x, int32_t y, const String& text, uint32_t flags,
                          const Graphics::Rect* clip, int32_t font);
    // MeasureText with the font called fontName.
    virtual bool MeasureTextNamed(const String& text, int32_t& w, int32_t& h,
                                  const String& fontName);
    // The size of text in font; false and 0 x 0 when there is no such font. Needs no target.
    virtual bool MeasureText(const String& text, int32_t& w, int32_t& h, int32_t font);
    // The index of the font called name (what a miss gives depends on the subclass).
    [[nodiscard]] virtual int32_t GetFontIndex(const String& name) = 0;
    // How many fonts the renderer holds.
    [[nodiscard]] virtual int32_t GetFontCount() = 0;
    // An anti-aliased line.
    virtual bool DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
    // Lays the state's area grid out over (x, y, w, h) and tiles every piece into its cell.
    virtual bool DrawAreas(int32_t x, int32_t y, int32_t w, int32_t h, ElementState* state,
                           const Graphics::Rect* clip);
    // The part of the DrawAreas composition of (x, y, w, h) from (fromX, fromY) on, with
    // the pattern where the whole drawing would have it (a progress fill).
    virtual bool DrawAreasFrom(int32_t x, int32_t y, int32_t w, int32_t h, ElementState* state,
                               int32_t fromX, int32_t fromY, const Graphics::Rect* clip);
    // Appends an image (now owned by the renderer) to the renderer's own list.
    virtual void AddImage(std::unique_ptr<Graphics::Surface16> image, const String& name) = 0;
    // The image at index, or null.
    [[nodiscard]] virtual Graphics::Surface16* GetImage(int32_t index) = 0;
    // The font at index, or null.
    [[nodiscard]] virtual Utils::BitmapFont* GetFont(int32_t index) = 0;

    // Points the renderer at the surface to draw on (null: none).
    void SetTarget(Graphics::Surface16* surface) { target = surface; }
    [[nodiscard]] Graphics::Surface16* Target() const { return target; }

    // One piece of a laid-out grid: offsets and size relative to the grid's corner.
    struct AreaBox {
        Area* area = nullptr;
        Graphics::Surface16* image = nullptr;
        int64_t x = 0;
        int64_t y = 0;
        int64_t width = 0;
        int64_t height = 0;
    };
    // Resolves the state's image names and lays its grid out over w x h. Areas whose image
    // cannot be found are left out (and looked up again next time). Offsets and sizes are 64-bit
    // because outside data can ask for sizes whose sums leave the 32-bit range.
    const std::vector<AreaBox>& LayoutAreas(ElementState& state, int32_t w, int32_t h);

private:
    // Tiles the piece's source rectangle over the destination (phase = the point of the pattern
    // at its top-left corner), cut to clip.
    void DrawBox(const AreaBox& box, int64_t x, int64_t y, int64_t w, int64_t h, int64_t phaseX,
                 int64_t phaseY, const Graphics::Rect& clip);
    [[nodiscard]] Graphics::Rect ClipOrTarget(const Graphics::Rect* clip) const;

    Graphics::Surface16* target = nullptr;
    // Scratch space of LayoutAreas, kept so that drawing a frame allocates nothing.
    std::vector<AreaBox> boxes;
    std::vector<uint32_t> order;
    std::vector<int32_t> naturalW;
    std::vector<int32_t> naturalH;
};

} // namespace UI
