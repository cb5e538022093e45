#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

class FixedButton;
class Thumb;

// A vertical scroll bar: a thumb dragged between the two arrow buttons. Every movement of the
// thumb (dragged, stepped by an arrow, repeated while an arrow is held) raises
// PositionChangedEvent; GetFraction tells where the thumb is, 0 at the top and 1 at the bottom.
class Scroller : public Window {
public:
    // What an arrow held down keeps doing each tick.
    enum Repeat : int32_t {
        REPEAT_UP = 0,
        REPEAT_DOWN = 1,
        REPEAT_NONE = 2
    };

    Scroller(Window* parent, WindowManager* manager, UIParams* params);
    Scroller(Window* parent, const String& elementName);

    void Draw() override;
    // Places the arrows at the ends and gives the thumb its range between them.
    void SetSize(int32_t w, int32_t h) override;
    // Raises PositionChangedEvent in place of MovedEvent.
    bool OnMoved(const WindowEventArgs& args) override;
    // Ticks the inner windows, then moves the thumb one pixel on while an arrow is held.
    bool OnTick(const EventArgs& args) override;
    // A held arrow scrolls on by itself.
    [[nodiscard]] bool Animating() const override { return repeat != REPEAT_NONE; }
    // The base keys, then the scroller's own; the inner windows follow the values read.
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "Scroller"; }
    // scroller 0.50 [hidden]
    [[nodiscard]] std::string Describe() const override;

    // Both arrows get that size; the layout follows.
    void SetButtonSize(int32_t w, int32_t h);
    // Where the thumb is within its range, 0 to 1 (0 when the range is empty).
    [[nodiscard]] float GetFraction() const;
    // Puts the thumb at the middle of the index-th of count equal parts of its range.
    void SetPositionForIndex(int32_t count, int32_t index);
    // The part of count equal parts the thumb is in, 0 to count - 1 (0 when count is 0).
    [[nodiscard]] int32_t IndexAtPosition(int32_t count) const;

    void StepUp();
    void StepDown();
    void StopRepeat() { repeat = REPEAT_NONE; }
    [[nodiscard]] int32_t RepeatState() const { return repeat; }

    [[nodiscard]] Thumb* GetThumb() const { return thumb; }
    [[nodiscard]] FixedButton* UpButton() const { return upButton; }
    [[nodiscard]] FixedButton* DownButton() const { return downButton; }

    Event ScrollUpEvent;
    Event ScrollDownEvent;
    Event PositionChangedEvent;

private:
    void CreateInnerWindows();
    void ApplyLayout();

    // Event handlers of the inner windows.
    bool ThumbMoved(const EventArgs& args);
    bool ForwardKeyDown(const EventArgs& args);
    bool ForwardKeyUp(const EventArgs& args);
    bool UpPressed(const EventArgs& args);
    bool DownPressed(const EventArgs& args);
    bool ArrowReleased(const EventArgs& args);

    Thumb* thumb = nullptr;
    FixedButton* upButton = nullptr;
    FixedButton* downButton = nullptr;
    int32_t thumbDeltaYU = 14;
    int32_t thumbDeltaYD = 14;
    int32_t buttonDeltaYU = 3;
    int32_t buttonDeltaYD = 3;
    int32_t thumbWidth = 13;
    int32_t thumbHeight = 10;
    int32_t buttonWidth = 15;
    int32_t buttonHeight = 10;
    int32_t repeat = REPEAT_NONE;
};

} // namespace UI
