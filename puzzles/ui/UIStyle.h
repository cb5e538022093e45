#pragma once

#include "engine/core/String.h"
#include "puzzles/ui/StyleElement.h"

#include <memory>
#include <vector>

// A named set of style elements; the program draws with the first style of its configuration.
class UIStyle {
public:
    // The first element named name (exact match), or null.
    [[nodiscard]] StyleElement* FindElement(const String& elementName) const;

    String name;
    std::vector<std::unique_ptr<StyleElement>> elements;
};
