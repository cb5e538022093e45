#include "puzzles/ui/CheckButton.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"

namespace UI {

CheckButton::CheckButton(Window* parent, WindowManager* manager, UIParams* params)
    : ButtonBase(parent, manager, params) {
    CheckButton::CreateDefaultLook();
    CheckButton::LoadParams(params);
}

CheckButton::CheckButton(Window* parent, const String& elementName)
    : ButtonBase(parent, elementName) {
    CheckButton::CreateDefaultLook();
}

void CheckButton::LoadParams(UIParams* params) {
    if (params != nullptr) {
        LoadCaptionParams(params);
        checkElement = ReadElement(*this, params, u"checkElement", checkElement);
    }
    Window::LoadParams(params);
}

void CheckButton::CreateDefaultLook() {
    ResetButton();
    checkState = false;
    checkElement = FindElement(*this, u"checkButtonElement");
    SetLook(std::make_unique<LCheckButton>());
}

bool CheckButton::OnCheckChanged(int32_t a, int32_t b) {
    if (!IsEnabledInTree())
        return false;
    return CheckChangedEvent.Fire(MouseEventArgs(this, a, b, 0));
}

void CheckButton::OnClicked(const MouseEventArgs& args) {
    checkState = !checkState;
    MarkChanged();
    CheckChangedEvent.Fire(args);
}

void CheckButton::SetChecked(bool value) {
    checkState = value;
    MarkChanged();
}

std::string CheckButton::Describe() const {
    return "check " + Quoted(text) + (checkState ? " checked" : " unchecked") + StateWords();
}

void LCheckButton::Draw(Window* window) {
    auto* button = dynamic_cast<CheckButton*>(window);
    Renderer* renderer = button != nullptr ? RendererOf(*button) : nullptr;
    if (renderer == nullptr)
        return;
    StyleElement* element = button->IsChecked() && button->CheckElement() != nullptr
                                ? button->CheckElement()
                                : button->Element();
    const std::optional<Graphics::Rect> visible = button->GetVisibleRect();
    if (ElementState* state = PressState(*button, element, button->ShowsPressed()))
        static_cast<void>(renderer->DrawAreas(button->AbsoluteX(), button->AbsoluteY(),
                                              button->Width(), button->Height(), state,
                                              visible ? &*visible : nullptr));
    DrawCaption(*button, button->Text(), button->TextDeltaX(), button->TextDeltaY(),
                button->FontFlags(), button->Font());
}

} // namespace UI
