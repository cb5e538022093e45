// One frame of a 6 x 6 logic grid game: the candidate grid half played (some cells settled, the
// rest with their candidates) and both clue panels, drawn onto a 480 x 640 screen.

#include "engine/core/Random.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "puzzles/logicgridui/EnPanels.h"
#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<Graphics::Surface16> Picture(int32_t w, int32_t h) {
    auto surface = std::make_unique<Graphics::Surface16>();
    if (surface->Create(w, h, true) != Graphics::SurfaceResult::Ok)
        return nullptr;
    for (int32_t i = 0; i < w * h; ++i) {
        surface->Pixels()[i] = static_cast<uint16_t>(i * 40503u);
        surface->Plane()[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : 255);
    }
    return surface;
}

void DrawFrame(benchmark::State& run) {
    UI::SurfaceRenderer renderer;
    renderer.AddImage(Picture(6 * 168, 30), u"Symb");
    renderer.AddImage(Picture(6 * 456, 70), u"bigSymb");
    for (const char16_t* name : {u"Hint1", u"Hint2", u"Hint3"})
        renderer.AddImage(Picture(28, 30), name);
    Graphics::Surface16 screen;
    if (screen.Create(480, 640, false) != Graphics::SurfaceResult::Ok) {
        run.SkipWithError("no screen");
        return;
    }
    renderer.SetTarget(&screen);
    UI::WindowManager manager(&renderer, nullptr);
    std::vector<uint8_t> compiled;
    UI::UIXMLParamsBinary params(compiled);
    UI::Window root(nullptr, &manager, &params);
    auto* panel = new EnPanel(&root, &manager, &params);
    auto* vHints = new EnVHints(&root, &manager, &params);
    auto* hHints = new EnHHints(&root, &manager, &params);
    panel->SetRect(0, 58, 480, 408);
    vHints->SetRect(4, 468, 132, 124);
    hHints->SetRect(148, 468, 328, 170);
    // A fixed seed makes every run draw the same generated puzzle, so the clue panels and the grid
    // stay comparable from run to run.
    Random::Seed(7);
    LogicGridPuzzle puzzle(6);
    // Half the wrong candidates of the grid ruled out.
    CandidateCube& cube = puzzle.GetCandidates();
    // Only rows 0 to 2 of the six are narrowed. Every candidate other than the solution's value is
    // eliminated there, and cells already determined are left alone. Rows 3 to 5 keep all their
    // candidates.
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 6; ++c)
            for (int32_t v = 1; v <= 6; ++v)
                if (v != puzzle.GetSolution().At(r, c) && !cube.IsDetermined(c, r))
                    static_cast<void>(cube.Eliminate(c, r, v));
    // All three windows share the one puzzle, so the grid and both clue panels show the same
    // state.
    for (EnPuzzleWindow* window :
         {static_cast<EnPuzzleWindow*>(panel), static_cast<EnPuzzleWindow*>(vHints),
          static_cast<EnPuzzleWindow*>(hHints)})
        window->SetPuzzle(&puzzle);
    for (auto _ : run) {
        // Each iteration redraws the whole window tree from the root. ClobberMemory keeps the
        // writes to the screen from being dropped as unused.
        root.Draw();
        benchmark::ClobberMemory();
    }
    // The clue count is reported because the panels' drawing cost grows with it.
    run.counters["clues"] = static_cast<double>(puzzle.GetClues().size());
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMicrosecond);

} // namespace
