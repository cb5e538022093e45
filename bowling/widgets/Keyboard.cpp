/*
 * Turns stylus touches on the on-screen keyboard into typed characters. StylusDown records the key
 * under the stylus, and StylusUp queues that key only when the stylus is released on the same key.
 * TakeKey hands queued keys out oldest first. KeyAt maps an offset to a cell of the Rows table and
 * sets the highlight that RenderFrame draws between the key picture and the labels.
 */
#include "bowling/widgets/Keyboard.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/widgets/Painter.h"

namespace {

// Columns 0-9 of each row; column 10 (and anything right of column 9) is the row's last key.
constexpr char16_t Rows[4][11] = {
    {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'0', Keyboard::Backspace},
    {u'q', u'w', u'e', u'r', u't', u'y', u'u', u'i', u'o', u'p', Keyboard::Enter},
    {u'a', u's', u'd', u'f', u'g', u'h', u'j', u'k', u'l', Keyboard::Enter, Keyboard::Enter},
    {u'-', u'z', u'x', u'c', u'v', u'b', u'n', u'm', Keyboard::Space, Keyboard::Space,
     Keyboard::Space},
};

} // namespace

bool Keyboard::Inside(int32_t px, int32_t py) const {
    const Graphics::Surface16* keys =
        images != nullptr ? images->Image(ImageTable::KeysButtons) : nullptr;
    if (keys == nullptr)
        return false;
    return x < px && px < x + keys->Width() && y < py && py < y + keys->Height();
}

char16_t Keyboard::KeyAt(int32_t dx, int32_t dy) {
    int32_t column = dx / cellWidth;
    int32_t row = dy / cellHeight;
    // A column of 10 or more, or a row of 4 or more, becomes column 10, the row's last key. For
    // example, dy = 60 gives row 4, which forces column 10, and the row is then clamped to 3, so
    // the result is Space. A negative offset divides toward zero and is clamped to 0.
    if (column >= 10 || row >= 4)
        column = 10;
    // A keyboard picture taller than four rows still types the last row below it.
    row = row < 0 ? 0 : row > 3 ? 3 : row;
    column = column < 0 ? 0 : column;
    const char16_t key = Rows[row][column];
    // Wide keys cover several cells, so each gets a fixed highlight position and source rectangle.
    // Every other key uses the source {37, 0, 16, 14} placed at its own cell.
    switch (key) {
    case Backspace:
        highlightX = 160, highlightY = 0;
        highlightSource = {33, 14, 20, 14};
        break;
    case Enter:
        highlightX = 144, highlightY = 14;
        highlightSource = {17, 28, 36, 28};
        break;
    case Space:
        highlightX = 127, highlightY = 41;
        highlightSource = {1, 55, 52, 14};
        break;
    default:
        highlightX = cellWidth * column, highlightY = cellHeight * row;
        highlightSource = {37, 0, 16, 14};
        break;
    }
    return key;
}

void Keyboard::StylusDown(int32_t px, int32_t py) {
    pressedKey = 0;
    if (Inside(px, py))
        pressedKey = KeyAt(px - x, py - y);
}

void Keyboard::StylusUp(int32_t px, int32_t py) {
    if (Inside(px, py)) {
        const char16_t key = KeyAt(px - x, py - y);
        // Sliding from one key onto another queues nothing. Tapping the same key twice queues it
        // twice.
        if (key == pressedKey)
            queue.push_back(key);
    }
    pressedKey = 0;
}

char16_t Keyboard::TakeKey() {
    if (queue.empty())
        return 0;
    const char16_t key = queue.front();
    queue.pop_front();
    return key;
}

void Keyboard::RenderFrame(const Painter& painter) {
    painter.DrawImage(ImageTable::KeysButtons, x, y);
    // The highlight appears only while a key is held, because StylusUp always resets pressedKey to
    // 0.
    if (pressedKey != 0)
        painter.DrawImage(ImageTable::KeysOnButtons, x + highlightX, y + highlightY,
                          &highlightSource);
    painter.DrawImage(ImageTable::KeysNumbers, x, y);
}
