#pragma once

#include "puzzles/ui/Renderer.h"

#include <memory>
#include <vector>

namespace UI {

// A renderer with its own images and fonts, each list beside a list of names; lookups search
// the names from the start and answer -1 for a miss.
class SurfaceRenderer : public Renderer {
public:
    [[nodiscard]] int32_t GetImageIndex(const String& name) override;
    [[nodiscard]] int32_t GetFontIndex(const String& name) override;
    [[nodiscard]] int32_t GetFontCount() override { return static_cast<int32_t>(fonts.size()); }
    void AddImage(std::unique_ptr<Graphics::Surface16> image, const String& name) override;
    [[nodiscard]] Graphics::Surface16* GetImage(int32_t index) override;
    [[nodiscard]] Utils::BitmapFont* GetFont(int32_t index) override;

    // Appends a font (now owned by the renderer) to its own list.
    void AddFont(std::unique_ptr<Utils::BitmapFont> font, const String& name);
    // Frees the renderer's own images and fonts.
    void ClearLists();

private:
    std::vector<std::unique_ptr<Graphics::Surface16>> images;
    std::vector<String> imageNames;
    std::vector<std::unique_ptr<Utils::BitmapFont>> fonts;
    std::vector<String> fontNames;
};

} // namespace UI
