// The cube's art: drawing all seven frame sets from the geometry (the data-pack step), and one
// picture of a turn in progress composed from them the way the play screen paints it.
#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/cube/CubeFrames.h"
#include "puzzles/cube/CubeModel.h"
#include "puzzles/cubeui/CubePicture.h"
#include "tools/datapack/CubeArt.h"

#include <benchmark/benchmark.h>

#include <memory>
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
// a 480 x 640 back buffer at the cube window's place by the play screen's own drawing.
void BM_ComposeCubeTurnFrame(benchmark::State& state) {
    CubeFrameSets sets;
    std::string error;
    for (int s = 0; s < CUBE_FRAME_SETS; ++s) {
        sets[static_cast<size_t>(s)] = std::make_unique<Graphics::FrameSet>();
        if (!CubeArt::RenderFrameSet(static_cast<CubeFrameSet>(s), *sets[static_cast<size_t>(s)],
                                     error))
            state.SkipWithError(error.c_str());
    }
    Graphics::Surface16 screen;
    if (screen.Create(480, 640, false, true) != Graphics::SurfaceResult::Ok)
        state.SkipWithError("no back buffer");
    const CubeStickers& stickers = CubeModel::Solved();
    const uint32_t move = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        DrawCubePicture(screen, sets, stickers, move, 4, 150, 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeCubeTurnFrame)
    ->Arg(0x10701)
    ->Arg(0x10101)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

} // namespace
