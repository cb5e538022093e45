/*
 * Builds a vertical scroll bar from three inner windows, a thumb and two arrow buttons, whose
 * events are routed back into the scroller. SetSize places the arrows and gives the thumb its
 * vertical range; ApplyLayout pushes the stored sizes into the inner windows and ends in SetSize
 * through SetButtonSize. An arrow press steps the thumb and sets the repeat state, which OnTick
 * keeps applying one pixel per tick until a release, or the stylus leaving the arrow, clears it.
 * Every movement ends in OnMoved, which raises PositionChangedEvent only while the scroller is
 * enabled. GetFraction, SetPositionForIndex and IndexAtPosition map between the thumb's y and a
 * fraction or a list index.
 */
#include "puzzles/ui/Scroller.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Thumb.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowLook.h"

#include <algorithm>
#include <cstdio>

namespace UI {

namespace {

// Steps of the arrows: the press moves the thumb this far, each tick held one pixel more.
constexpr int32_t STEP_PIXELS = 2;
constexpr int32_t REPEAT_PIXELS = 1;

} // namespace

Scroller::Scroller(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    // Defaults come first because CreateInnerWindows sizes the thumb from thumbWidth and
    // thumbHeight, and LoadParams comes last because it sets elements on the inner windows it
    // dereferences.
    Scroller::CreateDefaultLook();
    CreateInnerWindows();
    Scroller::LoadParams(params);
}

Scroller::Scroller(Window* parent, const String& elementName) : Window(parent, elementName) {
    Scroller::CreateDefaultLook();
    CreateInnerWindows();
    // This constructor reads no parameters, so ApplyLayout places the inner windows from the
    // defaults.
    ApplyLayout();
}

void Scroller::CreateInnerWindows() {
    thumb = new Thumb(this, String(u"thumb"));
    thumb->SetRect(3, 15, thumbWidth, thumbHeight);
    upButton = new FixedButton(this, String(u"ScrollArrowUp"));
    downButton = new FixedButton(this, String(u"ScrollArrowDown"));
    thumb->MovedEvent.Subscribe(Bind(&Scroller::ThumbMoved, this));
    // Keys that reach the thumb or an arrow are handed to the scroller's own OnKeyDown and
    // OnKeyUp.
    thumb->KeyDownEvent.Subscribe(Bind(&Scroller::ForwardKeyDown, this));
    thumb->KeyUpEvent.Subscribe(Bind(&Scroller::ForwardKeyUp, this));
    upButton->MouseDownEvent.Subscribe(Bind(&Scroller::UpPressed, this));
    upButton->MouseUpEvent.Subscribe(Bind(&Scroller::ArrowReleased, this));
    // Leaving an arrow counts as a release, so the repeat stops when the stylus slides off a held
    // arrow.
    upButton->MouseLeaveEvent.Subscribe(Bind(&Scroller::ArrowReleased, this));
    upButton->KeyDownEvent.Subscribe(Bind(&Scroller::ForwardKeyDown, this));
    upButton->KeyUpEvent.Subscribe(Bind(&Scroller::ForwardKeyUp, this));
    downButton->MouseDownEvent.Subscribe(Bind(&Scroller::DownPressed, this));
    downButton->MouseUpEvent.Subscribe(Bind(&Scroller::ArrowReleased, this));
    downButton->MouseLeaveEvent.Subscribe(Bind(&Scroller::ArrowReleased, this));
    downButton->KeyDownEvent.Subscribe(Bind(&Scroller::ForwardKeyDown, this));
    downButton->KeyUpEvent.Subscribe(Bind(&Scroller::ForwardKeyUp, this));
}

void Scroller::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

void Scroller::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    // SetSize can run before CreateInnerWindows has made the thumb and arrows; the layout is
    // skipped until they exist.
    if (thumb == nullptr)
        return;
    // Centred by the button width, whatever the thumb's own width.
    // Layout values may sit at the ends of the range: the sums are taken in 64 bits.
    const int32_t column = Narrow((int64_t{w} - buttonWidth) / 2);
    upButton->MoveTo(column, buttonDeltaYU);
    // With the defaults (21 by 100, arrows 15 by 10, gaps of 3) the column is (21 - 15) / 2 = 3,
    // the up arrow sits at y 3 and the down arrow at 100 - 10 - 3 = 87.
    downButton->MoveTo(column, Narrow(int64_t{h} - buttonHeight - buttonDeltaYD));
    thumb->MoveTo(column, thumbDeltaYU);
    // The range is set wide open first, so that setting one bound never drags the thumb
    // against the other's old value.
    thumb->SetMinY(-65535);
    thumb->SetMaxY(65535);
    thumb->SetMinY(thumbDeltaYU);
    // With the defaults the thumb's top ranges from 14 to 100 - 10 - 14 = 76.
    thumb->SetMaxY(Narrow(int64_t{h} - thumbHeight - thumbDeltaYD));
}

void Scroller::SetButtonSize(int32_t w, int32_t h) {
    buttonWidth = w;
    buttonHeight = h;
    upButton->SetSize(w, h);
    downButton->SetSize(w, h);
    // Re-runs the layout at the current size so the arrow positions and the thumb range follow the
    // new button size.
    SetSize(Width(), Height());
}

void Scroller::ApplyLayout() {
    thumb->SetSize(thumbWidth, thumbHeight);
    SetButtonSize(buttonWidth, buttonHeight);
}

bool Scroller::OnMoved(const WindowEventArgs& args) {
    // While disabled, a movement raises nothing and reports false, even though the thumb has
    // already moved.
    return IsEnabledInTree() && PositionChangedEvent.Fire(args);
}

bool Scroller::OnTick(const EventArgs& args) {
    // A disabled scroller ticks neither its inner windows nor the repeat, but repeat keeps its
    // value, so Animating still reports true.
    if (!IsEnabledInTree())
        return false;
    Window::OnTick(args);
    if (repeat == REPEAT_UP) {
        // Each repeat tick raises ScrollUpEvent first, then PositionChangedEvent through OnMoved.
        thumb->MoveBy(0, -REPEAT_PIXELS);
        ScrollUpEvent.Fire(WindowEventArgs(this));
        OnMoved(WindowEventArgs(this));
    } else if (repeat == REPEAT_DOWN) {
        thumb->MoveBy(0, REPEAT_PIXELS);
        ScrollDownEvent.Fire(WindowEventArgs(this));
        OnMoved(WindowEventArgs(this));
    }
    return true;
}

void Scroller::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        // Each key falls back to the field's current value, so a key missing from the layout keeps
        // the default.
        thumbDeltaYU = params->GetInt(u"scrollerThumbDeltaYU", thumbDeltaYU);
        thumbDeltaYD = params->GetInt(u"scrollerThumbDeltaYD", thumbDeltaYD);
        buttonDeltaYU = params->GetInt(u"scrollerButtonDeltaYU", buttonDeltaYU);
        buttonDeltaYD = params->GetInt(u"scrollerButtonDeltaYD", buttonDeltaYD);
        buttonHeight = params->GetInt(u"scrollerButtonHeight", buttonHeight);
        buttonWidth = params->GetInt(u"scrollerButtonWidth", buttonWidth);
        thumbWidth = params->GetInt(u"thumbWidth", thumbWidth);
        thumbHeight = params->GetInt(u"thumbHeight", thumbHeight);
        thumb->SetElement(ReadElement(*this, params, u"scrollerThumbElement", thumb->Element()));
        upButton->SetElement(
            ReadElement(*this, params, u"scrollerButtonUpElement", upButton->Element()));
        downButton->SetElement(
            ReadElement(*this, params, u"scrollerButtonDownElement", downButton->Element()));
    }
    // Runs with or without parameters, so the inner windows always follow the values now held.
    if (thumb != nullptr)
        ApplyLayout();
}

void Scroller::CreateDefaultLook() {
    ResetGeometry(0, 0, 21, 100);
    thumbDeltaYU = 14;
    thumbDeltaYD = 14;
    buttonDeltaYU = 3;
    buttonDeltaYD = 3;
    thumbWidth = 13;
    thumbHeight = 10;
    buttonWidth = 15;
    buttonHeight = 10;
    repeat = REPEAT_NONE;
    SetLook(std::make_unique<WindowLook>());
}

float Scroller::GetFraction() const {
    // The range is taken in 64 bits so bounds at the ends of the int32 range cannot overflow.
    const int64_t range = int64_t{thumb->MaxY()} - thumb->MinY();
    // A scroller too short for its thumb has no range: it stays at the top.
    if (range <= 0)
        return 0.0f;
    // Example: range 14 to 76 with the thumb at y 45 gives (45 - 14) / 62 = 0.5.
    return static_cast<float>(int64_t{thumb->Y()} - thumb->MinY()) / static_cast<float>(range);
}

void Scroller::SetPositionForIndex(int32_t count, int32_t index) {
    if (count <= 0)
        return;
    // Example: range 62 with count 4 gives part 15.5; index 1 puts y at 1.5 * 15.5 + 14 = 37.25,
    // stored as 37.
    const float part =
        static_cast<float>(int64_t{thumb->MaxY()} - thumb->MinY()) / static_cast<float>(count);
    const double y = (index + 0.5) * static_cast<double>(part) + thumb->MinY();
    // The double is clamped to the int32 range before the cast, since casting an out-of-range
    // double to int32_t is undefined.
    const double clamped = std::clamp(y, -2147483648.0, 2147483647.0);
    thumb->SetPosition(thumb->X(), static_cast<int32_t>(clamped));
    // PositionChangedEvent is raised even when the thumb lands where it already was.
    OnMoved(WindowEventArgs(this));
}

int32_t Scroller::IndexAtPosition(int32_t count) const {
    if (count <= 0)
        return 0;
    const float part =
        static_cast<float>(int64_t{thumb->MaxY()} - thumb->MinY()) / static_cast<float>(count);
    // The negated comparison also catches a NaN part, as well as zero or negative ranges.
    if (!(part > 0.0f))
        return 0;
    // Example: y 37 with part 15.5 gives (37 - 14) / 15.5 = 1.48, so index 1, which matches the
    // index SetPositionForIndex placed.
    const float index = static_cast<float>(int64_t{thumb->Y()} - thumb->MinY()) / part;
    if (!(index >= 0.0f))
        return 0;
    // The thumb at its maximum gives exactly count, so the last part is clamped to count - 1.
    if (index >= static_cast<float>(count - 1))
        return count - 1;
    return static_cast<int32_t>(index);
}

void Scroller::StepUp() {
    thumb->MoveBy(0, -STEP_PIXELS);
    ScrollUpEvent.Fire(WindowEventArgs(this));
    OnMoved(WindowEventArgs(this));
    // The repeat is set after the first step, so held ticks continue from there one pixel at a
    // time.
    repeat = REPEAT_UP;
}

void Scroller::StepDown() {
    thumb->MoveBy(0, STEP_PIXELS);
    ScrollDownEvent.Fire(WindowEventArgs(this));
    OnMoved(WindowEventArgs(this));
    repeat = REPEAT_DOWN;
}

bool Scroller::ThumbMoved(const EventArgs&) {
    return OnMoved(WindowEventArgs(this));
}

bool Scroller::ForwardKeyDown(const EventArgs& args) {
    // Arguments that are not keyboard arguments are not handled and report false.
    const auto* keys = dynamic_cast<const KeyboardEventArgs*>(&args);
    return keys != nullptr && OnKeyDown(*keys);
}

bool Scroller::ForwardKeyUp(const EventArgs& args) {
    const auto* keys = dynamic_cast<const KeyboardEventArgs*>(&args);
    return keys != nullptr && OnKeyUp(*keys);
}

bool Scroller::UpPressed(const EventArgs&) {
    StepUp();
    return true;
}

bool Scroller::DownPressed(const EventArgs&) {
    StepDown();
    return true;
}

bool Scroller::ArrowReleased(const EventArgs&) {
    StopRepeat();
    return true;
}

std::string Scroller::Describe() const {
    char fraction[16];
    // A fraction between 0 and 1 prints as four characters, well within the buffer.
    std::snprintf(fraction, sizeof fraction, "%.2f", static_cast<double>(GetFraction()));
    return std::string("scroller ") + fraction + (IsVisible() ? "" : " hidden");
}

} // namespace UI
