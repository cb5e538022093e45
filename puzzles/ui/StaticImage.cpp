/*
 * StaticImage shows one of the renderer's pictures, found by name, with LStaticImage drawing it at
 * the window's absolute corner. SetImage looks the name up, stores the index (-1 when it is
 * missing or there is no renderer) and resizes the window to the picture. SetSourceRect chooses a
 * part of the picture to show, and both setters mark the window changed so it is redrawn.
 */
#include "puzzles/ui/StaticImage.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"

namespace UI {

StaticImage::StaticImage(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    StaticImage::CreateDefaultLook();
    StaticImage::LoadParams(params);
}

StaticImage::StaticImage(Window* parent, const String& elementName) : Window(parent, elementName) {
    StaticImage::CreateDefaultLook();
}

void StaticImage::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

void StaticImage::LoadParams(UIParams* params) {
    if (params != nullptr)
        SetImage(params->GetString(u"src", String()));
    Window::LoadParams(params);
}

void StaticImage::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 100);
    imageName = String();
    imageIndex = -1;
    source = Graphics::Rect{0, 0, 0, 0};
    SetLook(std::make_unique<LStaticImage>());
}

void StaticImage::SetImage(const String& name) {
    imageName = name;
    Renderer* renderer = RendererOf(*this);
    // Without a renderer the index is -1, Describe reports the picture as missing and nothing is
    // drawn.
    imageIndex = renderer != nullptr ? renderer->GetImageIndex(name) : -1;
    int32_t w = 0;
    int32_t h = 0;
    if (renderer != nullptr && imageIndex >= 0 && renderer->GetImageSize(w, h, imageIndex))
        SetSize(w, h);
    // Marked changed even when the name was not found, so a missing picture also clears what was
    // shown.
    MarkChanged();
}

void StaticImage::SetSourceRect(const Graphics::Rect& rect) {
    source = rect;
    MarkChanged();
}

std::string StaticImage::Describe() const {
    std::string line = "image " + Quoted(imageName);
    if (imageIndex < 0)
        line += " missing";
    if (!IsVisible())
        line += " hidden";
    return line;
}

void LStaticImage::Draw(Window* window) {
    // A window that is not a StaticImage yields null here and is not drawn.
    auto* image = dynamic_cast<StaticImage*>(window);
    Renderer* renderer = image != nullptr ? RendererOf(*image) : nullptr;
    if (renderer == nullptr || image->ImageIndex() < 0)
        return;
    const Graphics::Rect& source = image->SourceRect();
    // Both width and height must be non-zero; otherwise null is passed and the whole picture is
    // drawn.
    const bool part = source.width != 0 && source.height != 0;
    const std::optional<Graphics::Rect> visible = image->GetVisibleRect();
    static_cast<void>(renderer->DrawImage(image->AbsoluteX(), image->AbsoluteY(),
                                          image->ImageIndex(), IMAGE_BLIT, part ? &source : nullptr,
                                          nullptr, visible ? &*visible : nullptr));
}

} // namespace UI
