#pragma once

#include "puzzles/ui/SurfaceRenderer.h"

class FontRegistry;
class ImageRegistry;

namespace UI {

// The program's renderer: images and fonts come from the program's picture and font registries
// (its own lists stay available through AddImage/AddFont but are not searched). A name the
// registry lacks resolves to -1, so a style piece with a misspelt image is skipped instead of
// drawing the placeholder; font index 0 is the default font (the registry's first).
class ManagedSurfaceRenderer : public SurfaceRenderer {
public:
    // Over the two registries, which outlive the renderer.
    ManagedSurfaceRenderer(ImageRegistry& images, FontRegistry& fonts)
        : images(&images), fonts(&fonts) {}

    [[nodiscard]] int32_t GetImageIndex(const String& name) override;
    [[nodiscard]] Graphics::Surface16* GetImage(int32_t index) override;
    // The font's index (1 or more), or 0 (the default font) when the registry lacks it.
    [[nodiscard]] int32_t GetFontIndex(const String& name) override;
    // Index 0 gives the registry's first font.
    [[nodiscard]] Utils::BitmapFont* GetFont(int32_t index) override;
    // The number of fonts registered.
    [[nodiscard]] int32_t GetFontCount() override;

private:
    ImageRegistry* images;
    FontRegistry* fonts;
};

} // namespace UI
