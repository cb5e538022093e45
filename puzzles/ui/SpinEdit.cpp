/*
 * SpinEdit pairs an Edit on the left with a Spin on the right and keeps the two in step. The spin
 * holds the value: its ValueChangedEvent rewrites the edit's text, and each key press in the edit
 * parses the whole text and hands a valid number to the spin, which clamps it. Layout comes from
 * SetSize, which gives the spin a fixed width at the right edge and the rest, less a gap, to the
 * edit.
 */
#include "puzzles/ui/SpinEdit.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Edit.h"
#include "puzzles/ui/Spin.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace UI {

SpinEdit::SpinEdit(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    SpinEdit::CreateDefaultLook();
    CreateInnerWindows();
    SpinEdit::LoadParams(params);
}

SpinEdit::SpinEdit(Window* parent, const String& elementName) : Window(parent, elementName) {
    SpinEdit::CreateDefaultLook();
    CreateInnerWindows();
    SetSize(Width(), Height());
}

void SpinEdit::CreateInnerWindows() {
    spin = new Spin(this, String());
    edit = new Edit(this, String(u"listbase"));
    // "0" matches the spin's starting value, so text and value agree before any change.
    edit->SetText(u"0");
    spin->ValueChangedEvent.Subscribe(Bind(&SpinEdit::SpinChanged, this));
    edit->KeyDownEvent.Subscribe(Bind(&SpinEdit::EditTyped, this));
}

void SpinEdit::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    if (spin == nullptr)
        return;
    // With the defaults, w = 100 gives an edit 100-21-1 = 78 wide and a spin at x 79, 21 wide; a
    // width too small for both leaves the edit at 0.
    const int64_t editWidth = int64_t{w} - spinWidth - deltaX;
    edit->SetRect(0, 0, static_cast<int32_t>(std::clamp<int64_t>(editWidth, 0, INT32_MAX)), h);
    spin->SetRect(Narrow(int64_t{w} - spinWidth), 0, spinWidth, h);
}

void SpinEdit::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        // The spin and edit read their own keys first; the final SetSize then lays both out with
        // the new deltaX and spinWidth.
        spin->LoadSpinParams(params);
        edit->LoadEditParams(params);
        deltaX = params->GetInt(u"spineditDeltaX", deltaX);
        edit->SetElement(ReadElement(*this, params, u"spineditEditElement", edit->Element()));
        spin->SetElement(ReadElement(*this, params, u"spineditSpinElement", spin->Element()));
        spinWidth = params->GetInt(u"spinWidth", spinWidth);
    }
    SetSize(Width(), Height());
}

void SpinEdit::CreateDefaultLook() {
    ResetGeometry(10, 10, 100, 25);
    deltaX = 1;
    spinWidth = 21;
}

int32_t SpinEdit::Value() const {
    return spin->Value();
}

void SpinEdit::SetValue(int32_t value) {
    spin->SetValue(value);
    // Written even when the spin's value did not change, so the text always ends up showing the
    // clamped value.
    edit->SetText(String::FromInt(spin->Value()));
}

bool SpinEdit::SpinChanged(const EventArgs&) {
    edit->SetText(String::FromInt(spin->Value()));
    return true;
}

bool SpinEdit::EditTyped(const EventArgs&) {
    const std::string typed = edit->Text().ToUtf8();
    int32_t number = 0;
    // The whole text must be a decimal int32: empty text, a trailing non-digit or an out-of-range
    // number leaves the spin as it is.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), number);
    if (error == std::errc() && end == typed.data() + typed.size())
        spin->SetValue(number);
    return true;
}

std::string SpinEdit::Describe() const {
    return "spinedit " + std::to_string(Value()) + (IsVisible() ? "" : " hidden");
}

} // namespace UI
