// The cube's art: drawing all seven frame sets from the geometry (the data-pack step), and one
// picture of a turn in progress composed from them the way the play screen paints it.
#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/cube/CubeFrames.h"
#include "puzzles/cube/CubeModel.h"
#include "tools/datapack/CubeArt.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

void BM_RenderCubeFrameSets(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        for (int s = 0; s < CUBE_FRAME_SETS; ++s) {
            Graphics::FrameSet frames;
            if (!CubeArt::RenderFrameSet(static_cast<CubeFrameSet>(s), frames, error))
                state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(frames.Count());
        }
    }
}
BENCHMARK(BM_RenderCubeFrameSets)->Unit(benchmark::kMillisecond);

// A whole-cube turn about the R-L axis (mirrored masks, the most frames) at step 4, painted over
// a 480 x 640 back buffer at the cube window's place.
void BM_ComposeCubeTurnFrame(benchmark::State& state) {
    std::array<Graphics::FrameSet, CUBE_FRAME_SETS> sets;
    std::string error;
    for (int s = 0; s < CUBE_FRAME_SETS; ++s)
        if (!CubeArt::RenderFrameSet(static_cast<CubeFrameSet>(s), sets[static_cast<size_t>(s)],
                                     error))
            state.SkipWithError(error.c_str());
    Graphics::Surface16 screen;
    if (screen.Create(480, 640, false, true) != Graphics::SurfaceResult::Ok)
        state.SkipWithError("no back buffer");
    const CubeStickers& stickers = CubeModel::Solved();
    const uint32_t move = static_cast<uint32_t>(state.range(0));
    constexpr int32_t ox = 80;
    constexpr int32_t oy = 150;
    for (auto _ : state) {
        CubeDrawList list{};
        const size_t count = CubeFramesToDraw(move, 4, list);
        for (size_t i = 0; i < count; ++i) {
            const CubeFrameDraw& d = list[i];
            const Graphics::Frame& f = sets[static_cast<size_t>(d.set)][d.frame];
            const uint32_t colour = CubeModel::Colours[stickers[d.sticker]];
            const int32_t x = d.mirrored ? ox + CubeMirroredFrameX(f.width, f.x) : ox + f.x;
            benchmark::DoNotOptimize(
                screen.BlitSilhouette(x, oy + f.y, f.surface.get(), colour,
                                      d.mirrored ? Graphics::Surface16::MirrorHorizontal : 0u));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeCubeTurnFrame)
    ->Arg(0x10701)
    ->Arg(0x10101)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

} // namespace
