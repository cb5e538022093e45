#pragma once

#include "bowling/widgets/MenuElement.h"

// A caption-only list row: a filled highlight bar while selected, the caption at its top left.
class ListMenuElement : public MenuElement {
public:
    void DrawItem(const Painter& painter, int32_t atX, int32_t atY) override;

    uint32_t highlightColour = 0xFF171717;
};
