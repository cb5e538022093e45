// Feeds arbitrary bytes to the style file reader, then asks every element for every state and
// lays out and draws every state's grid at a few sizes with a renderer that knows a few images,
// so that hostile sizes, cells and source rectangles go through the whole drawing path.

#include "puzzles/ui/SurfaceRenderer.h"
#include "puzzles/ui/UISystem.h"

#include <cstdlib>

namespace {

std::unique_ptr<Graphics::Surface16> Picture(int32_t w, int32_t h, bool alpha) {
    auto surface = std::make_unique<Graphics::Surface16>();
    if (surface->Create(w, h, alpha) != Graphics::SurfaceResult::Ok)
        std::abort();
    for (int32_t i = 0; i < w * h; ++i)
        surface->Pixels()[i] = static_cast<uint16_t>(i * 2654435761u);
    if (alpha) {
        for (int32_t i = 0; i < w * h; ++i)
            surface->Plane()[i] = static_cast<uint8_t>(i * 37);
    }
    return surface;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<UISystem> config = ParseUIConfig(reinterpret_cast<const char*>(data), size);
    if (config == nullptr)
        std::abort();

    UI::SurfaceRenderer renderer;
    renderer.AddImage(Picture(3, 2, false), u"a");
    renderer.AddImage(Picture(1, 1, true), u"b");
    renderer.AddImage(Picture(7, 5, true), u"c");
    Graphics::Surface16 target;
    if (target.Create(24, 16, false) != Graphics::SurfaceResult::Ok)
        std::abort();
    renderer.SetTarget(&target);
    const Graphics::Rect clip{2, 1, 15, 13};

    for (const auto& style : config->styles) {
        for (const auto& element : style->elements) {
            if (style->FindElement(element->name) == nullptr)
                std::abort();
            for (int32_t id = -1; id <= STATE_COUNT; ++id) {
                ElementState* state = element->GetState(id);
                if ((state == nullptr) != element->states.empty())
                    std::abort();
            }
            for (const auto& state : element->states) {
                (void)renderer.DrawAreas(-3, 2, 20, 11, state.get(), nullptr);
                (void)renderer.DrawAreas(1, 1, 0, 40, state.get(), &clip);
                (void)renderer.DrawAreasFrom(0, 0, 24, 16, state.get(), 2, 5, &clip);
                (void)renderer.DrawAreasFrom(4, 4, 9, 9, state.get(), -7, 1, nullptr);
            }
        }
    }
    return 0;
}
