/*
 * Sets up the standard push button. Both constructors install the default look. The layout
 * constructor then applies params: caption keys first, then the base keys. LFixedButton draws the
 * face only when given a FixedButton.
 */
#include "puzzles/ui/FixedButton.h"

#include "puzzles/ui/ControlSupport.h"

namespace UI {

FixedButton::FixedButton(Window* parent, WindowManager* manager, UIParams* params)
    : ButtonBase(parent, manager, params) {
    FixedButton::CreateDefaultLook();
    // This runs after CreateDefaultLook, so values from the layout override the defaults.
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
    // Any other window type draws nothing.
    if (auto* button = dynamic_cast<FixedButton*>(window))
        button->DrawFace(button->Element());
}

} // namespace UI
