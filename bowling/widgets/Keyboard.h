#pragma once

#include "bowling/widgets/Screen.h"
#include "engine/graphics/Rect.h"

#include <cstdint>
#include <deque>

// The on-screen keyboard of the name entry: 4 rows of 11 cells of 16 x 14 pixels over the
// picture "keysButtons.mgf", with the key labels drawn on top and the pressed key highlighted.
// A key is typed when the stylus is released on the key it went down on.
class ImageTable;
class Painter;

class Keyboard : public EventHandler {
public:
    static constexpr char16_t Backspace = 8;
    static constexpr char16_t Enter = 13;
    static constexpr char16_t Space = 32;

    // The key pictures come from images; a keyboard without them has no keys to touch.
    explicit Keyboard(const ImageTable* images = nullptr) : images(images) {}

    void RenderFrame(const Painter& painter);
    void StylusDown(int32_t px, int32_t py) override;
    void StylusUp(int32_t px, int32_t py) override;
    // The key of the cell at (dx, dy) from the keyboard's corner; sets the highlight of that key.
    [[nodiscard]] char16_t KeyAt(int32_t dx, int32_t dy);
    // The oldest typed key, removed from the queue; 0 when none is waiting.
    [[nodiscard]] char16_t TakeKey();
    // Inside the picture of the keys (strictly, as every touch test of the program).
    [[nodiscard]] bool Inside(int32_t px, int32_t py) const;

    int32_t x = 25, y = 210;
    int32_t cellWidth = 16, cellHeight = 14;
    char16_t pressedKey = 0;
    int32_t highlightX = 0, highlightY = 0;
    Graphics::Rect highlightSource;

private:
    const ImageTable* images = nullptr;
    std::deque<char16_t> queue;
};
