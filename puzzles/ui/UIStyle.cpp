/*
 * Looks up a style element by exact name with a linear scan; the first match wins.
 */
#include "puzzles/ui/UIStyle.h"

StyleElement* UIStyle::FindElement(const String& elementName) const {
    for (const auto& element : elements) {
        if (element->name == elementName)
            return element.get();
    }
    return nullptr;
}
