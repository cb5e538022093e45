#include "puzzles/ui/WindowLook.h"

#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

namespace UI {

void WindowLook::Draw(Window* window) {
    if (window == nullptr || window->Manager() == nullptr || window->Element() == nullptr)
        return;
    Renderer* renderer = window->Manager()->GetRenderer();
    if (renderer == nullptr)
        return;
    // The base look ignores the enabled flag and the other states on purpose.
    const std::optional<Graphics::Rect> visible = window->GetVisibleRect();
    (void)renderer->DrawAreas(window->AbsoluteX(), window->AbsoluteY(), window->Width(),
                              window->Height(), window->Element()->FirstState(),
                              visible ? &*visible : nullptr);
}

} // namespace UI
