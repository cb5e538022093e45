#include "platform/Png.h"

#include <png.h>

#include <cstring>

namespace Platform {

bool WritePng565(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height,
                 std::string& error) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        error = "no picture to write";
        return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    uint8_t* out = rgb.data();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        *out++ = static_cast<uint8_t>(((p >> 11) & 31u) * 255u / 31u);
        *out++ = static_cast<uint8_t>(((p >> 5) & 63u) * 255u / 63u);
        *out++ = static_cast<uint8_t>((p & 31u) * 255u / 31u);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        error = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ReadPng565(const std::string& path, std::vector<uint16_t>& pixels, int32_t& width,
                int32_t& height, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t* in = rgb.data();
    for (auto& p : pixels) {
        p = static_cast<uint16_t>(((in[0] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[2] >> 3));
        in += 3;
    }
    return true;
}

} // namespace Platform
