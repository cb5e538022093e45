#include "puzzles/ui/ScreenWindows.h"

#include "puzzles/ui/Label.h"

namespace UI {

void ShowWindow(Window* window, bool shown) {
    if (window == nullptr)
        return;
    window->SetVisible(shown);
    if (shown)
        window->BringToFront();
}

bool SetLabelText(Window* window, const String& text) {
    auto* label = dynamic_cast<Label*>(window);
    if (label == nullptr)
        return false;
    label->SetText(text);
    return true;
}

} // namespace UI
