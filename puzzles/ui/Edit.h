#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

namespace UI {

// A one-line text field typed into with the platform's key codes: letters (lower case), digits,
// space, minus and full stop; backspace removes the last character. The caret blinks (shown 4
// ticks of every 11) while the field has the focus.
class Edit : public Window {
public:
    // Key codes the field understands.
    static constexpr int32_t KEY_BACKSPACE = 8;
    static constexpr int32_t KEY_SPACE = 32;
    static constexpr int32_t KEY_MINUS = 189;
    static constexpr int32_t KEY_PERIOD = 190;

    // Built from a layout: the base keys, then the field's own (LoadEditParams).
    Edit(Window* parent, WindowManager* manager, UIParams* params);
    Edit(Window* parent, const String& elementName);

    void Draw() override;
    bool OnTick(const EventArgs& args) override;
    // The caret blinks while the field has the focus and takes typing.
    [[nodiscard]] bool Animating() const override { return !readOnly && HasFocus(); }
    // Edits the text unless read-only, then raises KeyDownEvent (read-only too).
    bool OnKeyDown(const KeyboardEventArgs& args) override;
    // The base keys only.
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    // "font", "fontFlags", "border", "editTextDeltaX", "editTextDeltaY", "text".
    virtual void LoadEditParams(UIParams* params);

    [[nodiscard]] const char* ClassName() const override { return "Edit"; }
    // edit "text" [read-only] [password] [disabled] [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] const String& Text() const { return text; }
    void SetText(const String& value);
    [[nodiscard]] int32_t Font() const { return font; }
    [[nodiscard]] int32_t FontFlags() const { return fontFlags; }
    [[nodiscard]] int32_t Border() const { return border; }
    [[nodiscard]] int32_t TextDeltaX() const { return editTextDeltaX; }
    [[nodiscard]] int32_t TextDeltaY() const { return editTextDeltaY; }
    [[nodiscard]] bool CaretVisible() const { return caretVisible; }
    [[nodiscard]] bool IsPasswordMode() const { return passwordMode; }
    void SetPasswordMode(bool value);
    [[nodiscard]] bool IsReadOnly() const { return readOnly; }
    void SetReadOnly(bool value);
    // Whether the keyboard focus is on this field (or on the ancestor it hands the focus to).
    [[nodiscard]] bool HasFocus() const;
    // What the field shows: the text, or one asterisk per character in password mode.
    [[nodiscard]] String ShownText() const;

private:
    String text;
    int32_t font = 0;
    int32_t fontFlags = 0;
    int32_t border = 2;
    int32_t editTextDeltaX = 0;
    int32_t editTextDeltaY = 0;
    bool caretVisible = false;
    bool passwordMode = false;
    bool readOnly = false;
    int32_t blink = 0;
};

class LEdit : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
