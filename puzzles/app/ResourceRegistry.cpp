/*
 * Reads XML\resources.xml into named groups of image and font entries. On request, it registers
 * one group's entries with the image and font registries and loads them from the Images folder.
 * LoadDescription must run before LoadGroup, since groups are filled only by parsing.
 */
#include "puzzles/app/ResourceRegistry.h"

#include "engine/io/FileSystem.h"

#include <tinyxml2.h>

#include <vector>

namespace {

// Description files are a few kilobytes; anything far larger is not one.
constexpr int32_t MAX_DESCRIPTION_BYTES = 4 * 1024 * 1024;

// The attribute's bytes, each one taken as one UTF-16 unit; empty when it is absent.
String ByteString(const tinyxml2::XMLElement* element, const char* attribute) {
    // Bytes are widened one by one, not decoded: a two-byte UTF-8 character becomes two units.
    String result;
    const char* value = element->Attribute(attribute);
    if (value == nullptr)
        return result;
    for (; *value != 0; ++value)
        result.Append(static_cast<char16_t>(static_cast<uint8_t>(*value)));
    return result;
}

} // namespace

ResourceRegistry::ResourceRegistry(FileSystem& fileSystem)
    : fileSystem(&fileSystem), images(fileSystem), fonts(fileSystem) {}

int32_t ResourceRegistry::ParseColour(const char* text) {
    const char* p = text;
    // Leading space and tab through carriage return are skipped; characters after the digits are
    // ignored, so "12px" reads as 12.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9')
        return UNREADABLE_COLOUR;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Digits stop accumulating once the value passes INT32_MAX + 1, so the int64 never
        // overflows: the largest value kept, 2147483648 × 10 + 9, fits easily.
        if (value <= int64_t{INT32_MAX} + 1)
            value = value * 10 + (*p - '0');
    }
    if (negative)
        value = -value;
    // Clamped to the int32 range: "-2147483648" gives INT32_MIN exactly, and "99999999999" gives
    // INT32_MAX.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool ResourceRegistry::ParseDescription(const char* text, size_t size) {
    // Cleared first, so a parse failure leaves no groups.
    groups.Clear();
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return false;
    // Every child of the root is a group, whatever its tag; the root's own name is not checked,
    // and item tags other than Image and Font are ignored.
    for (const tinyxml2::XMLElement* groupElement = root->FirstChildElement();
         groupElement != nullptr; groupElement = groupElement->NextSiblingElement()) {
        auto group = std::make_unique<ResourceGroup>();
        group->name = ByteString(groupElement, "name");
        for (const tinyxml2::XMLElement* item = groupElement->FirstChildElement(); item != nullptr;
             item = item->NextSiblingElement()) {
            const std::string_view tag = item->Name();
            if (tag == "Image") {
                group->images.Append({ByteString(item, "name"), ByteString(item, "fileName")});
            } else if (tag == "Font") {
                // A font without a color attribute gets the registry's no-colour mask.
                const char* colour = item->Attribute("color");
                group->fonts.Append(
                    {ByteString(item, "name"), ByteString(item, "fileName"),
                     colour != nullptr ? ParseColour(colour) : FontRegistry::NO_COLOUR_MASK});
            }
        }
        groups.Append(std::move(group));
    }
    return true;
}

bool ResourceRegistry::LoadDescription() {
    groups.Clear();
    Folder* root = fileSystem->Root();
    if (root == nullptr)
        return false;
    Folder* xml = fileSystem->FindFolder(root, u"XML");
    if (xml == nullptr)
        return false;
    std::unique_ptr<IO::Stream> stream = fileSystem->OpenForRead(xml, u"resources.xml");
    if (!stream)
        return false;
    const int32_t size = stream->GetSize();
    // Negative sizes and anything above the 4 MB cap are refused before any allocation.
    if (size < 0 || size > MAX_DESCRIPTION_BYTES) {
        stream->Close();
        return false;
    }
    // One extra zero byte keeps the text terminated, even though its size is passed as well.
    std::vector<char> text(static_cast<size_t>(size) + 1, 0);
    const int32_t got = size > 0 ? stream->Read(text.data(), 0, size) : 0;
    stream->Close();
    if (got != size)
        return false;
    return ParseDescription(text.data(), static_cast<size_t>(size));
}

bool ResourceRegistry::LoadGroup(const String& name) {
    ResourceGroup* group = nullptr;
    // The first group with the name wins; an unknown name loads nothing and gives false.
    for (auto& candidate : groups) {
        if (candidate->name == name) {
            group = candidate.get();
            break;
        }
    }
    if (group == nullptr)
        return false;
    // A missing Images folder passes null to the registries rather than failing.
    Folder* folder = fileSystem->Root() != nullptr
                         ? fileSystem->FindFolder(fileSystem->Root(), u"Images")
                         : nullptr;
    // Indices are rebuilt, so loading a group again does not append a second set; the result is
    // true whatever the registries did.
    group->imageIndices.Clear();
    group->fontIndices.Clear();
    for (const ResourceGroup::Image& image : group->images)
        group->imageIndices.Append(images.Register(image.name, folder, image.fileName));
    for (const ResourceGroup::Font& font : group->fonts)
        group->fontIndices.Append(fonts.Register(font.name, folder, font.fileName, font.color));
    images.LoadPending();
    fonts.LoadPending();
    return true;
}
