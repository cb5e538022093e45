#pragma once

// NoFixedRectButton is a picture button hit only on its picture's visible pixels.

#include "bowling/widgets/MenuElement.h"

// A picture button: a touch hits it only on a pixel of its normal picture that is neither
// transparent nor black, so the rounded corners and shadows of the art do not count.
class BowlingServices;
class ImageTable;

class NoFixedRectButton : public MenuElement {
public:
    [[nodiscard]] bool Contains(int32_t px, int32_t py) const override;

    // The pictures the hit test looks at; without them nothing hits.
    const ImageTable* images = nullptr;
};

// A picture button with the program's caption fonts at (x, y): its caption offset (a, b), size
// (c, d) and caption come from a text block.
[[nodiscard]] std::unique_ptr<NoFixedRectButton> MakeButton(const BowlingServices& services,
                                                            int32_t id, int32_t normal, int32_t lit,
                                                            int32_t x, int32_t y, int32_t block);
