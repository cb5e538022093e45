#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

class SimpleWindow;

// A value from 0 to 100 shown as a progress part over the track (the slider's own element):
// across from the left (direction 0) or up from the bottom (any other direction). Pressing or
// dragging sets the value under the stylus; the arrow keys step it by the step size.
class Slider : public Window {
public:
    static constexpr int32_t MAX_VALUE = 100;
    // Key codes that step the value.
    static constexpr int32_t KEY_LEFT = 37;
    static constexpr int32_t KEY_UP = 38;
    static constexpr int32_t KEY_RIGHT = 39;
    static constexpr int32_t KEY_DOWN = 40;

    Slider(Window* parent, WindowManager* manager, UIParams* params);
    Slider(Window* parent, const String& elementName);

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    bool OnMouseMove(const MouseEventArgs& args) override;
    bool OnMouseUp(const MouseEventArgs& args) override;
    bool OnKeyDown(const KeyboardEventArgs& args) override;
    void SetSize(int32_t w, int32_t h) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "Slider"; }
    // slider 40 [disabled] [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] int32_t Value() const { return value; }
    // Kept within 0..MAX_VALUE; raises ValueChangedEvent when it changes.
    void SetValue(int32_t newValue);
    [[nodiscard]] SimpleWindow* Progress() const { return progress; }

    Event ValueChangedEvent;

private:
    void PlaceProgress();
    void SetFromPoint(int32_t x, int32_t y);

    SimpleWindow* progress = nullptr;
    int32_t deltaX = 0;
    int32_t deltaY = 0;
    int32_t direction = 0;
    int32_t stepSize = 10;
    int32_t value = 0;
    bool dragging = false;
};

} // namespace UI
