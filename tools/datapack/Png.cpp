#include "tools/datapack/Png.h"

#include <png.h>

#include <cstring>

namespace Png {

bool Read(const std::string& path, Image& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (static_cast<uint64_t>(image.width) * image.height > MAX_PIXELS) {
        png_image_free(&image);
        error = path + ": image too large";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    out.hasAlpha = hasAlpha;
    out.argb.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        out.argb[i] = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
                      (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}

bool Write(const std::string& path, const Image& img, std::string& error) {
    if (img.width == 0 || img.height == 0 ||
        img.argb.size() != static_cast<size_t>(img.width) * img.height) {
        error = path + ": cannot write an empty image";
        return false;
    }
    const size_t channels = img.hasAlpha ? 4 : 3;
    std::vector<uint8_t> bytes(img.argb.size() * channels);
    for (size_t i = 0; i < img.argb.size(); ++i) {
        const uint32_t c = img.argb[i];
        uint8_t* p = &bytes[i * channels];
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
        if (img.hasAlpha)
            p[3] = static_cast<uint8_t>(c >> 24);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = img.width;
    image.height = img.height;
    image.format = img.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

Image FromSurface(const Graphics::Surface16& s) {
    Image img;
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
