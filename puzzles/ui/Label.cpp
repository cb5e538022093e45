/*
 * Holds a text, a font and font flags, and draws them through LLabel as a caption from the
 * window's top-left corner. The layout constructor resets to defaults first, then reads params.
 * Each setter marks the window changed so it is redrawn.
 */
#include "puzzles/ui/Label.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/UIParams.h"

namespace UI {

Label::Label(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    Label::CreateDefaultLook();
    // Defaults come first, so keys missing from params keep them.
    Label::LoadParams(params);
}

Label::Label(Window* parent, const String& elementName) : Window(parent, elementName) {
    Label::CreateDefaultLook();
}

void Label::Draw() {
    // The look is optional; with none set, only the base drawing runs.
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

void Label::LoadParams(UIParams* params) {
    if (params != nullptr) {
        font = ReadFont(*this, params, u"font", font);
        fontFlags = params->GetInt(u"fontFlags", fontFlags);
        text = params->GetString(u"text", text);
    }
    Window::LoadParams(params);
}

void Label::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 20);
    text = String();
    font = 0;
    fontFlags = 0;
    SetLook(std::make_unique<LLabel>());
}

void Label::SetText(const String& value) {
    // Screens set their clocks every frame; only a new text changes the picture.
    if (text == value)
        return;
    text = value;
    MarkChanged();
}

void Label::SetFont(int32_t value) {
    // Unlike SetText, the font and flag setters mark the window changed even when the value is the
    // same.
    font = value;
    MarkChanged();
}

void Label::SetFontFlags(int32_t value) {
    fontFlags = value;
    MarkChanged();
}

std::string Label::Describe() const {
    return "label " + Quoted(text) + (IsVisible() ? "" : " hidden");
}

void LLabel::Draw(Window* window) {
    // The font lays out every line break itself, so a multi-line text is one call.
    if (auto* label = dynamic_cast<Label*>(window))
        DrawCaption(*label, label->Text(), 0, 0, label->FontFlags(), label->Font());
}

} // namespace UI
