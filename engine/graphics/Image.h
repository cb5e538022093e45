#pragma once

#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace IO {
class Stream;
}

namespace Graphics {

// Results of the filling picture loaders (DecodeImageInto, LoadImageInto).
namespace ImageResult {
inline constexpr int Ok = 0;
inline constexpr int NoSurface = -1;   // no target surface, no stream or no file system
inline constexpr int OutOfMemory = -2; // the planes cannot be allocated (or the picture is absurd)
inline constexpr int BadFormat = -7;   // wrong magic, short header or unknown kind
inline constexpr int NotFound = -9;    // the file is not in the file tree or cannot be opened
} // namespace ImageResult

// The ".mgf" picture kinds.
enum class ImageKind : uint8_t {
    ColourAlpha = 0, // RGB565 pixels, then an alpha plane
    Colour = 1,      // RGB565 pixels only
    Palette = 2,     // up to 256 RGB565 palette entries, then one index byte per pixel
};

inline constexpr uint16_t MGF_MAGIC = 0xFEB7;
inline constexpr size_t MGF_HEADER_SIZE = 8;

// The largest picture a decoder will allocate (4096 x 4096 pixels, 48 MB with alpha). Header
// sizes go up to 65535 x 65535, and a short file is allowed to leave the rest of its planes
// zero, so without this cap an eight-byte file could ask for twelve gigabytes.
inline constexpr int64_t MAX_IMAGE_PIXELS = int64_t{1} << 24;

// Decodes a whole ".mgf" into surface, releasing its previous contents first. Data blocks that
// the input cuts short keep the rest of their planes as allocated (zero for kinds 0 and 1); only
// the header must be complete. On failure the surface is left empty.
[[nodiscard]] int DecodeImageInto(std::span<const uint8_t> bytes, Surface16* surface);
[[nodiscard]] int DecodeImageInto(IO::Stream* stream, Surface16* surface);

// As DecodeImageInto, returning a new surface, or null on any failure.
[[nodiscard]] std::unique_ptr<Surface16> DecodeImage(std::span<const uint8_t> bytes);
[[nodiscard]] std::unique_ptr<Surface16> DecodeImage(IO::Stream* stream);

// The kind a surface is written as: palette mode -> Palette, alpha plane -> ColourAlpha, else
// Colour.
[[nodiscard]] ImageKind ImageKindOf(const Surface16& surface);

// Appends the ".mgf" form of surface to out, its kind given by ImageKindOf. False (and out
// unchanged) for a surface that cannot be written: no pixels, larger than 65535 in either
// direction, or a palette of 0 or more than 256 entries.
[[nodiscard]] bool EncodeImage(const Surface16& surface, std::vector<uint8_t>& out);

} // namespace Graphics
