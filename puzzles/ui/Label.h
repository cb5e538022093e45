#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

namespace UI {

// Text placed in the window as fontFlags say (top-left by default). A text with line breaks is
// drawn one line per break: the help pages are such labels, scrolled inside a clip window.
class Label : public Window {
public:
    Label(Window* parent, WindowManager* manager, UIParams* params);
    Label(Window* parent, const String& elementName);

    void Draw() override;
    // "font", "fontFlags", "text", then the base keys.
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "Label"; }
    // label "text" [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] const String& Text() const { return text; }
    void SetText(const String& value);
    [[nodiscard]] int32_t Font() const { return font; }
    void SetFont(int32_t value);
    [[nodiscard]] int32_t FontFlags() const { return fontFlags; }
    void SetFontFlags(int32_t value);

private:
    String text;
    int32_t font = 0;
    int32_t fontFlags = 0;
};

class LLabel : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
