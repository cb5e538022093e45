#pragma once

#include "puzzles/ui/SurfaceRenderer.h"

#include <memory>

class ResourceRegistry;

namespace UI {

// The program's renderer: images and fonts come from the resource registry (its own lists stay
// available through AddImage/AddFont but are not searched). A name the registry lacks resolves
// to -1, so a style piece with a misspelt image is skipped instead of drawing the placeholder;
// font index 0 is the default font (the registry's first).
class ManagedSurfaceRenderer : public SurfaceRenderer {
public:
    // Over the resource registry of the program's context, looked up at each use, so the
    // renderer may be made before the registry and outlive it.
    ManagedSurfaceRenderer() = default;
    // Over registry (null: nothing is found), which outlives the renderer.
    explicit ManagedSurfaceRenderer(ResourceRegistry* registry)
        : registry(registry), fromContext(false) {}

    [[nodiscard]] int32_t GetImageIndex(const String& name) override;
    [[nodiscard]] Graphics::Surface16* GetImage(int32_t index) override;
    // The font's index (1 or more), or 0 (the default font) when the registry lacks it.
    [[nodiscard]] int32_t GetFontIndex(const String& name) override;
    // Index 0 gives the registry's first font.
    [[nodiscard]] Utils::BitmapFont* GetFont(int32_t index) override;
    // The number of fonts registered.
    [[nodiscard]] int32_t GetFontCount() override;

private:
    [[nodiscard]] ResourceRegistry* Registry() const;

    ResourceRegistry* registry = nullptr;
    bool fromContext = true;
};

// The renderer the program draws with, over the resource registry of the program's context.
[[nodiscard]] std::unique_ptr<Renderer> CreateProgramRenderer();

} // namespace UI
