/*
 * Draws a fixed 4 x 12 grid of keys from a character table. A press and release on the same key
 * becomes a pair of key events. KeyChar reads the table; KeyCode and KeyLabel derive a key's code
 * and caption from its character. KeyAt maps a point to a key by dividing by the key size.
 * OnMouseDown records the pressed key, which Draw shows with the pressed picture, and OnMouseUp
 * clears it and fires the events.
 */
#include "puzzles/ui/Keyboard.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>
#include <array>

namespace UI {

namespace {

// The layout: one character per key, '<' backspace, '_' space, ' ' no key.
constexpr std::array<const char*, Keyboard::ROWS> KEY_ROWS = {"1234567890-<", "qwertyuiop. ",
                                                              "asdfghjkl   ", "zxcvbnm_____"};

// Anything outside the 48 keys reads as a gap. Example: key 13 is row 1, column 1, which is 'w'.
char KeyChar(int32_t key) {
    if (key < 0 || key >= Keyboard::ROWS * Keyboard::COLUMNS)
        return ' ';
    return KEY_ROWS[static_cast<size_t>(key / Keyboard::COLUMNS)]
                   [static_cast<size_t>(key % Keyboard::COLUMNS)];
}

} // namespace

Keyboard::Keyboard(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    Keyboard::CreateDefaultLook();
    Keyboard::LoadParams(params);
}

Keyboard::Keyboard(Window* parent, const String& elementName) : Window(parent, elementName) {
    Keyboard::CreateDefaultLook();
}

int32_t Keyboard::KeyCode(int32_t key) {
    // Letters give their upper-case character code ('q' gives 'Q') and digits their own code. The
    // remaining characters map through the switch, and gaps give 0.
    const char c = KeyChar(key);
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    if (c >= '0' && c <= '9')
        return c;
    switch (c) {
    case '-':
        return 189;
    case '.':
        return 190;
    case '<':
        return 8;
    case '_':
        return 32;
    default:
        return 0;
    }
}

String Keyboard::KeyLabel(int32_t key) {
    const char c = KeyChar(key);
    // Gaps and space-bar cells have no caption; backspace shows "<-".
    if (c == ' ' || c == '_')
        return String();
    if (c == '<')
        return String(u"<-");
    // A one-character, zero-ended text built from the key's character.
    const char text[2] = {c, 0};
    return String(text);
}

int32_t Keyboard::KeyAt(int32_t x, int32_t y) const {
    // Keys of zero or negative size, and points left of or above the grid, hit nothing. Example
    // with the default 19 x 17 keys: (40, 20) is column 2, row 1, key 14, which is 'e'. Points
    // past the grid and gaps (KeyCode 0) give -1.
    if (keyWidth <= 0 || keyHeight <= 0 || x < 0 || y < 0)
        return -1;
    const int32_t column = x / keyWidth;
    const int32_t row = y / keyHeight;
    if (column >= COLUMNS || row >= ROWS)
        return -1;
    const int32_t key = row * COLUMNS + column;
    return KeyCode(key) != 0 ? key : -1;
}

void Keyboard::Draw() {
    Renderer* renderer = RendererOf(*this);
    if (renderer != nullptr) {
        Graphics::Rect clip = TextClip(*this);
        // Skips missing elements and empty sizes. Positions are summed in 64 bits and narrowed for
        // the renderer.
        auto draw = [&](StyleElement* element, int64_t x, int64_t y, int64_t w, int64_t h) {
            if (element != nullptr && w > 0 && h > 0)
                static_cast<void>(renderer->DrawAreas(Narrow(AbsoluteX() + x),
                                                      Narrow(AbsoluteY() + y), Narrow(w), Narrow(h),
                                                      PressState(*this, element, false), &clip));
        };
        // The frame fills the window, while the key area covers only the grid: 228 x 68 with the
        // default key size.
        draw(buttonsElement, 0, 0, Width(), Height());
        draw(keysElement, 0, 0, int64_t{keyWidth} * COLUMNS, int64_t{keyHeight} * ROWS);
        for (int32_t key = 0; key < ROWS * COLUMNS; ++key) {
            const char c = KeyChar(key);
            if (c == ' ')
                continue;
            const int64_t x = int64_t{key % COLUMNS} * keyWidth;
            const int64_t y = int64_t{key / COLUMNS} * keyHeight;
            // The pressed picture takes priority over the space-bar and backspace pictures. Each
            // '_' cell is drawn as its own key, so the space bar is a row of key pictures.
            StyleElement* picture = key == pressedKey ? keyElements[1]
                                    : c == '_'        ? keyElements[2]
                                    : c == '<'        ? keyElements[3]
                                                      : keyElements[0];
            draw(picture, x, y, keyWidth, keyHeight);
            // Labels are centred in their key cell.
            const String label = KeyLabel(key);
            if (!label.IsEmpty())
                static_cast<void>(renderer->DrawText(Narrow(AbsoluteX() + x + keyWidth / 2),
                                                     Narrow(AbsoluteY() + y + keyHeight / 2), label,
                                                     TEXT_HCENTER | TEXT_VCENTER, &clip, 0));
        }
    }
    Window::Draw();
}

bool Keyboard::OnMouseDown(const MouseEventArgs& args) {
    if (IsEnabledInTree()) {
        // A press that misses every key stores -1, so nothing shows pressed and the release fires
        // nothing.
        pressedKey = KeyAt(args.x, args.y);
        MarkChanged();
    }
    return Window::OnMouseDown(args);
}

bool Keyboard::OnMouseUp(const MouseEventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    const int32_t key = pressedKey;
    // The press is cleared and the base handler runs before any event fires.
    pressedKey = -1;
    MarkChanged();
    const bool result = Window::OnMouseUp(args);
    // Only a release over the same key it was pressed on counts, so sliding off cancels the press.
    // A counted key fires KeyDownEvent and KeyUpEvent back to back.
    if (key >= 0 && KeyAt(args.x, args.y) == key) {
        KeyDownEvent.Fire(KeyboardEventArgs(this, KeyCode(key)));
        KeyUpEvent.Fire(KeyboardEventArgs(this, KeyCode(key)));
    }
    return result;
}

void Keyboard::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params == nullptr)
        return;
    keyWidth = params->GetInt(u"kbdKeyWidth", keyWidth);
    keyHeight = params->GetInt(u"kbdKeyHeight", keyHeight);
    buttonsElement = ReadElement(*this, params, u"kbdButtons", buttonsElement);
    keysElement = ReadElement(*this, params, u"kbdKeys", keysElement);
    // The four key pictures are all asked under one key, in order.
    for (StyleElement*& picture : keyElements)
        picture = ReadElement(*this, params, u"kbdKey1", picture);
}

void Keyboard::CreateDefaultLook() {
    // 228 x 68 is exactly 12 keys of 19 across by 4 rows of 17, so the grid fills the default
    // window.
    ResetGeometry(0, 0, 228, 68);
    keyWidth = 19;
    keyHeight = 17;
    pressedKey = -1;
    // The pictures are found by name in the style; LoadParams may replace them.
    buttonsElement = FindElement(*this, u"KeyboardButtons");
    keysElement = FindElement(*this, u"KeyboardKeys");
    const char16_t* names[4] = {u"Key1", u"Key2", u"Key3", u"Key4"};
    for (size_t i = 0; i < 4; ++i)
        keyElements[i] = FindElement(*this, names[i]);
}

std::string Keyboard::Describe() const {
    return "keyboard pressed=" + std::to_string(pressedKey) +
           (IsEnabledInTree() ? "" : " disabled") + (IsVisible() ? "" : " hidden");
}

} // namespace UI
