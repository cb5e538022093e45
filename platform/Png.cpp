/*
 * Wraps libpng's simplified read and write calls. ReadPixels does the shared part of reading:
 * begin, refuse oversized images, choose the output format, size the buffer and finish. ReadPng
 * asks it for RGBA and repacks each pixel as one ARGB word; ReadPng565 asks for RGB, truncates
 * each channel to 5-6-5 and prefixes the error with the stage that failed. WritePng packs ARGB
 * words into RGB or RGBA bytes, and WritePng565 expands 5-6-5 to ARGB and writes through WritePng.
 */
#include "platform/Png.h"

#include <png.h>

#include <cstring>

namespace Platform {

namespace {

// Open covers both a file libpng cannot begin reading and one refused as too large; Decode is a
// failure after the buffer was sized.
enum class ReadStage {
    Done,
    Open,
    Decode
};

// Reads the whole image at path as 8-bit pixels of the given simplified-interface format into
// bytes; width, height and whether the file itself has alpha come back in image and fileAlpha.
// On failure error is "path: reason" and the answer says which step failed, so that each caller
// can word its own message.
ReadStage ReadPixels(const std::string& path, uint32_t format, png_image& image, bool& fileAlpha,
                     std::vector<uint8_t>& bytes, std::string& error) {
    // The simplified interface needs a zeroed structure with version set before begin_read.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + ": " + image.message;
        return ReadStage::Open;
    }
    // The file's own alpha flag is taken here, before format is overwritten with the requested
    // layout.
    fileAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Checked before the buffer is sized: PNG_IMAGE_SIZE is 32-bit arithmetic and would wrap.
    if (static_cast<uint64_t>(image.width) * image.height > MAX_PNG_PIXELS) {
        // Resources allocated by begin_read are freed on this early exit.
        png_image_free(&image);
        error = path + ": image too large";
        return ReadStage::Open;
    }
    image.format = format;
    // The size follows the requested format: a 10 x 10 image takes 400 bytes as RGBA and 300 as
    // RGB.
    bytes.assign(PNG_IMAGE_SIZE(image), 0);
    // No background colour: an alpha channel the format drops is composited onto the zeroed
    // buffer, that is onto black.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return ReadStage::Decode;
    }
    return ReadStage::Done;
}

} // namespace

bool ReadPng(const std::string& path, PngImage& out, std::string& error) {
    png_image image;
    bool fileAlpha = false;
    std::vector<uint8_t> rgba;
    // ReadPixels already wrote the error message; ReadPng returns it unchanged.
    if (ReadPixels(path, PNG_FORMAT_RGBA, image, fileAlpha, rgba, error) != ReadStage::Done)
        return false;
    out.width = image.width;
    out.height = image.height;
    out.hasAlpha = fileAlpha;
    out.argb.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // RGBA bytes 0x10, 0x20, 0x30, 0x80 become 0x80102030.
        out.argb[i] = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
                      (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    return true;
}

bool WritePng(const std::string& path, const PngImage& img, std::string& error) {
    // A zero size or an argb vector that does not hold exactly width times height values is
    // refused, so the packing loop never reads outside argb.
    if (img.width == 0 || img.height == 0 ||
        img.argb.size() != static_cast<size_t>(img.width) * img.height) {
        error = path + ": cannot write an empty image";
        return false;
    }
    // Without alpha the top byte of each word is dropped and three bytes per pixel are written.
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
    // A row stride of 0 tells libpng the rows are packed one after another.
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WritePng565(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height,
                 std::string& error) {
    // Only null and non-positive sizes are caught; pixels must already hold width times height
    // values.
    if (pixels == nullptr || width <= 0 || height <= 0) {
        error = "no picture to write";
        return false;
    }
    PngImage image;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < image.argb.size(); ++i) {
        const uint32_t p = pixels[i];
        // Each channel is scaled up and rounded down: red 16 gives 16 * 255 / 31 = 131, and 131 >>
        // 3 reads back as 16; green 32 gives 129, and 129 >> 2 is 32 again.
        const uint32_t r = ((p >> 11) & 31u) * 255u / 31u;
        const uint32_t g = ((p >> 5) & 63u) * 255u / 63u;
        const uint32_t b = (p & 31u) * 255u / 31u;
        image.argb[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    if (!WritePng(path, image, error)) {
        error = "cannot write " + error;
        return false;
    }
    return true;
}

bool ReadPng565(const std::string& path, std::vector<uint16_t>& pixels, int32_t& width,
                int32_t& height, std::string& error) {
    png_image image;
    bool fileAlpha = false;
    std::vector<uint8_t> rgb;
    // Each failure stage gets its own prefix, so an error reads as "cannot read path: reason" or
    // "cannot decode path: reason".
    switch (ReadPixels(path, PNG_FORMAT_RGB, image, fileAlpha, rgb, error)) {
    case ReadStage::Open:
        error = "cannot read " + error;
        return false;
    case ReadStage::Decode:
        error = "cannot decode " + error;
        return false;
    case ReadStage::Done:
        break;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t* in = rgb.data();
    for (auto& p : pixels) {
        // Keeps the top 5, 6 and 5 bits of red, green and blue; red 131 becomes 16.
        p = static_cast<uint16_t>(((in[0] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[2] >> 3));
        in += 3;
    }
    return true;
}

} // namespace Platform
