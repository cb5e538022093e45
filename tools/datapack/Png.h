#pragma once

#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <string>
#include <vector>

// PNG files for the data-pack tool, through libpng's simplified interface: whole images as
// 8-bit straight-alpha colours, one place for every command that reads or writes PNG.
namespace Png {

// An image as 0xAARRGGBB values, row-major. hasAlpha says whether the file has (or is to be
// written with) an alpha channel; without one every alpha is 255.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> argb;
};

// Larger images are refused before anything is allocated for them.
inline constexpr uint64_t MAX_PIXELS = uint64_t{1} << 26;

// Reads a PNG of any colour type and depth. False with a message in error.
[[nodiscard]] bool Read(const std::string& path, Image& out, std::string& error);
// Writes RGBA when image.hasAlpha, else RGB. The output holds no time stamp, so the same image
// always gives the same bytes.
[[nodiscard]] bool Write(const std::string& path, const Image& image, std::string& error);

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
[[nodiscard]] Image FromSurface(const Graphics::Surface16& surface);

} // namespace Png
