// Decodes arbitrary bytes as an ".mgf" picture through both entry points; a picture that loads
// must survive a write and a second read unchanged.
#include "engine/graphics/Image.h"
#include "engine/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
