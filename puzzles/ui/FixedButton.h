#pragma once

#include "puzzles/ui/ButtonBase.h"

namespace UI {

// The push button every screen uses: 115 x 28 by default, caption centred both ways. Screens
// react to its MouseUpEvent only (the click).
class FixedButton : public ButtonBase {
public:
    // Built from a layout: "element", the base keys, then the caption keys and the base keys
    // again over the button's defaults.
    FixedButton(Window* parent, WindowManager* manager, UIParams* params);
    // Built in code (the inner buttons of scrollers and spins) with an element name.
    FixedButton(Window* parent, const String& elementName);

    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "FixedButton"; }
    // button "caption" [pressed] [disabled] [hidden]
    [[nodiscard]] std::string Describe() const override;
};

// Draws the element in the button's state (pressed while held or just tapped, disabled when
// not enabled in tree), then the caption.
class LFixedButton : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
