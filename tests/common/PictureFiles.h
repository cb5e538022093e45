#pragma once

// Picture files for the fixtures that stand in for a pack, written by the engine's own encoder.

#include "engine/graphics/Image.h"
#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// An opaque picture file of width x height pixels, each coloured by colour(x, y); empty when the
// picture cannot be made.
inline std::string OpaqueMgf(int32_t width, int32_t height,
                             const std::function<uint16_t(int32_t x, int32_t y)>& colour) {
    Graphics::Surface16 picture;
    if (picture.Create(width, height, Graphics::SurfaceFormat::Opaque) != 0)
        return {};
    for (int32_t y = 0; y < height; ++y) {
        uint16_t* row = picture.PixelRow(y);
        for (int32_t x = 0; x < width; ++x)
            row[x] = colour(x, y);
    }
    std::vector<uint8_t> bytes;
    if (!Graphics::EncodeImage(picture, bytes))
        return {};
    return {bytes.begin(), bytes.end()};
}

// A pixel that differs from each of its neighbours, so a shifted or wrongly scaled copy of a
// picture made of them cannot match it.
inline uint16_t DistinctPixel(int32_t x, int32_t y) {
    return static_cast<uint16_t>((x * 37 + y * 1031) ^ (y << 5));
}

} // namespace TestSupport
