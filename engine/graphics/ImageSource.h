#pragma once

#include "engine/io/Stream.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

// Byte sources shared by the picture, frame-set and font decoders. Each decoder is written once as
// a template over a source, so the same bounded parsing serves a memory buffer and a stream.
namespace Graphics::ImageSource {

// Reads from a bounded memory buffer; never past its end.
class Span {
public:
    explicit Span(std::span<const uint8_t> bytes) : bytes(bytes) {}

    // Copies up to count bytes; returns how many were copied.
    size_t Read(void* out, size_t count) {
        const size_t n = count < bytes.size() - pos ? count : bytes.size() - pos;
        if (n > 0)
            std::memcpy(out, bytes.data() + pos, n);
        pos += n;
        return n;
    }
    // Bytes left, or -1 when unknown.
    [[nodiscard]] int64_t Remaining() const { return static_cast<int64_t>(bytes.size() - pos); }

private:
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

// Reads through an IO::Stream. A file stream reports a failed read as count + 1 and a memory
// stream reports -1 when it is not readable; both become "nothing read" here.
class Stream {
public:
    explicit Stream(IO::Stream& stream) : stream(stream) {}

    size_t Read(void* out, size_t count) {
        if (count == 0)
            return 0;
        if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return 0;
        const int32_t wanted = static_cast<int32_t>(count);
        const int32_t got = stream.Read(out, 0, wanted);
        if (got < 0 || got > wanted)
            return 0;
        return static_cast<size_t>(got);
    }
    // Bytes left, or -1 when the stream cannot tell (a growing memory stream).
    [[nodiscard]] int64_t Remaining() const {
        const int32_t r = stream.Remaining();
        return r < 0 ? -1 : r;
    }

private:
    IO::Stream& stream;
};

// Reads a little-endian uint16; false unless both bytes arrived.
template <class Source>
bool ReadU16(Source& source, uint16_t& value) {
    uint8_t b[2];
    if (source.Read(b, 2) != 2)
        return false;
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

// RGB565 values are stored little-endian; on a big-endian host they are swapped in place.
inline void PixelsFromLittleEndian(uint16_t* pixels, size_t count) {
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < count; ++i)
            pixels[i] = static_cast<uint16_t>((pixels[i] >> 8) | (pixels[i] << 8));
    } else {
        (void)pixels;
        (void)count;
    }
}

} // namespace Graphics::ImageSource
