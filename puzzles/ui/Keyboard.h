#pragma once

#include "puzzles/ui/Window.h"

class StyleElement;

namespace UI {

// An on-screen keyboard of four rows: digits, three rows of letters, minus, full stop,
// backspace and space. A key released where it was pressed raises KeyDownEvent and KeyUpEvent
// with the key code an Edit understands, so a screen can pass it on to its field. The pictures
// are style elements: the frame ("KeyboardButtons"), the key area ("KeyboardKeys"), a key, a
// pressed key, the space bar and the backspace key ("Key1" to "Key4").
class Keyboard : public Window {
public:
    static constexpr int32_t ROWS = 4;
    static constexpr int32_t COLUMNS = 12;

    Keyboard(Window* parent, WindowManager* manager, UIParams* params);
    Keyboard(Window* parent, const String& elementName);

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    bool OnMouseUp(const MouseEventArgs& args) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "Keyboard"; }
    // keyboard pressed=K [disabled] [hidden]
    [[nodiscard]] std::string Describe() const override;

    // The key (row * COLUMNS + column) under (x, y), or -1.
    [[nodiscard]] int32_t KeyAt(int32_t x, int32_t y) const;
    // The key code of a key, or 0 for a gap in the layout.
    [[nodiscard]] static int32_t KeyCode(int32_t key);
    // What a key shows.
    [[nodiscard]] static String KeyLabel(int32_t key);
    [[nodiscard]] int32_t PressedKey() const { return pressedKey; }
    [[nodiscard]] int32_t KeyWidth() const { return keyWidth; }
    [[nodiscard]] int32_t KeyHeight() const { return keyHeight; }

private:
    int32_t keyWidth = 19;
    int32_t keyHeight = 17;
    int32_t pressedKey = -1;
    StyleElement* buttonsElement = nullptr;
    StyleElement* keysElement = nullptr;
    StyleElement* keyElements[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace UI
