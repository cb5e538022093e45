#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

class FixedButton;

// Two arrow buttons stepping a value up and down within its range; holding an arrow repeats the
// step every tick. Each change raises ValueChangedEvent.
class Spin : public Window {
public:
    enum Repeat : int32_t {
        REPEAT_UP = 0,
        REPEAT_DOWN = 1,
        REPEAT_NONE = 2
    };

    Spin(Window* parent, WindowManager* manager, UIParams* params);
    Spin(Window* parent, const String& elementName);

    void Draw() override;
    void SetSize(int32_t w, int32_t h) override;
    bool OnTick(const EventArgs& args) override;
    // A held arrow counts on by itself.
    [[nodiscard]] bool Animating() const override { return repeat != REPEAT_NONE; }
    // The base keys only; a SpinEdit asks the button keys through LoadSpinParams.
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    // "spinButtonDeltaY", "spinButtonWidth", "spinButtonHeight", "spinButtonUpElement",
    // "spinButtonDownElement".
    void LoadSpinParams(UIParams* params);
    [[nodiscard]] const char* ClassName() const override { return "Spin"; }
    // spin 5 [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] int32_t Value() const { return value; }
    // Kept within the range; raises ValueChangedEvent when it changes.
    void SetValue(int32_t newValue);
    void SetRange(int32_t low, int32_t high);
    [[nodiscard]] int32_t Minimum() const { return minimum; }
    [[nodiscard]] int32_t Maximum() const { return maximum; }
    [[nodiscard]] FixedButton* UpButton() const { return upButton; }
    [[nodiscard]] FixedButton* DownButton() const { return downButton; }

    Event ValueChangedEvent;

private:
    void CreateInnerWindows();
    bool UpPressed(const EventArgs& args);
    bool DownPressed(const EventArgs& args);
    bool Released(const EventArgs& args);

    FixedButton* upButton = nullptr;
    FixedButton* downButton = nullptr;
    int32_t buttonDeltaY = 1;
    int32_t buttonWidth = 15;
    int32_t buttonHeight = 10;
    int32_t repeat = REPEAT_NONE;
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 100;
};

} // namespace UI
