#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

class StyleElement;

namespace UI {

// The press cycle and caption shared by FixedButton and CheckButton. A press on a button of the
// current screen captures the stylus and shows it pressed; dragging off and on again clears and
// sets pressed; a release over the button raises MouseUpEvent, the click. A quick tap still shows
// pressed for two frames (ticksSincePress). This class reads no parameters: each button reads
// its own keys in its own order.
class ButtonBase : public Window {
public:
    // How many ticks a press stays visible at least.
    static constexpr int32_t PRESS_TICKS = 2;

    ~ButtonBase() override;

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    bool OnMouseUp(const MouseEventArgs& args) override;
    bool OnMouseEnter(const MouseEventArgs& args) override;
    bool OnMouseLeave(const MouseEventArgs& args) override;
    // Counts the frames since the last press; children are not ticked.
    bool OnTick(const EventArgs& args) override;
    // The end of a press shows a few frames later.
    [[nodiscard]] bool Animating() const override { return ticksSincePress < PRESS_TICKS; }

    [[nodiscard]] bool IsPressed() const { return pressed; }
    [[nodiscard]] int32_t TicksSincePress() const { return ticksSincePress; }
    // Drawn pressed: held, or pressed less than PRESS_TICKS frames ago.
    [[nodiscard]] bool ShowsPressed() const { return pressed || ticksSincePress < PRESS_TICKS; }

    [[nodiscard]] const String& Text() const { return text; }
    void SetText(const String& value);
    [[nodiscard]] int32_t TextDeltaX() const { return textDeltaX; }
    [[nodiscard]] int32_t TextDeltaY() const { return textDeltaY; }
    void SetTextDelta(int32_t dx, int32_t dy);
    [[nodiscard]] int32_t Font() const { return font; }
    void SetFont(int32_t value);
    [[nodiscard]] int32_t FontFlags() const { return fontFlags; }
    void SetFontFlags(int32_t value);

    // Draws face (an element) in the button's state over the button, then the caption; the
    // looks of both buttons use it.
    void DrawFace(StyleElement* face);

protected:
    ButtonBase(Window* parent, WindowManager* manager, UIParams* params)
        : Window(parent, manager, params) {}
    ButtonBase(Window* parent, const String& elementName) : Window(parent, elementName) {}

    // Called after a release over the button raised the click.
    virtual void OnClicked(const MouseEventArgs& args);
    // Puts geometry 115 x 28 at (0, 0) and the caption fields back to their defaults.
    void ResetButton();
    // The caption keys in their order: "font", "fontFlags", "textDeltaX", "textDeltaY", "text".
    void LoadCaptionParams(UIParams* params);
    // " pressed" / " disabled" as they apply, for Describe.
    [[nodiscard]] std::string StateWords() const;

    bool pressed = false;
    String text;
    int32_t textDeltaX = 0;
    int32_t textDeltaY = 0;
    int32_t font = 0;
    int32_t fontFlags = 6;
    int32_t ticksSincePress = PRESS_TICKS;

private:
    // Cleared by the destructor while a click handler runs, since a handler may close the screen
    // and delete the button that raised it.
    bool* alive = nullptr;
};

} // namespace UI
