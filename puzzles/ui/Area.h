#pragma once

#include "engine/core/String.h"

#include <cstdint>
#include <vector>

// How a size of the style file is meant: "%N" a share N of what the fixed and natural sizes
// leave, "*" the image's own size, a plain number that many pixels.
enum class SizeMode : uint8_t {
    Fixed,
    Proportional,
    Natural,
};

// One image piece of an element state: a source rectangle of a named image and its cell in
// the state's grid (dstX is the column, dstY the row, not pixels). The renderer lays the grid
// out and tiles each piece over its cell.
struct Area {
    // The value of a natural ("*") size; as a source size it reaches the image's edge.
    static constexpr int32_t NATURAL = -1;
    // The image index before the name has been resolved.
    static constexpr int32_t UNRESOLVED = -1;

    String imageName;
    // Cached by the renderer on first use; UNRESOLVED until the name was found.
    int32_t imageIndex = UNRESOLVED;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t srcW = 0;
    SizeMode srcWMode = SizeMode::Natural;
    int32_t srcH = 0;
    SizeMode srcHMode = SizeMode::Natural;
    int32_t dstX = 0;
    int32_t dstY = 0;
    int32_t dstW = 0;
    SizeMode dstWMode = SizeMode::Natural;
    int32_t dstH = 0;
    SizeMode dstHMode = SizeMode::Natural;
    // Nested pieces are kept as the file has them; nothing draws them.
    std::vector<Area> areas;
};
