#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PNG files through libpng's simplified interface: the one place that reads or writes PNG, for
// the programs' screenshots and the data-pack tool alike.
namespace Platform {

// An image as 0xAARRGGBB values, row-major. hasAlpha says whether the file has (or is to be
// written with) an alpha channel; without one every alpha is 255.
struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> argb;
};

// Larger images are refused before anything is allocated for them.
inline constexpr uint64_t MAX_PNG_PIXELS = uint64_t{1} << 26;

// Reads a PNG of any colour type and depth as 8-bit straight-alpha colours. False with a message
// in error.
[[nodiscard]] bool ReadPng(const std::string& path, PngImage& out, std::string& error);
// Writes RGBA when image.hasAlpha, else RGB. The output holds no time stamp, so the same image
// always gives the same bytes.
[[nodiscard]] bool WritePng(const std::string& path, const PngImage& image, std::string& error);

// Writes a packed RGB565 picture as an 8-bit RGB PNG (each channel expanded as
// floor(v * 255 / max), so reducing the file back to RGB565 gives the same pixels).
[[nodiscard]] bool WritePng565(const std::string& path, const uint16_t* pixels, int32_t width,
                               int32_t height, std::string& error);

// Reads any PNG and reduces it to packed RGB565 by truncating each channel. An alpha channel is
// removed by libpng compositing the image onto black.
[[nodiscard]] bool ReadPng565(const std::string& path, std::vector<uint16_t>& pixels,
                              int32_t& width, int32_t& height, std::string& error);

} // namespace Platform
