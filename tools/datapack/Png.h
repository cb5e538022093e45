#pragma once

#include "engine/graphics/Surface16.h"
#include "platform/Png.h"

#include <cstdint>

// Pictures as PNG images for the data-pack tool; the files themselves are read and written by
// platform/Png.
namespace Png {

// RGB565 to 8 bits per channel with the top bits repeated into the low ones, so that white is
// 255 and converting back by truncation gives the same pixel.
[[nodiscard]] constexpr uint32_t PixelToArgb(uint16_t p, uint32_t alpha) {
    const uint32_t r = (p >> 11) & 0x1F;
    const uint32_t g = (p >> 5) & 0x3F;
    const uint32_t b = p & 0x1F;
    return (alpha << 24) | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
           ((b << 3) | (b >> 2));
}

// A surface as an image: palette pictures through their palette, alpha planes kept (hasAlpha),
// a mask-only surface as white through its mask.
[[nodiscard]] Platform::PngImage FromSurface(const Graphics::Surface16& surface);

} // namespace Png
