#pragma once

#include "puzzles/ui/ButtonBase.h"

class StyleElement;

namespace UI {

// A button that toggles checkState on each click and then raises CheckChangedEvent with the
// click's MouseEventArgs. Checked, it draws its check element (by default the style's
// "checkButtonElement") instead of its own.
class CheckButton : public ButtonBase {
public:
    CheckButton(Window* parent, WindowManager* manager, UIParams* params);
    CheckButton(Window* parent, const String& elementName);

    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    // Raises CheckChangedEvent when enabled in tree.
    virtual bool OnCheckChanged(int32_t a, int32_t b);

    [[nodiscard]] const char* ClassName() const override { return "CheckButton"; }
    // check "caption" checked|unchecked [pressed] [disabled] [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] bool IsChecked() const { return checkState; }
    // Sets the state without raising CheckChangedEvent (screens restoring saved options).
    void SetChecked(bool value);
    [[nodiscard]] StyleElement* CheckElement() const { return checkElement; }

    Event CheckChangedEvent;

protected:
    void OnClicked(const MouseEventArgs& args) override;

private:
    bool checkState = false;
    StyleElement* checkElement = nullptr;
};

// As LFixedButton, with the check element in place of the button's own while checked.
class LCheckButton : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
