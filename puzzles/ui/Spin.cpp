/*
 * Spin keeps an int32 value inside minimum..maximum and lays out two FixedButton arrows, centred
 * across its width, one near the top and one near the bottom. Pressing an arrow steps the value
 * once and sets repeat, and each OnTick then steps again in that direction until a mouse-up or
 * mouse-leave on either arrow clears it. Every change goes through SetValue, which clamps the
 * value and fires ValueChangedEvent only when it really moves.
 */
#include "puzzles/ui/Spin.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowLook.h"

#include <algorithm>

namespace UI {

// Geometry and look come first, then the arrows, then LoadParams, whose SetSize lays the arrows
// out; the qualified calls run this class's own versions.
Spin::Spin(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    Spin::CreateDefaultLook();
    CreateInnerWindows();
    Spin::LoadParams(params);
}

Spin::Spin(Window* parent, const String& elementName) : Window(parent, elementName) {
    Spin::CreateDefaultLook();
    CreateInnerWindows();
    SetSize(Width(), Height());
}

void Spin::CreateInnerWindows() {
    upButton = new FixedButton(this, String(u"ScrollArrowUp"));
    downButton = new FixedButton(this, String(u"ScrollArrowDown"));
    upButton->MouseDownEvent.Subscribe(Bind(&Spin::UpPressed, this));
    downButton->MouseDownEvent.Subscribe(Bind(&Spin::DownPressed, this));
    for (FixedButton* button : {upButton, downButton}) {
        button->MouseUpEvent.Subscribe(Bind(&Spin::Released, this));
        // Leaving counts as releasing, so dragging off an arrow stops the repeat.
        button->MouseLeaveEvent.Subscribe(Bind(&Spin::Released, this));
    }
}

void Spin::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

void Spin::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    // SetSize can run before CreateInnerWindows has made the arrows; the layout then waits for a
    // later call.
    if (upButton == nullptr)
        return;
    upButton->SetSize(buttonWidth, buttonHeight);
    downButton->SetSize(buttonWidth, buttonHeight);
    // With the default 21x24 size and 15x10 arrows, column is (21-15)/2 = 3, the up arrow sits at
    // y 1 and the down arrow at 24-10-1 = 13.
    const int32_t column = Narrow((int64_t{w} - buttonWidth) / 2);
    upButton->MoveTo(column, buttonDeltaY);
    downButton->MoveTo(column, Narrow(int64_t{h} - buttonHeight - buttonDeltaY));
}

bool Spin::OnTick(const EventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    Window::OnTick(args);
    // One step per tick while an arrow is held; the bound check keeps value+1 from overflowing,
    // and at the range edge SetValue sees no change and fires nothing.
    if (repeat == REPEAT_UP)
        SetValue(value < INT32_MAX ? value + 1 : value);
    else if (repeat == REPEAT_DOWN)
        SetValue(value > INT32_MIN ? value - 1 : value);
    return true;
}

void Spin::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    SetSize(Width(), Height());
}

void Spin::LoadSpinParams(UIParams* params) {
    if (params == nullptr)
        return;
    buttonDeltaY = params->GetInt(u"spinButtonDeltaY", buttonDeltaY);
    buttonWidth = params->GetInt(u"spinButtonWidth", buttonWidth);
    buttonHeight = params->GetInt(u"spinButtonHeight", buttonHeight);
    upButton->SetElement(ReadElement(*this, params, u"spinButtonUpElement", upButton->Element()));
    downButton->SetElement(
        ReadElement(*this, params, u"spinButtonDownElement", downButton->Element()));
    SetSize(Width(), Height());
}

void Spin::CreateDefaultLook() {
    ResetGeometry(0, 0, 21, 24);
    SetLook(std::make_unique<WindowLook>());
}

void Spin::SetValue(int32_t newValue) {
    // std::max keeps the upper bound at least minimum, as std::clamp requires; with a range of
    // 0..100, 150 becomes 100.
    newValue = std::clamp(newValue, minimum, std::max(minimum, maximum));
    if (newValue == value)
        return;
    value = newValue;
    MarkChanged();
    ValueChangedEvent.Fire(WindowEventArgs(this));
}

void Spin::SetRange(int32_t low, int32_t high) {
    minimum = low;
    maximum = std::max(low, high);
    // Re-clamps the current value into the new range, firing ValueChangedEvent if it had to move.
    SetValue(value);
}

bool Spin::UpPressed(const EventArgs&) {
    repeat = REPEAT_UP;
    // Steps at once, so a short click counts as one step even if no tick arrives before release.
    SetValue(value < INT32_MAX ? value + 1 : value);
    return true;
}

bool Spin::DownPressed(const EventArgs&) {
    repeat = REPEAT_DOWN;
    SetValue(value > INT32_MIN ? value - 1 : value);
    return true;
}

bool Spin::Released(const EventArgs&) {
    repeat = REPEAT_NONE;
    return true;
}

std::string Spin::Describe() const {
    return "spin " + std::to_string(value) + (IsVisible() ? "" : " hidden");
}

} // namespace UI
