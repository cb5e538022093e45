#include "puzzles/ui/ManagedSurfaceRenderer.h"

#include "puzzles/app/AppContext.h"
#include "puzzles/app/ResourceRegistry.h"

namespace UI {

ResourceRegistry* ManagedSurfaceRenderer::Registry() const {
    if (!fromContext)
        return registry;
    AppContext* context = AppContext::Existing();
    return context != nullptr ? context->resourceRegistry.get() : nullptr;
}

int32_t ManagedSurfaceRenderer::GetImageIndex(const String& name) {
    ResourceRegistry* resources = Registry();
    return resources != nullptr ? resources->Images().IndexOf(name) : -1;
}

Graphics::Surface16* ManagedSurfaceRenderer::GetImage(int32_t index) {
    ResourceRegistry* resources = Registry();
    return resources != nullptr ? resources->Images().GetImage(index) : nullptr;
}

int32_t ManagedSurfaceRenderer::GetFontIndex(const String& name) {
    ResourceRegistry* resources = Registry();
    return resources != nullptr ? resources->Fonts().IndexOf(name) : 0;
}

Utils::BitmapFont* ManagedSurfaceRenderer::GetFont(int32_t index) {
    ResourceRegistry* resources = Registry();
    return resources != nullptr ? resources->Fonts().GetFont(index) : nullptr;
}

int32_t ManagedSurfaceRenderer::GetFontCount() {
    ResourceRegistry* resources = Registry();
    if (resources == nullptr)
        return 0;
    const int32_t entries = resources->Fonts().Count();
    return entries > 0 ? entries - 1 : 0;
}

std::unique_ptr<Renderer> CreateProgramRenderer() {
    return std::make_unique<ManagedSurfaceRenderer>();
}

} // namespace UI
