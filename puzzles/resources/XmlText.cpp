/*
 * Copies an XML attribute into a String, one byte per UTF-16 unit.
 */
#include "puzzles/resources/XmlText.h"

#include <tinyxml2.h>

String ByteString(const tinyxml2::XMLElement* element, const char* attribute) {
    String result;
    const char* value = element->Attribute(attribute);
    if (value == nullptr)
        return result;
    for (; *value != 0; ++value)
        result.Append(static_cast<char16_t>(static_cast<uint8_t>(*value)));
    return result;
}
