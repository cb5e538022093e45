#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Writes a packed RGB565 picture as an 8-bit RGB PNG (each channel expanded as
// floor(v * 255 / max), so reducing the file back to RGB565 gives the same pixels).
[[nodiscard]] bool WritePng565(const std::string& path, const uint16_t* pixels, int32_t width,
                               int32_t height, std::string& error);

// Reads any PNG and reduces it to packed RGB565 by truncating each channel.
[[nodiscard]] bool ReadPng565(const std::string& path, std::vector<uint16_t>& pixels,
                              int32_t& width, int32_t& height, std::string& error);

} // namespace Platform
