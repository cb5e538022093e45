#include "engine/graphics/Surface16.h"

#include <cstring>
#include <new>
#include <utility>

namespace Graphics {

using namespace SurfaceResult;

Surface16::Surface16(Surface16&& other) noexcept
    : width(std::exchange(other.width, 0)), height(std::exchange(other.height, 0)),
      pixels(std::exchange(other.pixels, nullptr)), plane(std::exchange(other.plane, nullptr)),
      paletteSize(std::exchange(other.paletteSize, 0)), owns(std::exchange(other.owns, false)),
      hasAlpha(std::exchange(other.hasAlpha, false)),
      paletted(std::exchange(other.paletted, false)) {}

Surface16& Surface16::operator=(Surface16&& other) noexcept {
    if (this != &other) {
        Reset();
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        pixels = std::exchange(other.pixels, nullptr);
        plane = std::exchange(other.plane, nullptr);
        paletteSize = std::exchange(other.paletteSize, 0);
        owns = std::exchange(other.owns, false);
        hasAlpha = std::exchange(other.hasAlpha, false);
        paletted = std::exchange(other.paletted, false);
    }
    return *this;
}

Surface16::~Surface16() {
    Reset();
}

void Surface16::Reset() {
    if (owns) {
        delete[] pixels;
        delete[] plane;
    }
    width = 0;
    height = 0;
    pixels = nullptr;
    plane = nullptr;
    paletteSize = 0;
    owns = false;
    hasAlpha = false;
    paletted = false;
}

int Surface16::Create(int32_t w, int32_t h, bool withAlpha, bool withPixels) {
    Reset();
    if (w < 0 || h < 0)
        return OutOfMemory;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    uint16_t* newPixels = nullptr;
    uint8_t* newPlane = nullptr;
    if (withPixels) {
        newPixels = new (std::nothrow) uint16_t[count]();
        if (!newPixels)
            return OutOfMemory;
    }
    if (withAlpha) {
        newPlane = new (std::nothrow) uint8_t[count]();
        if (!newPlane) {
            delete[] newPixels;
            return OutOfMemory;
        }
    }
    width = w;
    height = h;
    pixels = newPixels;
    plane = newPlane;
    owns = true;
    hasAlpha = withAlpha;
    return Ok;
}

int Surface16::CreatePaletted(int32_t w, int32_t h, int32_t colours) {
    Reset();
    if (colours > 256)
        return NothingToDo;
    if (w < 0 || h < 0 || colours < 0)
        return OutOfMemory;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    auto* palette = new (std::nothrow) uint16_t[static_cast<size_t>(colours)];
    if (!palette)
        return OutOfMemory;
    auto* indices = new (std::nothrow) uint8_t[count];
    if (!indices) {
        delete[] palette;
        return OutOfMemory;
    }
    width = w;
    height = h;
    pixels = palette;
    plane = indices;
    paletteSize = static_cast<uint16_t>(colours);
    owns = true;
    paletted = true;
    return Ok;
}

void Surface16::Wrap(uint16_t* buffer, int32_t w, int32_t h, uint8_t* alphaPlane) {
    Reset();
    width = w;
    height = h;
    pixels = buffer;
    plane = alphaPlane;
    hasAlpha = alphaPlane != nullptr;
}

} // namespace Graphics
