#pragma once

#include "engine/core/String.h"
#include "puzzles/ui/Area.h"

#include <vector>

// One visual state of a style element ("default", "pressed", ...): the image pieces drawn for it.
struct ElementState {
    String name;
    std::vector<Area> areas;
};
