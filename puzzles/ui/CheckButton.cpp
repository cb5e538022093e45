/*
 * Builds check buttons from a layout or from an element name, and draws them with the check
 * element while checked. A click comes in through ButtonBase's release handling and reaches
 * OnClicked. OnClicked flips checkState, marks the window changed and fires CheckChangedEvent.
 * SetChecked changes the state without firing.
 */
#include "puzzles/ui/CheckButton.h"

#include "puzzles/ui/ControlSupport.h"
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
        // Without the key, or with a name the style lacks, the element found by CreateDefaultLook
        // stays.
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

// Fires with a point built from a and b and down 0. A button that is not enabled in tree returns
// false without firing.
bool CheckButton::OnCheckChanged(int32_t a, int32_t b) {
    if (!IsEnabledInTree())
        return false;
    return CheckChangedEvent.Fire(MouseEventArgs(this, a, b, 0));
}

void CheckButton::OnClicked(const MouseEventArgs& args) {
    checkState = !checkState;
    MarkChanged();
    // The state is flipped before firing, so the handler already reads the new value through
    // IsChecked.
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
    if (button == nullptr)
        return;
    // Falls back to the button's own element when no check element was found in the style.
    button->DrawFace(button->IsChecked() && button->CheckElement() != nullptr
                         ? button->CheckElement()
                         : button->Element());
}

} // namespace UI
