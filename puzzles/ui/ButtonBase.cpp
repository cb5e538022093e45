/*
 * Gives buttons their shared press and click behaviour. A press captures the stylus and shows the
 * button pressed; while captured, leaving and re-entering switches the pressed look off and on. A
 * release over the button while it still holds the capture runs the base handler and then
 * OnClicked. The alive pointer links the button to a flag on OnMouseUp's stack, so a click handler
 * that deletes the button is detected. Derived buttons draw through DrawFace, which picks the face
 * state and draws the caption.
 */
#include "puzzles/ui/ButtonBase.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

namespace UI {

ButtonBase::~ButtonBase() {
    // This tells a running OnMouseUp that the button was deleted inside its click handlers.
    if (alive != nullptr)
        *alive = false;
}

void ButtonBase::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

bool ButtonBase::OnMouseDown(const MouseEventArgs& args) {
    WindowManager* owner = Manager();
    // Only a button on the screen shown takes a press: a button of another screen that is
    // still in the tree must not capture the stylus.
    if (owner == nullptr || owner->Root() == nullptr || !IsChildOf(owner->Root()) ||
        !IsEnabledInTree())
        return false;
    pressed = true;
    ticksSincePress = 0;
    MarkChanged();
    // Capture makes the release come here even when it lands elsewhere, and OnMouseUp checks the
    // capture before calling it a click.
    owner->SetCapturedWindow(this);
    const bool result = Window::OnMouseDown(args);
    // The handler may have closed the screen; the manager outlives it.
    owner->KeepDrawing();
    return result;
}

bool ButtonBase::OnMouseUp(const MouseEventArgs& args) {
    WindowManager* owner = Manager();
    bool result = false;
    if (IsEnabledInTree()) {
        pressed = false;
        if (owner != nullptr && owner->Root() != nullptr) {
            // The release point is relative to the button, so it is made absolute before the hit
            // test against the whole tree.
            Window* under = owner->Root()->FindWindowAt(WrapAdd(AbsoluteX(), args.x),
                                                        WrapAdd(AbsoluteY(), args.y));
            if (under == this && owner->CapturedWindow() == this) {
                // The click handlers may close the screen and delete the button: nothing of it
                // is touched once it is gone.
                bool stillHere = true;
                alive = &stillHere;
                result = Window::OnMouseUp(args);
                // OnClicked runs only if the base handler did not delete the button.
                if (stillHere)
                    OnClicked(args);
                if (!stillHere)
                    return result;
                // The pointer is unhooked so the destructor never writes to a stack flag that no
                // longer exists.
                alive = nullptr;
            }
        }
    }
    MarkChanged();
    return result;
}

bool ButtonBase::OnMouseEnter(const MouseEventArgs& args) {
    const bool result = Window::OnMouseEnter(args);
    // Coming back over the button while it still holds the capture restores the pressed look.
    if (Manager() != nullptr && Manager()->CapturedWindow() == this && !pressed) {
        pressed = true;
        MarkChanged();
    }
    return result;
}

bool ButtonBase::OnMouseLeave(const MouseEventArgs& args) {
    const bool result = Window::OnMouseLeave(args);
    if (IsEnabledInTree()) {
        pressed = false;
        MarkChanged();
    }
    return result;
}

bool ButtonBase::OnTick(const EventArgs&) {
    // After a press the counter climbs to PRESS_TICKS, requesting a repaint on each tick along the
    // way.
    if (ticksSincePress < PRESS_TICKS) {
        ++ticksSincePress;
        // The end of the two-frame press shows as a change.
        MarkChanged();
    }
    return true;
}

void ButtonBase::OnClicked(const MouseEventArgs&) {}

void ButtonBase::SetText(const String& value) {
    text = value;
    MarkChanged();
}

void ButtonBase::SetTextDelta(int32_t dx, int32_t dy) {
    textDeltaX = dx;
    textDeltaY = dy;
    MarkChanged();
}

void ButtonBase::SetFont(int32_t value) {
    font = value;
    MarkChanged();
}

void ButtonBase::SetFontFlags(int32_t value) {
    fontFlags = value;
    MarkChanged();
}

void ButtonBase::ResetButton() {
    ResetGeometry(0, 0, 115, 28);
    pressed = false;
    text = String();
    textDeltaX = 0;
    textDeltaY = 0;
    font = 0;
    fontFlags = 6;
    // Starting at PRESS_TICKS means a new button counts through no press it never had.
    ticksSincePress = PRESS_TICKS;
}

void ButtonBase::LoadCaptionParams(UIParams* params) {
    if (params == nullptr)
        return;
    font = ReadFont(*this, params, u"font", font);
    fontFlags = params->GetInt(u"fontFlags", fontFlags);
    textDeltaX = params->GetInt(u"textDeltaX", textDeltaX);
    textDeltaY = params->GetInt(u"textDeltaY", textDeltaY);
    text = params->GetString(u"text", text);
}

void ButtonBase::DrawFace(StyleElement* face) {
    Renderer* renderer = RendererOf(*this);
    if (renderer == nullptr)
        return;
    const std::optional<Graphics::Rect> visible = GetVisibleRect();
    if (ElementState* state = PressState(*this, face, ShowsPressed()))
        static_cast<void>(renderer->DrawAreas(AbsoluteX(), AbsoluteY(), Width(), Height(), state,
                                              visible ? &*visible : nullptr));
    // The caption is drawn even when no face state is found.
    DrawCaption(*this, text, textDeltaX, textDeltaY, fontFlags, font);
}

std::string ButtonBase::StateWords() const {
    std::string words;
    // Each word carries a leading space, as in " pressed disabled", so the result can be appended
    // to a description.
    if (ShowsPressed())
        words += " pressed";
    if (!IsEnabledInTree())
        words += " disabled";
    if (!IsVisible())
        words += " hidden";
    return words;
}

} // namespace UI
