#pragma once

#include "puzzles/ui/Window.h"

#include <vector>

namespace UI {

class Scroller;
class SimpleWindow;

// A read-only block of text over a list base, wrapped at spaces to the width inside its
// margins, broken at every line break, and scrolled by a scroller when it is taller than the
// box.
class TextBox : public Window {
public:
    TextBox(Window* parent, WindowManager* manager, UIParams* params);
    TextBox(Window* parent, const String& elementName);

    void Draw() override;
    void SetSize(int32_t w, int32_t h) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "TextBox"; }
    // textbox lines=N first=F "text" [hidden]
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] const String& Text() const { return text; }
    void SetText(const String& value);
    // The text cut into the lines shown (needs the renderer's font to measure).
    [[nodiscard]] const std::vector<String>& Lines();
    [[nodiscard]] int32_t FirstLine() const { return firstLine; }
    [[nodiscard]] Scroller* GetScroller() const { return scroller; }

private:
    void CreateInnerWindows();
    void Wrap();
    [[nodiscard]] int32_t LineHeight() const;
    [[nodiscard]] int32_t VisibleLines() const;
    bool ScrollerMoved(const EventArgs& args);

    Scroller* scroller = nullptr;
    SimpleWindow* listBase = nullptr;
    String text;
    std::vector<String> lines;
    // The text width the lines were cut for; -1 when they must be cut again.
    int32_t wrappedFor = -1;
    int32_t font = 0;
    int32_t elementDeltaY = 3;
    int32_t border = 1;
    int32_t scrollerWidth = 21;
    int32_t leftMargin = 2;
    int32_t rightMargin = 2;
    int32_t topMargin = 2;
    int32_t bottomMargin = 2;
    int32_t firstLine = 0;
};

} // namespace UI
