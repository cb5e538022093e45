#pragma once

#include "engine/core/String.h"

#include <optional>

namespace UI {
class Window;
}

// What a control shows, as a person reads it: a label's text or a button's caption; nothing for
// windows that show no text.
[[nodiscard]] std::optional<String> WindowText(const UI::Window& window);
// Whether a check button is checked; nothing for any other window.
[[nodiscard]] std::optional<bool> WindowChecked(const UI::Window& window);
// Sets a label's text or a button's caption; false for a window that shows no text.
bool SetWindowText(UI::Window& window, const String& text);
