#include "puzzles/ui/FixedButton.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"

namespace UI {

FixedButton::FixedButton(Window* parent, WindowManager* manager, UIParams* params)
    : ButtonBase(parent, manager, params) {
    FixedButton::CreateDefaultLook();
    FixedButton::LoadParams(params);
}

FixedButton::FixedButton(Window* parent, const String& elementName)
    : ButtonBase(parent, elementName) {
    FixedButton::CreateDefaultLook();
}

void FixedButton::LoadParams(UIParams* params) {
    LoadCaptionParams(params);
    Window::LoadParams(params);
}

void FixedButton::CreateDefaultLook() {
    ResetButton();
    SetLook(std::make_unique<LFixedButton>());
}

std::string FixedButton::Describe() const {
    return "button " + Quoted(text) + StateWords();
}

void LFixedButton::Draw(Window* window) {
    auto* button = dynamic_cast<FixedButton*>(window);
    Renderer* renderer = button != nullptr ? RendererOf(*button) : nullptr;
    if (renderer == nullptr)
        return;
    const std::optional<Graphics::Rect> visible = button->GetVisibleRect();
    if (ElementState* state = PressState(*button, button->Element(), button->ShowsPressed()))
        static_cast<void>(renderer->DrawAreas(button->AbsoluteX(), button->AbsoluteY(),
                                              button->Width(), button->Height(), state,
                                              visible ? &*visible : nullptr));
    DrawCaption(*button, button->Text(), button->TextDeltaX(), button->TextDeltaY(),
                button->FontFlags(), button->Font());
}

} // namespace UI
