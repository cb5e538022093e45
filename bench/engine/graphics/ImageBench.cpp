// Decoding a full-screen picture (480 x 640, colour with alpha), from a memory buffer and through
// a memory stream as archive entries arrive; a plain copy of the same bytes is the floor.
#include "engine/graphics/Image.h"
#include "engine/io/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Builds a 480 x 640 surface with an alpha plane and encodes it. An empty vector comes back if
// creating or encoding fails.
std::vector<uint8_t> ScreenPicture() {
    Graphics::Surface16 s;
    if (s.Create(480, 640, true, true) != 0)
        return {};
    for (int32_t i = 0; i < 480 * 640; ++i) {
        // Pixel and plane values are fixed functions of the index, so each run encodes the same
        // bytes.
        s.Pixels()[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
        s.Plane()[i] = static_cast<uint8_t>(i * 31);
    }
    std::vector<uint8_t> bytes;
    if (!Graphics::EncodeImage(s, bytes))
        return {};
    return bytes;
}

// Each iteration decodes the whole picture afresh from the same encoded bytes.
void BM_DecodeImageKind0FromBuffer(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ScreenPicture();
    for (auto _ : state) {
        auto surface = Graphics::DecodeImage(bytes);
        if (!surface)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(surface->Pixels());
    }
    // The encoded size is counted as the bytes processed here and in the two other benchmarks, so
    // their throughputs compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeImageKind0FromBuffer);

// The stream is made and attached inside the loop, so its set-up is part of each measured decode.
void BM_DecodeImageKind0FromStream(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ScreenPicture();
    for (auto _ : state) {
        IO::MemoryStream stream;
        if (stream.Attach(bytes.data(), static_cast<int32_t>(bytes.size())) != IO::IO_OK)
            state.SkipWithError("attach failed");
        Graphics::Surface16 surface;
        if (Graphics::DecodeImageInto(&stream, &surface) != Graphics::ImageResult::Ok)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(surface.Pixels());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeImageKind0FromStream);

// The floor: allocating both planes and copying the bytes into them, nothing else.
void BM_AllocateAndCopySameBytes(benchmark::State& state) {
    // The copy takes the pixel bytes starting 8 bytes into the encoding, then the plane bytes
    // right after them. Both planes are allocated inside the loop, as a decode would allocate
    // them.
    const std::vector<uint8_t> bytes = ScreenPicture();
    const size_t pixelBytes = 480 * 640 * 2;
    for (auto _ : state) {
        std::vector<uint8_t> pixels(pixelBytes);
        std::vector<uint8_t> plane(480 * 640);
        std::memcpy(pixels.data(), bytes.data() + 8, pixelBytes);
        std::memcpy(plane.data(), bytes.data() + 8 + pixelBytes, plane.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::DoNotOptimize(plane.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_AllocateAndCopySameBytes);

} // namespace
