#pragma once

#include "engine/graphics/Surface16.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A Cairo drawing surface for the pack's pictures, with the few helpers every picture uses, and
// the conversion to the engine's 16-bit pictures.
namespace CairoArt {

// The TrueType faces text is set in, opened once from the files named at start-up.
class Faces {
public:
    Faces() = default;
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    ~Faces();

    [[nodiscard]] bool Open(const std::string& sans, const std::string& bold,
                            const std::string& mono, std::string& error);

    cairo_font_face_t* sans = nullptr;
    cairo_font_face_t* bold = nullptr;
    cairo_font_face_t* mono = nullptr;
};

class Canvas {
public:
    Canvas(int32_t width, int32_t height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    [[nodiscard]] bool Ok() const;
    [[nodiscard]] cairo_t* Cr() const { return cr; }
    [[nodiscard]] int32_t Width() const { return width; }
    [[nodiscard]] int32_t Height() const { return height; }

    // The picture in RGB565; with alpha the coverage goes to the alpha plane (colours are taken
    // back out of Cairo's premultiplied form), without it the picture is opaque.
    [[nodiscard]] std::unique_ptr<Graphics::Surface16> ToSurface(bool withAlpha) const;

private:
    int32_t width;
    int32_t height;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// Sets an 0xAARRGGBB colour as the source.
void SetColour(cairo_t* cr, uint32_t argb);
// The colour with its alpha replaced.
[[nodiscard]] constexpr uint32_t WithAlpha(uint32_t argb, uint32_t alpha) {
    return (argb & 0x00FFFFFFu) | (alpha << 24);
}
// Mixes two colours: t = 0 gives a, t = 1 gives b.
[[nodiscard]] uint32_t Mix(uint32_t a, uint32_t b, double t);
// A rectangle with rounded corners as the current path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A regular polygon (or star when inner > 0) centred on (cx, cy), first point straight up.
void Polygon(cairo_t* cr, double cx, double cy, double radius, int corners, double inner = 0);

// Text in one face and size. The anchor is the centre of the text when centred, else its left
// edge; y is the baseline.
void Text(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y,
          std::string_view utf8, bool centred);
// The width the text would take.
[[nodiscard]] double TextWidth(cairo_t* cr, cairo_font_face_t* face, double size,
                               std::string_view utf8);

} // namespace CairoArt
