/*
 * Turns style-file XML into a UISystem tree: styles hold elements, elements hold named states, and
 * states hold areas that may nest. Parsing goes top-down with tinyxml2 and decodes each attribute
 * from UTF-8. A style, element or state without a name attribute is dropped, and its siblings are
 * kept. Integer attributes follow C "%i" rules through ParseCInt, and size attributes also accept
 * "*" and a "%" prefix through ParseAreaSize, so a malformed number reads as 0 rather than failing
 * the file.
 */
#include "puzzles/ui/UISystem.h"

#include "puzzles/ui/Layout.h"

#include <tinyxml2.h>

namespace {

// Nested areas are kept but never drawn; deeper nesting than this is dropped so that a hostile
// file cannot make the parser (or the destructor) recurse without bound.
constexpr int32_t MAX_AREA_DEPTH = 8;

// Space plus the control characters tab through carriage return, the same set C's isspace accepts
// in the default locale.
bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The value of c as a digit of base, or -1.
int32_t DigitValue(char16_t c, int32_t base) {
    int32_t digit = -1;
    if (c >= u'0' && c <= u'9')
        digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
        digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        digit = c - u'A' + 10;
    // Letters are mapped before the base check, so 'a' in base 10 or '8' in base 8 also gives -1.
    return digit < base ? digit : -1;
}

// The decoded attribute, or null when the element lacks it.
bool Attribute(const tinyxml2::XMLElement* element, const char* name, String& value) {
    const char* raw = element->Attribute(name);
    if (raw == nullptr)
        return false;
    value = UI::DecodeUtf8(raw);
    return true;
}

// An absent attribute or one with no digits gives 0; text after the digits is ignored, so "12px"
// gives 12.
int32_t IntAttribute(const tinyxml2::XMLElement* element, const char* name) {
    String text;
    int32_t value = 0;
    if (Attribute(element, name, text))
        (void)ParseCInt(text.View(), value);
    return value;
}

void SizeAttribute(const tinyxml2::XMLElement* element, const char* name, int32_t& value,
                   SizeMode& mode) {
    String text;
    // An absent attribute means natural mode with value 0, unlike an explicit "*", which stores
    // the natural marker.
    value = 0;
    mode = SizeMode::Natural;
    if (Attribute(element, name, text))
        ParseAreaSize(text.View(), value, mode);
}

Area ParseArea(const tinyxml2::XMLElement* element, int32_t depth) {
    Area area;
    (void)Attribute(element, "imageName", area.imageName);
    area.srcX = IntAttribute(element, "srcX");
    area.srcY = IntAttribute(element, "srcY");
    SizeAttribute(element, "srcW", area.srcW, area.srcWMode);
    SizeAttribute(element, "srcH", area.srcH, area.srcHMode);
    area.dstX = IntAttribute(element, "dstX");
    area.dstY = IntAttribute(element, "dstY");
    SizeAttribute(element, "dstW", area.dstW, area.dstWMode);
    SizeAttribute(element, "dstH", area.dstH, area.dstHMode);
    // Areas under a state start at depth 1, so the children of an area at depth 8 are skipped
    // along with their whole subtree.
    if (depth < MAX_AREA_DEPTH) {
        for (const tinyxml2::XMLElement* child = element->FirstChildElement("Area");
             child != nullptr; child = child->NextSiblingElement("Area"))
            area.areas.push_back(ParseArea(child, depth + 1));
    }
    return area;
}

std::unique_ptr<ElementState> ParseState(const tinyxml2::XMLElement* element) {
    auto state = std::make_unique<ElementState>();
    if (!Attribute(element, "name", state->name))
        return nullptr;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement("Area"); child != nullptr;
         child = child->NextSiblingElement("Area"))
        state->areas.push_back(ParseArea(child, 1));
    return state;
}

std::unique_ptr<StyleElement> ParseElement(const tinyxml2::XMLElement* element) {
    auto styleElement = std::make_unique<StyleElement>();
    if (!Attribute(element, "name", styleElement->name))
        return nullptr;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement("State"); child != nullptr;
         child = child->NextSiblingElement("State")) {
        // A nameless state comes back null and is left out; the other states keep their file
        // order.
        if (auto state = ParseState(child))
            styleElement->states.push_back(std::move(state));
    }
    return styleElement;
}

std::unique_ptr<UIStyle> ParseStyle(const tinyxml2::XMLElement* element) {
    auto style = std::make_unique<UIStyle>();
    if (!Attribute(element, "name", style->name))
        return nullptr;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement("Element");
         child != nullptr; child = child->NextSiblingElement("Element")) {
        if (auto styleElement = ParseElement(child))
            style->elements.push_back(std::move(styleElement));
    }
    return style;
}

} // namespace

bool ParseCInt(std::u16string_view text, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int32_t base = 10;
    if (i < text.size() && text[i] == u'0') {
        // "0x" counts as a prefix only when a hex digit follows; otherwise the 0 is the number.
        if (i + 2 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
            DigitValue(text[i + 2], 16) >= 0) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    // Blank text, a bare sign, or a first character outside the base returns false and leaves
    // value untouched.
    if (i >= text.size() || DigitValue(text[i], base) < 0)
        return false;
    // Accumulated in 64 bits and held just past the 32-bit range, where it saturates.
    constexpr int64_t limit = int64_t{1} << 32;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int32_t digit = DigitValue(text[i], base);
        if (digit < 0)
            break;
        magnitude = magnitude * base + digit;
        // Capping at 2^32 keeps the 64-bit sum from overflowing on long digit runs and still lies
        // beyond both 32-bit bounds, so "-99999999999" clamps to INT32_MIN.
        if (magnitude > limit)
            magnitude = limit;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    // "-2147483648" fits exactly and is kept, while "2147483648" becomes INT32_MAX.
    value = signedValue > INT32_MAX   ? INT32_MAX
            : signedValue < INT32_MIN ? INT32_MIN
                                      : static_cast<int32_t>(signedValue);
    return true;
}

void ParseAreaSize(std::u16string_view text, int32_t& value, SizeMode& mode) {
    if (text == u"*") {
        mode = SizeMode::Natural;
        value = Area::NATURAL;
        return;
    }
    value = 0;
    // A lone "%" has no digits, so it gives proportional mode with value 0.
    if (!text.empty() && text[0] == u'%') {
        mode = SizeMode::Proportional;
        (void)ParseCInt(text.substr(1), value);
        return;
    }
    mode = SizeMode::Fixed;
    (void)ParseCInt(text, value);
}

bool UISystem::Parse(const char* text, size_t size) {
    // The styles are cleared before any check, so every failed parse leaves no styles behind.
    styles.clear();
    tinyxml2::XMLDocument document;
    if (text == nullptr || document.Parse(text, size) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    // A well-formed document with another top element is rejected, not searched for UISystem
    // elements.
    if (root == nullptr || std::string_view(root->Name()) != "UISystem")
        return false;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement("UIStyle"); child != nullptr;
         child = child->NextSiblingElement("UIStyle")) {
        if (auto style = ParseStyle(child))
            styles.push_back(std::move(style));
    }
    return true;
}

std::unique_ptr<UISystem> ParseUIConfig(const char* text, size_t size) {
    auto config = std::make_unique<UISystem>();
    (void)config->Parse(text, size);
    return config;
}

std::unique_ptr<UISystem> ParseUIConfig(const char* text) {
    // A null text becomes size 0, which Parse rejects, so the caller gets an empty configuration.
    return ParseUIConfig(text, text != nullptr ? std::char_traits<char>::length(text) : 0);
}
