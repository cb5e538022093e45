// Decodes arbitrary bytes as a frame set through both entry points; a set that loads must be
// written and read back to the same bytes.
#include "engine/graphics/FrameSet.h"
#include "engine/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto fromBuffer = Graphics::DecodeFrameSet(std::span<const uint8_t>(data, size));
    IO::MemoryStream stream;
    if (stream.Attach(data, static_cast<int32_t>(size)) != IO::IO_OK)
        __builtin_trap();
    auto fromStream = Graphics::DecodeFrameSet(&stream);
    if ((fromBuffer == nullptr) != (fromStream == nullptr))
        __builtin_trap();
    if (!fromBuffer)
        return 0;

    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    if (!Graphics::EncodeFrameSet(*fromBuffer, first) ||
        !Graphics::EncodeFrameSet(*fromStream, second) || first != second)
        __builtin_trap();
    // The written set is never longer than the input (flag bits beyond the two blocks and the
    // header are not kept, so the bytes themselves may differ).
    if (first.size() > size)
        __builtin_trap();
    auto again = Graphics::DecodeFrameSet(first);
    std::vector<uint8_t> third;
    if (!again || !Graphics::EncodeFrameSet(*again, third) || third != first)
        __builtin_trap();
    return 0;
}
