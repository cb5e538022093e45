// The style grid's cost on a full puzzle screen: a nine-piece frame (16-pixel corners and edges,
// a 32-pixel centre tile) laid out and tiled over 480 x 640, with opaque and with alpha-blended
// pieces, beside a single tiled blit of the same area as the floor and the layout alone.

#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/UISystem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t SCREEN_W = 480;
constexpr int32_t SCREEN_H = 640;

std::unique_ptr<Graphics::Surface16> Picture(int32_t w, int32_t h, bool alpha) {
    auto surface = std::make_unique<Graphics::Surface16>();
    if (surface->Create(w, h, alpha) != Graphics::SurfaceResult::Ok)
        return nullptr;
    for (int32_t i = 0; i < w * h; ++i)
        surface->Pixels()[i] = static_cast<uint16_t>(i * 40503u);
    if (alpha) {
        for (int32_t i = 0; i < w * h; ++i)
            surface->Plane()[i] = static_cast<uint8_t>(64 + i % 128);
    }
    return surface;
}

// The frame as the style file would write it: one 48 x 48 picture cut into nine pieces, corners
// and edges 16 pixels thick, edges and centre stretched by tiling.
std::unique_ptr<UISystem> FrameStyle() {
    const char* text =
        R"(<UISystem><UIStyle name="main"><Element name="frame"><State name="default">
<Area imageName="frame" srcX="0" srcY="0" srcW="16" srcH="16" dstX="0" dstY="0" dstW="16" dstH="16"/>
<Area imageName="frame" srcX="16" srcY="0" srcW="16" srcH="16" dstX="1" dstY="0" dstW="%100" dstH="16"/>
<Area imageName="frame" srcX="32" srcY="0" srcW="16" srcH="16" dstX="2" dstY="0" dstW="16" dstH="16"/>
<Area imageName="frame" srcX="0" srcY="16" srcW="16" srcH="16" dstX="0" dstY="1" dstW="16" dstH="%100"/>
<Area imageName="centre" srcX="0" srcY="0" srcW="*" srcH="*" dstX="1" dstY="1" dstW="%100" dstH="%100"/>
<Area imageName="frame" srcX="32" srcY="16" srcW="16" srcH="16" dstX="2" dstY="1" dstW="16" dstH="%100"/>
<Area imageName="frame" srcX="0" srcY="32" srcW="16" srcH="16" dstX="0" dstY="2" dstW="16" dstH="16"/>
<Area imageName="frame" srcX="16" srcY="32" srcW="16" srcH="16" dstX="1" dstY="2" dstW="%100" dstH="16"/>
<Area imageName="frame" srcX="32" srcY="32" srcW="16" srcH="16" dstX="2" dstY="2" dstW="16" dstH="16"/>
</State></Element></UIStyle></UISystem>)";
    return ParseUIConfig(text);
}

void DrawFrame(benchmark::State& run, bool alpha) {
    auto config = FrameStyle();
    ElementState* state = config->GetStyle(0)->FindElement(u"frame")->GetState(STATE_DEFAULT);
    UI::SurfaceRenderer renderer;
    renderer.AddImage(Picture(48, 48, alpha), u"frame");
    renderer.AddImage(Picture(32, 32, alpha), u"centre");
    Graphics::Surface16 screen;
    if (screen.Create(SCREEN_W, SCREEN_H, false) != Graphics::SurfaceResult::Ok) {
        run.SkipWithError("no screen");
        return;
    }
    renderer.SetTarget(&screen);
    for (auto _ : run) {
        benchmark::DoNotOptimize(renderer.DrawAreas(0, 0, SCREEN_W, SCREEN_H, state, nullptr));
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * SCREEN_W * SCREEN_H);
}

void BM_DrawAreasNinePieceOpaque(benchmark::State& run) {
    DrawFrame(run, false);
}
BENCHMARK(BM_DrawAreasNinePieceOpaque);

void BM_DrawAreasNinePieceAlpha(benchmark::State& run) {
    DrawFrame(run, true);
}
BENCHMARK(BM_DrawAreasNinePieceAlpha);

// The floor: one tiled blit of an opaque 32-pixel tile over the same screen.
void BM_TiledBlitWholeScreen(benchmark::State& run) {
    auto tile = Picture(32, 32, false);
    Graphics::Surface16 screen;
    if (screen.Create(SCREEN_W, SCREEN_H, false) != Graphics::SurfaceResult::Ok) {
        run.SkipWithError("no screen");
        return;
    }
    const Graphics::Rect all{0, 0, SCREEN_W, SCREEN_H};
    for (auto _ : run) {
        benchmark::DoNotOptimize(
            screen.TiledBlit(all, tile.get(), 0, 0, 32, 32, Graphics::Surface16::TileBoth, 0, 0));
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * SCREEN_W * SCREEN_H);
}
BENCHMARK(BM_TiledBlitWholeScreen);

// The grid layout alone (names resolved on the first pass, then cached).
void BM_LayoutAreasNinePiece(benchmark::State& run) {
    auto config = FrameStyle();
    ElementState* state = config->GetStyle(0)->FindElement(u"frame")->GetState(STATE_DEFAULT);
    UI::SurfaceRenderer renderer;
    renderer.AddImage(Picture(48, 48, false), u"frame");
    renderer.AddImage(Picture(32, 32, false), u"centre");
    for (auto _ : run)
        benchmark::DoNotOptimize(renderer.LayoutAreas(*state, SCREEN_W, SCREEN_H).data());
}
BENCHMARK(BM_LayoutAreasNinePiece);

} // namespace
