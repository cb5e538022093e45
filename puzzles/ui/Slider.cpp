/*
 * A slider holding a value from 0 to MAX_VALUE, drawn from its own element's state, with a
 * SimpleWindow child as the progress part whose rectangle PlaceProgress sizes in proportion to the
 * value. Mouse down captures the stylus through the window manager and maps the point to a value
 * with SetFromPoint; each move while dragging does the same, and mouse up releases the capture.
 * Every change of value goes through SetValue, which clamps it, re-places the progress part, marks
 * the window changed and raises ValueChangedEvent only on a real change. Insets, direction and
 * step size come from LoadParams and take effect through PlaceProgress.
 */
#include "puzzles/ui/Slider.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/SimpleWindow.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>

namespace UI {

Slider::Slider(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    Slider::CreateDefaultLook();
    progress = new SimpleWindow(this, String(u"progressTopElement"));
    progress->SetGhost(true);
    Slider::LoadParams(params);
}

Slider::Slider(Window* parent, const String& elementName) : Window(parent, elementName) {
    Slider::CreateDefaultLook();
    progress = new SimpleWindow(this, String(u"progressTopElement"));
    progress->SetGhost(true);
    // This constructor reads no parameters, so the progress part is placed for value 0 with the
    // default insets.
    PlaceProgress();
}

void Slider::Draw() {
    Renderer* renderer = RendererOf(*this);
    if (renderer != nullptr) {
        const std::optional<Graphics::Rect> visible = GetVisibleRect();
        // Without a state only the children are drawn.
        if (ElementState* state = PressState(*this, Element(), false))
            static_cast<void>(renderer->DrawAreas(AbsoluteX(), AbsoluteY(), Width(), Height(),
                                                  state, visible ? &*visible : nullptr));
    }
    Window::Draw();
}

void Slider::PlaceProgress() {
    if (progress == nullptr)
        return;
    // The track is inset by deltaX and deltaY on each side; a negative size clamps to 0, so the
    // progress part never gets a negative size.
    const int64_t trackW = std::max<int64_t>(int64_t{Width()} - 2 * int64_t{deltaX}, 0);
    const int64_t trackH = std::max<int64_t>(int64_t{Height()} - 2 * int64_t{deltaY}, 0);
    if (direction == 0) {
        // Example: width 100 and deltaX 2 give a 96-pixel track, and value 40 fills 96 * 40 / 100
        // = 38 pixels.
        progress->SetRect(deltaX, deltaY, Narrow(trackW * value / MAX_VALUE), Narrow(trackH));
    } else {
        // Vertical fills up from the bottom: height 20, deltaY 2 and value 50 give track 16,
        // filled 8 and top 2 + 16 - 8 = 10.
        const int64_t filled = trackH * value / MAX_VALUE;
        progress->SetRect(deltaX, Narrow(int64_t{deltaY} + trackH - filled), Narrow(trackW),
                          Narrow(filled));
    }
}

void Slider::SetFromPoint(int32_t x, int32_t y) {
    const int64_t trackW = int64_t{Width()} - 2 * int64_t{deltaX};
    const int64_t trackH = int64_t{Height()} - 2 * int64_t{deltaY};
    int64_t fraction = 0;
    if (direction == 0 && trackW > 0)
        fraction = (int64_t{x} - deltaX) * MAX_VALUE / trackW;
    else if (direction != 0 && trackH > 0)
        fraction = (int64_t{deltaY} + trackH - y) * MAX_VALUE / trackH;
    // Points outside the track clamp to 0 or MAX_VALUE; a track of size 0 leaves the fraction at
    // 0.
    SetValue(Narrow(std::clamp<int64_t>(fraction, 0, MAX_VALUE)));
}

bool Slider::OnMouseDown(const MouseEventArgs& args) {
    if (IsEnabledInTree()) {
        dragging = true;
        // The slider becomes the captured window, so the drag goes on through OnMouseMove until
        // the release.
        if (Manager() != nullptr)
            Manager()->SetCapturedWindow(this);
        SetFromPoint(args.x, args.y);
    }
    return Window::OnMouseDown(args);
}

bool Slider::OnMouseMove(const MouseEventArgs& args) {
    if (dragging && IsEnabledInTree())
        SetFromPoint(args.x, args.y);
    return Window::OnMouseMove(args);
}

bool Slider::OnMouseUp(const MouseEventArgs& args) {
    // Dragging is cleared even while disabled, and the capture is released only when this slider
    // holds it, so another window's capture is left alone.
    dragging = false;
    if (Manager() != nullptr && Manager()->CapturedWindow() == this)
        Manager()->SetCapturedWindow(nullptr);
    return Window::OnMouseUp(args);
}

bool Slider::OnKeyDown(const KeyboardEventArgs& args) {
    if (IsEnabledInTree()) {
        // The step is clamped to 0..MAX_VALUE, so a negative step cannot move the value the wrong
        // way.
        const int64_t step = std::clamp<int64_t>(stepSize, 0, MAX_VALUE);
        if (args.key == KEY_RIGHT || args.key == KEY_UP)
            SetValue(Narrow(std::min<int64_t>(value + step, MAX_VALUE)));
        else if (args.key == KEY_LEFT || args.key == KEY_DOWN)
            SetValue(Narrow(std::max<int64_t>(value - step, 0)));
    }
    return Window::OnKeyDown(args);
}

void Slider::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    PlaceProgress();
}

void Slider::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        deltaX = params->GetInt(u"sliderDeltaX", deltaX);
        deltaY = params->GetInt(u"sliderDeltaY", deltaY);
        direction = params->GetInt(u"sliderDirection", direction);
        stepSize = params->GetInt(u"sliderStepSize", stepSize);
        progress->SetElement(
            ReadElement(*this, params, u"sliderProgressElement", progress->Element()));
    }
    PlaceProgress();
}

void Slider::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 20);
}

void Slider::SetValue(int32_t newValue) {
    // A value that is unchanged after clamping returns early: no redraw mark and no event.
    newValue = std::clamp(newValue, 0, MAX_VALUE);
    if (newValue == value)
        return;
    value = newValue;
    PlaceProgress();
    MarkChanged();
    ValueChangedEvent.Fire(WindowEventArgs(this));
}

std::string Slider::Describe() const {
    return "slider " + std::to_string(value) + (IsEnabledInTree() ? "" : " disabled") +
           (IsVisible() ? "" : " hidden");
}

} // namespace UI
