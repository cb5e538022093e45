/*
 * Draws into a Cairo image and turns the result into the engine's 16-bit pictures. Faces opens
 * three TrueType faces through one FreeType library shared by the process, and ties each FreeType
 * face's life to its Cairo face. Canvas owns an ARGB32 image surface and a context with fixed font
 * options. Callers draw through Cr(), check Ok(), and then call ToSurface, which takes the colours
 * out of premultiplied form and can also fill an alpha plane. The free functions set colours, mix
 * them, build paths, and draw or measure text on any context.
 */
#include "tools/datapack/CairoCanvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace CairoArt {

namespace {

// One FreeType library for the process: Cairo may keep font faces in its caches after we let
// go of them, and each face must be able to reach its library until Cairo frees it.
FT_Library Library() {
    // Initialised once, on the first call. If FreeType fails to start, the null result is kept, so
    // every later OpenFace reports the same error.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

// Only its address is used: it names the slot on the Cairo face that holds the FreeType face.
const cairo_user_data_key_t FACE_KEY{};

// Cairo calls this when it destroys the font face that owns the user data.
void DoneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

cairo_font_face_t* OpenFace(const std::string& path, std::string& error) {
    FT_Library library = Library();
    if (library == nullptr) {
        error = "cannot start FreeType";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error = path + ": not a font FreeType can open";
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face lives exactly as long as Cairo's face.
    if (cairo_font_face_set_user_data(cairoFace, &FACE_KEY, face, DoneFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        error = "out of memory";
        return nullptr;
    }
    return cairoFace;
}

// Divides back out the coverage with rounding and clamps at 255. For example, value 64 at alpha
// 128 gives (16320 + 64) / 128 = 128. Callers pass only alpha 1 to 254.
uint8_t Unpremultiply(uint32_t value, uint32_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha));
}

} // namespace

// Open stops at the first failure, so later faces can still be null here.
Faces::~Faces() {
    for (cairo_font_face_t* face : {sans, bold, mono})
        if (face != nullptr)
            cairo_font_face_destroy(face);
}

// Opens the faces in order, sans then bold then mono, and stops at the first failure, whose
// message stays in error. A non-null mono implies the other two are open as well.
bool Faces::Open(const std::string& sansPath, const std::string& boldPath,
                 const std::string& monoPath, std::string& error) {
    sans = OpenFace(sansPath, error);
    if (sans != nullptr)
        bold = OpenFace(boldPath, error);
    if (bold != nullptr)
        mono = OpenFace(monoPath, error);
    return mono != nullptr;
}

Canvas::Canvas(int32_t width, int32_t height) : width(width), height(height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    // The same antialiasing everywhere, whatever the host's font settings say.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Cairo's errors are sticky, so one check after all the drawing covers every call made on the
// surface and the context.
bool Canvas::Ok() const {
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

std::unique_ptr<Graphics::Surface16> Canvas::ToSurface(bool withAlpha) const {
    // Finishes any pending drawing before the pixel data is read directly.
    cairo_surface_flush(surface);
    auto out = std::make_unique<Graphics::Surface16>();
    if (out->Create(width, height, withAlpha) != Graphics::SurfaceResult::Ok)
        return nullptr;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows lie stride bytes apart, which may be more than width * 4, so each row is found from the
    // stride.
    for (int32_t y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            // ARGB32 stores each pixel as one native 32-bit word with alpha in the top byte.
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Alpha 0 would divide by zero, and alpha 255 leaves the value unchanged, so both skip
            // the division. Without alpha the stored values are used as they are.
            if (withAlpha && a != 0 && a != 255) {
                r = Unpremultiply(r, a);
                g = Unpremultiply(g, a);
                b = Unpremultiply(b, a);
            }
            const size_t i =
                static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            out->Pixels()[i] = Graphics::Surface16::ColorToPixel((r << 16) | (g << 8) | b);
            if (withAlpha)
                out->Plane()[i] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

void SetColour(cairo_t* cr, uint32_t argb) {
    // Each byte is scaled to the 0 to 1 range that Cairo expects.
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

// Interpolates all four bytes, alpha included, on their own and rounds each one. For example,
// Mix(0xFF000000, 0xFF0000FF, 0.5) gives blue 127.5, rounded to 128, so the result is 0xFF000080.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the arcs from crossing: w 10, h 40, r 12 gives r 5.
    r = std::min({r, w / 2, h / 2});
    // Starts a new sub-path so the first arc is not joined by a line to an earlier current point.
    cairo_new_sub_path(cr);
    // The corners go clockwise from the top right. Each cairo_arc adds the straight edge from the
    // previous arc's end.
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, double cx, double cy, double radius, int corners, double inner) {
    // A star alternates outer and inner points, so 5 corners give 10 points.
    const int points = inner > 0 ? corners * 2 : corners;
    cairo_new_sub_path(cr);
    for (int i = 0; i < points; ++i) {
        // Starting at -pi/2 puts the first point straight up, because y grows downward.
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / points;
        const double rr = (inner > 0 && i % 2 == 1) ? inner : radius;
        cairo_line_to(cr, cx + rr * std::cos(angle), cy + rr * std::sin(angle));
    }
    cairo_close_path(cr);
}

void Text(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y,
          std::string_view utf8, bool centred) {
    // Copied into a std::string so Cairo gets a terminated string.
    const std::string text(utf8);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    if (centred) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        // Moves the start back by half the advance width, so the anchor ends up at the text's
        // centre.
        x -= extents.x_advance / 2;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    // Drops the path left by the text, so the next shape does not start from it.
    cairo_new_path(cr);
}

// Leaves the face and size set on the context, as Text does.
double TextWidth(cairo_t* cr, cairo_font_face_t* face, double size, std::string_view utf8) {
    const std::string text(utf8);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

} // namespace CairoArt
