#include "tools/datapack/Png.h"

namespace Png {

Platform::PngImage FromSurface(const Graphics::Surface16& s) {
    Platform::PngImage img;
    img.width = static_cast<uint32_t>(s.Width());
    img.height = static_cast<uint32_t>(s.Height());
    const size_t count = static_cast<size_t>(img.width) * img.height;
    img.argb.assign(count, 0);
    const uint16_t* pixels = s.Pixels();
    const uint8_t* plane = s.Plane();
    if (s.IsPaletted()) {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t index = plane[i];
            // An index beyond a short palette shows as black rather than reading past it.
            const uint16_t p = index < s.PaletteSize() ? pixels[index] : 0;
            img.argb[i] = PixelToArgb(p, 255);
        }
        return img;
    }
    img.hasAlpha = s.HasAlpha() && plane;
    if (!pixels && !img.hasAlpha) {
        // A frame without either block has nothing to show.
        img.hasAlpha = true;
        return img;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint16_t p = pixels ? pixels[i] : 0xFFFF;
        img.argb[i] = PixelToArgb(p, img.hasAlpha ? plane[i] : 255u);
    }
    return img;
}

} // namespace Png
