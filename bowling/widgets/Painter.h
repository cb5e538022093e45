#pragma once

#include <cstdint>
#include <string_view>

class BowlingServices;
class ImageTable;

namespace Graphics {
class Surface16;
struct Rect;
} // namespace Graphics
namespace Utils {
class BitmapFont;
}

// What a widget draws with during one frame: the frame's surface, the program's pictures, and
// the text drawing that scripted runs can read back. A screen makes one for the frame and passes
// it into its widgets' draw calls.
class Painter {
public:
    Painter(Graphics::Surface16& surface, BowlingServices& services)
        : surface(surface), services(services) {}

    [[nodiscard]] Graphics::Surface16& Surface() const { return surface; }
    [[nodiscard]] const ImageTable& Images() const;
    // Picture i of the image table (nothing for a missing one); source null = whole picture.
    void DrawImage(int32_t image, int32_t x, int32_t y, const Graphics::Rect* source = nullptr,
                   uint32_t opacity = 255) const;
    // A text with a font; nothing without a font.
    void DrawString(const Utils::BitmapFont* font, int32_t x, int32_t y,
                    std::u16string_view text) const;

private:
    Graphics::Surface16& surface;
    BowlingServices& services;
};
