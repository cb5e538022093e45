/*
 * Forwards every image and font lookup, by name or by index, to the image and font registries the
 * renderer was built over; only the font count is changed on the way.
 */
#include "puzzles/ui/ManagedSurfaceRenderer.h"

#include "puzzles/resources/FontRegistry.h"
#include "puzzles/resources/ImageRegistry.h"

namespace UI {

int32_t ManagedSurfaceRenderer::GetImageIndex(const String& name) {
    return images->IndexOf(name);
}

Graphics::Surface16* ManagedSurfaceRenderer::GetImage(int32_t index) {
    return images->GetImage(index);
}

int32_t ManagedSurfaceRenderer::GetFontIndex(const String& name) {
    return fonts->IndexOf(name);
}

Utils::BitmapFont* ManagedSurfaceRenderer::GetFont(int32_t index) {
    return fonts->GetFont(index);
}

int32_t ManagedSurfaceRenderer::GetFontCount() {
    const int32_t entries = fonts->Count();
    // Reports one less than the registry's count, and 0 when the registry is empty: a registry of
    // 5 gives 4.
    return entries > 0 ? entries - 1 : 0;
}

} // namespace UI
