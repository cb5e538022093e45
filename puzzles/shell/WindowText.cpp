/*
 * Reads and writes a window's visible text without knowing its concrete class, by trying
 * dynamic_cast to each text-bearing control in turn. A label is tried before a button. A window
 * matching no type gets no value, or false from SetWindowText.
 */
#include "puzzles/shell/WindowText.h"

#include "puzzles/ui/ButtonBase.h"
#include "puzzles/ui/CheckButton.h"
#include "puzzles/ui/Label.h"

std::optional<String> WindowText(const UI::Window& window) {
    if (const auto* label = dynamic_cast<const UI::Label*>(&window))
        return label->Text();
    if (const auto* button = dynamic_cast<const UI::ButtonBase*>(&window))
        return button->Text();
    return std::nullopt;
}

std::optional<bool> WindowChecked(const UI::Window& window) {
    if (const auto* check = dynamic_cast<const UI::CheckButton*>(&window))
        return check->IsChecked();
    return std::nullopt;
}

bool SetWindowText(UI::Window& window, const String& text) {
    if (auto* label = dynamic_cast<UI::Label*>(&window)) {
        label->SetText(text);
        return true;
    }
    if (auto* button = dynamic_cast<UI::ButtonBase*>(&window)) {
        button->SetText(text);
        return true;
    }
    return false;
}
