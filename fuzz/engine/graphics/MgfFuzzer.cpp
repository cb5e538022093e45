// Decodes arbitrary bytes as an ".mgf" picture through both entry points; a picture that loads
// must survive a write and a second read unchanged.
#include "engine/graphics/Image.h"
#include "engine/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Headers asking for more pixels than this are left to the unit tests: almost any four bytes make
// a picture of millions of pixels that a short file may legally leave zero, and allocating those
// on every run would slow the fuzzer to a crawl without reaching any new code.
constexpr int64_t FUZZ_MAX_PIXELS = int64_t{1} << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 8 &&
        int64_t{data[4] | (data[5] << 8)} * (data[6] | (data[7] << 8)) > FUZZ_MAX_PIXELS)
        return 0;
    const std::span<const uint8_t> bytes(data, size);
    Graphics::Surface16 fromBuffer;
    const int result = Graphics::DecodeImageInto(bytes, &fromBuffer);

    IO::MemoryStream stream;
    if (stream.Attach(data, static_cast<int32_t>(size)) != IO::IO_OK)
        __builtin_trap();
    Graphics::Surface16 fromStream;
    if (Graphics::DecodeImageInto(&stream, &fromStream) != result)
        __builtin_trap();
    if (result != Graphics::ImageResult::Ok) {
        if (!fromBuffer.IsEmpty() || !fromStream.IsEmpty())
            __builtin_trap();
        return 0;
    }

    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    if (!Graphics::EncodeImage(fromBuffer, first) || !Graphics::EncodeImage(fromStream, second))
        __builtin_trap();
    if (first != second)
        __builtin_trap();
    auto again = Graphics::DecodeImage(first);
    std::vector<uint8_t> third;
    if (!again || !Graphics::EncodeImage(*again, third) || third != first)
        __builtin_trap();
    return 0;
}
