/*
 * Decodes and encodes ".mgf" pictures: an eight-byte little-endian header (magic, kind, last
 * palette index, width, height) followed by blocks that depend on the kind. Every decode entry
 * point routes to one Decode template over an ImageSource adapter, and DecodeImage wraps it with a
 * fresh surface that is dropped on failure. Decode resets the target first, so a failed decode
 * leaves it empty. EncodeImage writes the same layout, taking the kind from ImageKindOf.
 */
#include "engine/graphics/Image.h"

#include "engine/graphics/ImageSource.h"

namespace Graphics {

namespace {

using namespace ImageResult;

// Reads the header and the planes from source into surface. The planes are read straight into
// the surface's buffers; a short data block is not an error (the rest stays as allocated).
template <class Source>
int Decode(Source& source, Surface16& surface) {
    // Resetting first is what makes every early return below leave the surface empty.
    surface.Reset();
    uint8_t header[MGF_HEADER_SIZE];
    // The magic is checked after two bytes, so a file that is not a picture is refused before the
    // rest of the header is read.
    if (source.Read(header, 2) != 2)
        return BadFormat;
    if ((header[0] | (header[1] << 8)) != MGF_MAGIC)
        return BadFormat;
    if (source.Read(header + 2, MGF_HEADER_SIZE - 2) != MGF_HEADER_SIZE - 2)
        return BadFormat;
    const uint8_t kind = header[2];
    // The byte stores the entry count minus one: 15 means 16 colours, 255 means 256.
    const int32_t paletteLast = header[3];
    const int32_t width = header[4] | (header[5] << 8);
    const int32_t height = header[6] | (header[7] << 8);
    if (kind > static_cast<uint8_t>(ImageKind::Palette))
        return BadFormat;
    // The product is taken in 64 bits because 65535 * 65535 overflows int32; 5000 x 4000 =
    // 20,000,000 exceeds 16,777,216 and is refused.
    if (static_cast<int64_t>(width) * height > MAX_IMAGE_PIXELS)
        return OutOfMemory;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);

    switch (static_cast<ImageKind>(kind)) {
    case ImageKind::ColourAlpha:
    case ImageKind::Colour: {
        const bool withAlpha = kind == static_cast<uint8_t>(ImageKind::ColourAlpha);
        if (surface.Create(width, height, withAlpha, true) != SurfaceResult::Ok)
            return OutOfMemory;
        const size_t got = source.Read(surface.Pixels(), count * 2);
        // Only the words actually read are converted, so a short block converts just its filled
        // part.
        ImageSource::PixelsFromLittleEndian(surface.Pixels(), got / 2);
        if (withAlpha)
            source.Read(surface.Plane(), count);
        return Ok;
    }
    case ImageKind::Palette: {
        const int32_t colours = paletteLast + 1;
        if (surface.CreatePaletted(width, height, colours) != SurfaceResult::Ok)
            return OutOfMemory;
        // Neither block of a palette picture is cleared on allocation; zero what a short file
        // leaves out so the picture never shows stale heap contents.
        uint16_t* palette = surface.Palette();
        const size_t paletteBytes = source.Read(palette, static_cast<size_t>(colours) * 2);
        ImageSource::PixelsFromLittleEndian(palette, paletteBytes / 2);
        if (paletteBytes < static_cast<size_t>(colours) * 2)
            std::memset(reinterpret_cast<uint8_t*>(palette) + paletteBytes, 0,
                        static_cast<size_t>(colours) * 2 - paletteBytes);
        const size_t indexBytes = source.Read(surface.Plane(), count);
        if (indexBytes < count)
            std::memset(surface.Plane() + indexBytes, 0, count - indexBytes);
        return Ok;
    }
    }
    return BadFormat;
}

template <class Source>
std::unique_ptr<Surface16> DecodeNew(Source& source) {
    auto surface = std::make_unique<Surface16>();
    if (Decode(source, *surface) != Ok)
        return nullptr;
    return surface;
}

} // namespace

int DecodeImageInto(std::span<const uint8_t> bytes, Surface16* surface) {
    if (!surface)
        return NoSurface;
    ImageSource::Span source(bytes);
    return Decode(source, *surface);
}

int DecodeImageInto(IO::Stream* stream, Surface16* surface) {
    if (!surface)
        return NoSurface;
    if (!stream) {
        // A missing stream also empties the target, as every other failure does.
        surface->Reset();
        return NoSurface;
    }
    ImageSource::Stream source(*stream);
    return Decode(source, *surface);
}

std::unique_ptr<Surface16> DecodeImage(std::span<const uint8_t> bytes) {
    ImageSource::Span source(bytes);
    return DecodeNew(source);
}

std::unique_ptr<Surface16> DecodeImage(IO::Stream* stream) {
    if (!stream)
        return nullptr;
    ImageSource::Stream source(*stream);
    return DecodeNew(source);
}

ImageKind ImageKindOf(const Surface16& surface) {
    if (surface.IsPaletted())
        return ImageKind::Palette;
    return surface.HasAlpha() ? ImageKind::ColourAlpha : ImageKind::Colour;
}

bool EncodeImage(const Surface16& surface, std::vector<uint8_t>& out) {
    const int32_t width = surface.Width();
    const int32_t height = surface.Height();
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF)
        return false;
    const ImageKind kind = ImageKindOf(surface);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A zero-sized picture may have no pixel buffer and is still written.
    if (count > 0 && !surface.Pixels())
        return false;
    if (kind == ImageKind::Palette && (surface.PaletteSize() == 0 || surface.PaletteSize() > 256))
        return false;
    // ColourAlpha needs its alpha plane and Palette its index plane, so both require one.
    if ((kind != ImageKind::Colour) && count > 0 && !surface.Plane())
        return false;

    // count * 3 covers two colour bytes plus one plane byte per pixel; 512 covers a full 256-entry
    // palette.
    out.reserve(out.size() + MGF_HEADER_SIZE + count * 3 + 512);
    auto u16 = [&out](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    u16(MGF_MAGIC);
    out.push_back(static_cast<uint8_t>(kind));
    // Stored as size minus one, so a 256-entry palette writes 255.
    out.push_back(kind == ImageKind::Palette ? static_cast<uint8_t>(surface.PaletteSize() - 1) : 0);
    u16(static_cast<uint32_t>(width));
    u16(static_cast<uint32_t>(height));
    const uint16_t* pixels = surface.Pixels();
    // In palette mode the pixel buffer holds the palette, so only PaletteSize words are written,
    // not one per pixel.
    const size_t pixelCount = kind == ImageKind::Palette ? surface.PaletteSize() : count;
    for (size_t i = 0; i < pixelCount; ++i)
        u16(pixels[i]);
    if (kind != ImageKind::Colour && count > 0)
        out.insert(out.end(), surface.Plane(), surface.Plane() + count);
    return true;
}

} // namespace Graphics
