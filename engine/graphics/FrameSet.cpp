/*
 * Reads and writes ".maf" frame sets: a four-byte header whose last byte is the frame count, then
 * per frame five little-endian 16-bit words (width, height, x, y, flags) and, as the flags ask, a
 * colour block of width x height RGB565 words and an alpha block of one byte per pixel. Both
 * DecodeFrameSet overloads wrap their input in an ImageSource adapter and run the same Decode
 * template. EncodeFrameSet checks every frame before writing, builds the bytes in a local buffer
 * and appends them only at the end, so out stays unchanged on failure.
 */
#include "engine/graphics/FrameSet.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageSource.h"

#include <cstring>

namespace Graphics {

namespace {

using ImageSource::ReadU16;

// Reads one frame record and its blocks into frame; false on a short field or block, an absurd
// size or a failed allocation.
template <class Source>
bool DecodeFrame(Source& source, Frame& frame) {
    uint16_t width = 0, height = 0, x = 0, y = 0, flags = 0;
    if (!ReadU16(source, width) || !ReadU16(source, height) || !ReadU16(source, x) ||
        !ReadU16(source, y) || !ReadU16(source, flags))
        return false;
    const bool hasColour = (flags & FRAME_HAS_COLOUR) != 0;
    const bool hasAlpha = (flags & FRAME_HAS_ALPHA) != 0;
    const size_t count = static_cast<size_t>(width) * height;
    // The pixel cap is checked only when the flags ask for a block.
    if ((hasColour || hasAlpha) && static_cast<int64_t>(count) > MAX_IMAGE_PIXELS)
        return false;
    // Refuse before allocating when the source already knows the blocks cannot be there.
    const size_t needed = (hasColour ? count * 2 : 0) + (hasAlpha ? count : 0);
    // A negative Remaining is not compared, so this check applies only where the source reports a
    // length.
    const int64_t remaining = source.Remaining();
    if (remaining >= 0 && static_cast<uint64_t>(remaining) < needed)
        return false;

    auto surface = std::make_unique<Surface16>();
    if (surface->Create(width, height, hasAlpha, hasColour) != SurfaceResult::Ok)
        return false;
    if (hasColour) {
        // The colour block is read straight into the surface and then converted in place.
        if (source.Read(surface->Pixels(), count * 2) != count * 2)
            return false;
        ImageSource::PixelsFromLittleEndian(surface->Pixels(), count);
    }
    // Unlike the picture decoder, a short alpha block fails the whole frame.
    if (hasAlpha && source.Read(surface->Plane(), count) != count)
        return false;
    frame.surface = std::move(surface);
    frame.width = width;
    frame.height = height;
    frame.x = x;
    frame.y = y;
    return true;
}

template <class Source>
std::unique_ptr<FrameSet> Decode(Source& source) {
    uint8_t header[4];
    if (source.Read(header, 4) != 4)
        return nullptr;
    // The count is a single byte, so at most 255 frames, matching the limit EncodeFrameSet
    // enforces; the first three header bytes are not used.
    const int32_t frameCount = header[3];
    auto set = std::make_unique<FrameSet>();
    for (int32_t i = 0; i < frameCount; ++i) {
        Frame frame;
        if (!DecodeFrame(source, frame))
            return nullptr; // set (and every frame in it) is destroyed here
        set->Append(std::move(frame));
    }
    return set;
}

} // namespace

std::unique_ptr<FrameSet> DecodeFrameSet(std::span<const uint8_t> bytes) {
    ImageSource::Span source(bytes);
    return Decode(source);
}

std::unique_ptr<FrameSet> DecodeFrameSet(IO::Stream* stream) {
    if (!stream)
        return nullptr;
    ImageSource::Stream source(*stream);
    return Decode(source);
}

bool EncodeFrameSet(const FrameSet& set, std::vector<uint8_t>& out) {
    if (set.Count() > 255)
        return false;
    for (int32_t i = 0; i < set.Count(); ++i) {
        const Frame& frame = set[i];
        const Surface16* s = frame.surface.get();
        if (frame.width < 0 || frame.width > 0xFFFF || frame.height < 0 || frame.height > 0xFFFF ||
            frame.x < 0 || frame.x > 0xFFFF || frame.y < 0 || frame.y > 0xFFFF)
            return false;
        // A frame with no surface passes and is written with a zero flags word and no blocks.
        if (s && (s->IsPaletted() || s->Width() != frame.width || s->Height() != frame.height))
            return false;
    }

    std::vector<uint8_t> bytes;
    auto u16 = [&bytes](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    // The header word and byte are not read back by anything; they are written as zero.
    u16(0);
    bytes.push_back(0);
    bytes.push_back(static_cast<uint8_t>(set.Count()));
    for (int32_t i = 0; i < set.Count(); ++i) {
        const Frame& frame = set[i];
        const Surface16* s = frame.surface.get();
        // Flags come from what the surface actually holds, not from any stored value.
        const bool hasColour = s && s->Pixels();
        const bool hasAlpha = s && s->HasAlpha() && s->Plane();
        const size_t count = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        u16(static_cast<uint32_t>(frame.width));
        u16(static_cast<uint32_t>(frame.height));
        u16(static_cast<uint32_t>(frame.x));
        u16(static_cast<uint32_t>(frame.y));
        u16((hasColour ? FRAME_HAS_COLOUR : 0u) | (hasAlpha ? FRAME_HAS_ALPHA : 0u));
        if (hasColour)
            for (size_t p = 0; p < count; ++p)
                u16(s->Pixels()[p]);
        if (hasAlpha)
            bytes.insert(bytes.end(), s->Plane(), s->Plane() + count);
    }
    // Appending only after the whole set is encoded keeps out untouched on every earlier return.
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}

} // namespace Graphics
