#include "puzzles/cube/CubeFigure.h"

#include <tinyxml2.h>

#include <cstring>
#include <limits>
#include <string_view>

bool ParseFigureId(const String& text, int32_t& value) {
    std::u16string_view units = text.View();
    bool negative = !units.empty() && units.front() == u'-';
    if (negative)
        units.remove_prefix(1);
    if (units.empty())
        return false;
    // Accumulate the magnitude in 64 bits so that too many digits are caught, not wrapped.
    int64_t magnitude = 0;
    int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                             : std::numeric_limits<int32_t>::max();
    for (char16_t unit : units) {
        if (unit < u'0' || unit > u'9')
            return false;
        magnitude = magnitude * 10 + (unit - u'0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ParseCubeFigures(const uint8_t* data, size_t size, Array<CubeFigure>& figures) {
    if (data == nullptr || size <= 2) {
        figures.Clear();
        return true;
    }
    static constexpr uint8_t bom[3] = {0xEF, 0xBB, 0xBF};
    if (size >= 3 && std::memcmp(data, bom, 3) == 0) {
        data += 3;
        size -= 3;
    }
    // Given a length, the parser copies the bytes into a terminated buffer of its own, so the
    // input need not end in NUL.
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "Figures") != 0)
        return false;

    Array<CubeFigure> parsed;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("Figure");
         element != nullptr; element = element->NextSiblingElement("Figure")) {
        CubeFigure figure;
        for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute();
             attribute != nullptr; attribute = attribute->Next()) {
            String name = String::FromUtf8(attribute->Name());
            String value = String::FromUtf8(attribute->Value());
            if (name == u"imageId") {
                // An id that is not a number keeps the default, so the figure is still offered
                // but never matches a real thumbnail or another figure's id.
                int32_t id = 0;
                if (ParseFigureId(value, id))
                    figure.imageId = id;
            } else if (name == u"command") {
                figure.command = std::move(value);
            } else if (name == u"name") {
                figure.name = std::move(value);
            }
        }
        if (!parsed.Append(std::move(figure)))
            return false;
    }
    figures = std::move(parsed);
    return true;
}
