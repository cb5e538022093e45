/*
 * Draws the cube puzzle's art with Cairo. RenderFrameSet turns each sticker outline from
 * CubeGeometry, at every rotation step of every slot, into a trimmed one-byte alpha mask frame.
 * RenderThumbnail paints the resting cube in the given sticker colours onto paper and converts it
 * to 16-bit pixels. RenderThumbnailStrip stacks thumbnails top to bottom into one picture. Cairo
 * surfaces and contexts are owned by unique_ptr deleters, so every early error return releases
 * them.
 */
#include "tools/datapack/CubeArt.h"

#include "puzzles/cube/CubeGeometry.h"
#include "tools/datapack/ArtPalette.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Graphics::Surface16;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Reads points[0], so the outline must not be empty; both callers check for that first.
void TracePolygon(cairo_t* cr, const std::vector<CubePoint>& points) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

// A frame with nothing to paint: a transparent 1 x 1 mask, so every frame keeps an alpha plane.
bool EmptyMask(Graphics::Frame& frame) {
    frame.surface = std::make_unique<Surface16>();
    if (frame.surface->Create(1, 1, true, false) != Graphics::SurfaceResult::Ok)
        return false;
    // Zero coverage, so the frame draws nothing while still carrying an alpha plane.
    frame.surface->Plane()[0] = 0;
    frame.width = frame.height = 1;
    frame.x = frame.y = 0;
    return true;
}

// Rasterises one sticker outline (picture coordinates) into a mask frame trimmed to its pixels.
bool MaskFrame(const std::vector<CubePoint>& outline, Graphics::Frame& frame, std::string& error) {
    if (outline.empty())
        return EmptyMask(frame);
    double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (const CubePoint& p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // One pixel of padding on each side keeps antialiased edge coverage inside the surface: minX
    // 10.3 and maxX 20.7 give x0 = 9 and w = 21 + 1 - 9 = 13.
    const auto x0 = static_cast<int32_t>(std::floor(minX)) - 1;
    const auto y0 = static_cast<int32_t>(std::floor(minY)) - 1;
    const int32_t w = static_cast<int32_t>(std::ceil(maxX)) + 1 - x0;
    const int32_t h = static_cast<int32_t>(std::ceil(maxY)) + 1 - y0;
    if (x0 < 0 || y0 < 0) {
        error = "a sticker mask reaches outside the picture (above or left of the cube origin)";
        return false;
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    ContextPtr cr(cairo_create(surface.get()));
    // Checking the context is enough, because a context made from a failed surface carries that
    // surface's error status.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot create a Cairo surface";
        return false;
    }
    // Moves picture coordinate (x0, y0) to pixel (0, 0) of the small surface.
    cairo_translate(cr.get(), -x0, -y0);
    TracePolygon(cr.get(), outline);
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
    cairo_fill(cr.get());
    // Must come before reading the pixel bytes directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());

    // Trim to the rows and columns that hold coverage.
    int32_t left = w, right = -1, top = h, bottom = -1;
    // Cairo rows lie stride bytes apart, and stride can be larger than w.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (data[y * stride + x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // No pixel got any coverage, so the outline was too thin to rasterise.
    if (right < 0)
        return EmptyMask(frame);
    frame.width = right - left + 1;
    frame.height = bottom - top + 1;
    // Turns the trimmed box back into picture coordinates, so the frame is drawn at its place on
    // the cube.
    frame.x = x0 + left;
    frame.y = y0 + top;
    frame.surface = std::make_unique<Surface16>();
    if (frame.surface->Create(frame.width, frame.height, true, false) !=
        Graphics::SurfaceResult::Ok) {
        error = "out of memory";
        return false;
    }
    // The plane is packed at frame.width bytes per row, so it is copied row by row from the
    // strided Cairo data.
    for (int32_t y = 0; y < frame.height; ++y)
        std::memcpy(frame.surface->Plane() + static_cast<size_t>(y) * frame.width,
                    data + (top + y) * stride + left, static_cast<size_t>(frame.width));
    return true;
}

// An opaque colour of the program's palette as Cairo's source.
void SetOpaque(cairo_t* c, uint32_t argb) {
    // The alpha byte of argb is ignored.
    cairo_set_source_rgb(c, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                         (argb & 0xFF) / 255.0);
}

// The cube's silhouette in the picture: the six outline corners, clockwise from the top.
std::vector<CubePoint> Silhouette() {
    // Projected through the same CubeGeometry::Project as the stickers, so the body lines up with
    // them.
    const CubeVec3 corners[6] = {{-1, 1, -1}, {1, 1, -1},  {1, -1, -1},
                                 {1, -1, 1},  {-1, -1, 1}, {-1, 1, 1}};
    std::vector<CubePoint> points;
    for (const CubeVec3& c : corners)
        points.push_back(CubeGeometry::Project(c));
    return points;
}

} // namespace

namespace CubeArt {

// Clears frames, then appends CUBE_FRAME_SLOTS × CUBE_FRAMES_PER_SLOT frames in slot-major order;
// frame u of a slot is the outline turned by STEP_DEGREES × u. On failure frames keeps what was
// appended so far, and error is prefixed with the set's name.
bool RenderFrameSet(CubeFrameSet set, Graphics::FrameSet& frames, std::string& error) {
    frames.Clear();
    std::vector<CubePoint> outline;
    for (int slot = 0; slot < CUBE_FRAME_SLOTS; ++slot) {
        const CubeFrameSlot s = CubeFrameSlotOf(set, slot);
        for (int u = 0; u < CUBE_FRAMES_PER_SLOT; ++u) {
            CubeGeometry::StickerOutline(s.sticker, s.axis, CubeGeometry::STEP_DEGREES * u,
                                         outline);
            Graphics::Frame frame;
            if (!MaskFrame(outline, frame, error)) {
                error = std::string(CubeFrameSetName(set)) + ": " + error;
                return false;
            }
            frames.Append(std::move(frame));
        }
    }
    return true;
}

bool RenderThumbnail(const CubeStickers& stickers, Surface16& picture, std::string& error) {
    // RGB24 has no alpha, which suits an opaque thumbnail.
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, THUMB_WIDTH, THUMB_HEIGHT));
    ContextPtr cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot create a Cairo surface";
        return false;
    }
    cairo_t* c = cr.get();
    SetOpaque(c, ArtPalette::PAPER);
    cairo_paint(c);

    // Fit the cube's silhouette into the thumbnail with a margin.
    const std::vector<CubePoint> body = Silhouette();
    double minX = body[0].x, maxX = minX, minY = body[0].y, maxY = minY;
    for (const CubePoint& p : body) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    constexpr double margin = 5.0;
    // Uses the smaller of the two axis scales so the whole silhouette fits. For example, with 50
    // usable pixels across over 10 units and 30 down over 5 units, the scale is min(5, 6) = 5, and
    // the translation centres the result.
    const double scale = std::min((THUMB_WIDTH - 2 * margin) / (maxX - minX),
                                  (THUMB_HEIGHT - 2 * margin) / (maxY - minY));
    cairo_translate(c, (THUMB_WIDTH - scale * (maxX - minX)) / 2.0 - scale * minX,
                    (THUMB_HEIGHT - scale * (maxY - minY)) / 2.0 - scale * minY);
    cairo_scale(c, scale, scale);

    TracePolygon(c, body);
    SetOpaque(c, ArtPalette::INK);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    // The width is in the scaled user space, so the ink rim grows with scale; half of it lies
    // outside the silhouette.
    cairo_set_line_width(c, 6.0);
    cairo_fill_preserve(c);
    cairo_stroke(c);

    // The stickers in the drawing order of the play screen's rest picture.
    CubeDrawList list{};
    // Only the first count entries of list are filled.
    const size_t count = CubeFramesToDraw(0, 0, list);
    std::vector<CubePoint> outline;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t sticker = list[i].sticker;
        // % 6 keeps any sticker value inside the six-entry colour table.
        const uint32_t colour = CubeModel::Colours[stickers[sticker] % 6];
        // Axis 0 at angle 0 gives the unturned outline; stickers whose outline comes back empty
        // are not painted.
        CubeGeometry::StickerOutline(sticker, 0, 0.0, outline);
        if (outline.empty())
            continue;
        TracePolygon(c, outline);
        cairo_set_source_rgb(c, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                             (colour & 0xFF) / 255.0);
        cairo_fill(c);
    }
    cairo_surface_flush(surface.get());

    if (picture.Create(THUMB_WIDTH, THUMB_HEIGHT, false, true) != Graphics::SurfaceResult::Ok) {
        error = "out of memory";
        return false;
    }
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Each RGB24 pixel is a native 32-bit word with the top byte unused; copying the row out
    // avoids reading the bytes through a cast pointer.
    for (int32_t y = 0; y < THUMB_HEIGHT; ++y) {
        uint32_t row[THUMB_WIDTH];
        std::memcpy(row, data + y * stride, sizeof row);
        for (int32_t x = 0; x < THUMB_WIDTH; ++x)
            picture.Pixels()[y * THUMB_WIDTH + x] =
                Surface16::PackChannels((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
    }
    return true;
}

bool RenderThumbnailStrip(std::span<const CubeStickers> figures, Surface16& strip,
                          std::string& error) {
    if (figures.empty()) {
        error = "no figures to draw";
        return false;
    }
    // Thumbnail k fills rows k × THUMB_HEIGHT onward. The strip has the same width as a thumbnail,
    // so each thumbnail is one contiguous block.
    const auto height = static_cast<int32_t>(figures.size()) * THUMB_HEIGHT;
    if (strip.Create(THUMB_WIDTH, height, false, true) != Graphics::SurfaceResult::Ok) {
        error = "out of memory";
        return false;
    }
    Surface16 thumb;
    for (size_t k = 0; k < figures.size(); ++k) {
        // On failure the strip stays partly drawn and error holds the reason.
        if (!RenderThumbnail(figures[k], thumb, error))
            return false;
        std::memcpy(strip.Pixels() + k * THUMB_WIDTH * THUMB_HEIGHT, thumb.Pixels(),
                    sizeof(uint16_t) * THUMB_WIDTH * THUMB_HEIGHT);
    }
    return true;
}

} // namespace CubeArt
