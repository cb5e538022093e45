#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

class Edit;
class Spin;

// A number field: an Edit showing the value and a Spin beside it that steps it.
class SpinEdit : public Window {
public:
    SpinEdit(Window* parent, WindowManager* manager, UIParams* params);
    SpinEdit(Window* parent, const String& elementName);

    void SetSize(int32_t w, int32_t h) override;
    // The base keys, the spin's, the edit's, then "spineditDeltaX", "spineditEditElement",
    // "spineditSpinElement" and "spinWidth".
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "SpinEdit"; }
    // spinedit 5 [hidden]
    [[nodiscard]] std::string Describe() const override;

    // The number typed or stepped (the spin's value, updated from the text when it is a number).
    [[nodiscard]] int32_t Value() const;
    void SetValue(int32_t value);
    [[nodiscard]] Spin* GetSpin() const { return spin; }
    [[nodiscard]] Edit* GetEdit() const { return edit; }

private:
    void CreateInnerWindows();
    bool SpinChanged(const EventArgs& args);
    bool EditTyped(const EventArgs& args);

    Spin* spin = nullptr;
    Edit* edit = nullptr;
    int32_t deltaX = 1;
    int32_t spinWidth = 21;
};

} // namespace UI
