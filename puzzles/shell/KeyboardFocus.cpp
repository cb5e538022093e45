/*
 * Keeps the keyboard ring as a remembered button pointer that is checked against a fresh list of
 * eligible buttons on every query. Buttons walks the first visible modal layer, or else the root,
 * depth-first and gathers shown, enabled, non-ghost push and check buttons. Current, Press,
 * RingRect and Draw all go through Current, so a button that has left view behaves as no ring at
 * all. Move steps through that list and wraps at either end. Press replays a tap at the button's
 * centre, and Draw paints two one-pixel frames inside RingRect.
 */
#include "puzzles/shell/KeyboardFocus.h"

#include "puzzles/ui/Event.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace {

// Matches on the toolkit's class name string, so only windows that report exactly one of these two
// names count as buttons.
bool IsButton(const UI::Window& window) {
    const char* kind = window.ClassName();
    return std::strcmp(kind, "FixedButton") == 0 || std::strcmp(kind, "CheckButton") == 0;
}

// Pre-order walk: a parent comes before its children, so the list follows the layout's child
// order. A hidden or disabled window cuts off its whole subtree, while a ghost button is skipped
// but its children are still visited.
void Collect(UI::Window& window, std::vector<UI::Window*>& out) {
    if (!window.IsVisible() || !window.IsEnabled())
        return;
    if (IsButton(window) && !window.IsGhost())
        out.push_back(&window);
    for (uint32_t i = 0; i < window.ChildCount(); ++i)
        Collect(*window.ChildAt(i), out);
}

// The newest modal layer on display, or the screen.
UI::Window* InputLayer(const UI::WindowManager& manager) {
    // Takes the first visible layer in the manager's order and passes over hidden ones. With none,
    // it falls back to Root, which may be null (checked by the caller).
    for (UI::Window* layer : manager.ModalLayers()) {
        if (layer->IsVisible())
            return layer;
    }
    return manager.Root();
}

} // namespace

std::vector<UI::Window*> KeyboardFocus::Buttons(const UI::WindowManager& manager) {
    std::vector<UI::Window*> buttons;
    if (UI::Window* layer = InputLayer(manager)) {
        // The layer's ancestors decide whether it is on display at all.
        bool shown = true;
        // Walks up to the top window. For example, a visible layer under a disabled parent gives
        // shown == false and an empty list.
        for (const UI::Window* w = layer; w != nullptr; w = w->Parent())
            shown = shown && w->IsVisible() && w->IsEnabled();
        if (shown)
            Collect(*layer, buttons);
    }
    return buttons;
}

UI::Window* KeyboardFocus::Current(const UI::WindowManager& manager) const {
    if (current == nullptr)
        return nullptr;
    const std::vector<UI::Window*> buttons = Buttons(manager);
    // The pointer is only compared, never dereferenced, until it is found again among the buttons
    // on display.
    return std::find(buttons.begin(), buttons.end(), current) != buttons.end() ? current : nullptr;
}

void KeyboardFocus::Move(const UI::WindowManager& manager, bool backward) {
    const std::vector<UI::Window*> buttons = Buttons(manager);
    if (buttons.empty()) {
        current = nullptr;
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), current);
    // With no valid ring (null, or its button gone), the ring starts at an end: forward takes the
    // first button and backward takes the last.
    if (at == buttons.end()) {
        current = backward ? buttons.back() : buttons.front();
        return;
    }
    const size_t index = static_cast<size_t>(at - buttons.begin());
    const size_t n = buttons.size();
    // Adding n keeps the unsigned index from underflowing at 0. With n=4, index 0 backward gives
    // (0+4-1)%4=3, and index 3 forward gives 0.
    current = buttons[backward ? (index + n - 1) % n : (index + 1) % n];
}

bool KeyboardFocus::Press(UI::WindowManager& manager) {
    UI::Window* button = Current(manager);
    if (button == nullptr)
        return false;
    // The centre in the button's own coordinates: a 120×40 button gives 60,20.
    const int32_t x = button->Width() / 2;
    const int32_t y = button->Height() / 2;
    manager.SetFocus(button);
    // The same calls a tap makes on the button, so it shows itself pressed, toggles or clicks
    // exactly as under the stylus. Its handler may switch screens; the ring stays on the button
    // only while it is still on display.
    button->OnMouseDown(UI::MouseEventArgs(button, x, y, true));
    // If the mouse-down handler switched screens or hid the button, Current is null and no
    // mouse-up is sent.
    if (Current(manager) == button)
        button->OnMouseUp(UI::MouseEventArgs(button, x, y, false));
    // Drops a capture that the synthetic press left on the button, so it does not outlive the
    // press.
    if (manager.CapturedWindow() == button)
        manager.SetCapturedWindow(nullptr);
    return true;
}

Graphics::Rect KeyboardFocus::RingRect(const UI::WindowManager& manager) const {
    const UI::Window* button = Current(manager);
    if (button == nullptr)
        return {};
    // Grows the button by two pixels on each side: a button at 10,20 sized 100×30 gives a ring at
    // 8,18 sized 104×34.
    return {button->AbsoluteX() - 2, button->AbsoluteY() - 2, button->Width() + 4,
            button->Height() + 4};
}

void KeyboardFocus::Draw(const UI::WindowManager& manager, UI::Renderer& renderer) const {
    const Graphics::Rect ring = RingRect(manager);
    if (ring.IsEmpty())
        return;
    // Two pixels just outside the button, light over dark so it shows on any background.
    const int32_t x = ring.x;
    const int32_t y = ring.y;
    const int32_t w = ring.width;
    const int32_t h = ring.height;
    // Inset 0 is the dark outer frame and inset 1 the light inner one. Each side is a one-pixel
    // FillRect, so the 104×34 example draws an outer frame at 8,18 and an inner 102×32 frame at
    // 9,19.
    for (const auto& [inset, colour] : {std::pair{0, 0xFF202020u}, std::pair{1, 0xFFFFD040u}}) {
        const int32_t ix = x + inset;
        const int32_t iy = y + inset;
        const int32_t iw = w - 2 * inset;
        const int32_t ih = h - 2 * inset;
        renderer.FillRect(ix, iy, iw, 1, colour, nullptr);
        renderer.FillRect(ix, iy + ih - 1, iw, 1, colour, nullptr);
        renderer.FillRect(ix, iy, 1, ih, colour, nullptr);
        renderer.FillRect(ix + iw - 1, iy, 1, ih, colour, nullptr);
    }
}
