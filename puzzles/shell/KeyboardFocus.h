#pragma once

#include "engine/graphics/Rect.h"

#include <cstdint>
#include <vector>

namespace UI {
class Renderer;
class Window;
class WindowManager;
} // namespace UI

// Playing without a mouse: Tab and Shift+Tab move a ring over the buttons of the screen on
// display, Enter or Space presses the one in the ring as a tap would. The ring shows only while
// the keyboard is in use; a stylus press hides it.
class KeyboardFocus {
public:
    // The buttons the ring visits, in layout order: push and check buttons that are shown and
    // enabled. With a modal layer up only its buttons count, since nothing else takes input.
    [[nodiscard]] static std::vector<UI::Window*> Buttons(const UI::WindowManager& manager);

    // Moves the ring forward (or back) to the next button, wrapping at either end.
    void Move(const UI::WindowManager& manager, bool backward);
    // Presses and releases the button in the ring; false when there is none.
    bool Press(UI::WindowManager& manager);
    // The button in the ring, or null when the ring is hidden or its button is gone from view.
    [[nodiscard]] UI::Window* Current(const UI::WindowManager& manager) const;
    // Hides the ring (after a stylus press, or when the screen changes).
    void Hide() { current = nullptr; }
    // Draws the ring around its button.
    void Draw(const UI::WindowManager& manager, UI::Renderer& renderer) const;
    // Where Draw draws now: two pixels round the button in the ring; empty when hidden.
    [[nodiscard]] Graphics::Rect RingRect(const UI::WindowManager& manager) const;

    // The shift key, held or not.
    void SetShift(bool held) { shift = held; }
    [[nodiscard]] bool Shift() const { return shift; }

private:
    // Compared only, never followed, until it is found among the buttons on display again.
    UI::Window* current = nullptr;
    bool shift = false;
};
