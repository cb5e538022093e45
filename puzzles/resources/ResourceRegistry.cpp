/*
 * Turns the resource description into a list of named groups and loads one group's pictures and
 * fonts into the image and font registries on request. LoadDescription reads the file through the
 * file tree and hands its bytes to ParseDescription, which rebuilds the group list. LoadGroup
 * looks a group up by name, registers each entry, records the index it gets and loads what the
 * registries have queued. LoadGroup finds nothing until a description has been loaded or parsed.
 */
#include "puzzles/resources/ResourceRegistry.h"

#include "engine/io/FileSystem.h"
#include "puzzles/resources/XmlText.h"

#include <tinyxml2.h>

#include <vector>

namespace {

// Description files are a few kilobytes; anything far larger is not one.
constexpr int32_t MAX_DESCRIPTION_BYTES = 4 * 1024 * 1024;

} // namespace

ResourceRegistry::ResourceRegistry(FileSystem& fileSystem)
    : fileSystem(&fileSystem), images(fileSystem), fonts(fileSystem) {}

int32_t ResourceRegistry::ParseColour(const char* text) {
    const char* p = text;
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
        // Once the value passes INT32_MAX + 1 it stops growing, but the remaining digits are still
        // consumed, so the int64 cannot overflow however long the run is. INT32_MAX + 1 itself is
        // still accepted so that "-2147483648" ends exactly at INT32_MIN.
        if (value <= int64_t{INT32_MAX} + 1)
            value = value * 10 + (*p - '0');
    }
    if (negative)
        value = -value;
    // Saturation: "99999999999" stops at 9999999999 after ten digits and gives INT32_MAX; its
    // negative gives INT32_MIN.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool ResourceRegistry::ParseDescription(const char* text, size_t size) {
    // Cleared first, so a parse failure leaves an empty list rather than the previous one.
    groups.Clear();
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return false;
    // Every child element of the root is a group, whatever its tag; children other than Image and
    // Font are skipped.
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
                const char* colour = item->Attribute("color");
                // A font with no color attribute gets NO_COLOUR_MASK; one whose attribute holds no
                // digits gets UNREADABLE_COLOUR.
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
    std::vector<uint8_t> text;
    if (!fileSystem->ReadAll(xml, u"resources.xml", MAX_DESCRIPTION_BYTES, text))
        return false;
    return ParseDescription(reinterpret_cast<const char*>(text.data()), text.size());
}

bool ResourceRegistry::LoadGroup(const String& name) {
    ResourceGroup* group = nullptr;
    // Linear search: when two groups share a name, only the first is ever loaded.
    for (auto& candidate : groups) {
        if (candidate->name == name) {
            group = candidate.get();
            break;
        }
    }
    if (group == nullptr)
        return false;
    Folder* folder = fileSystem->Root() != nullptr
                         ? fileSystem->FindFolder(fileSystem->Root(), u"Images")
                         : nullptr;
    // Cleared so that loading the same group again replaces its index lists instead of appending
    // to them; the lists stay in step with images and fonts entry by entry.
    group->imageIndices.Clear();
    group->fontIndices.Clear();
    for (const ResourceGroup::Image& image : group->images)
        group->imageIndices.Append(images.Register(image.name, folder, image.fileName));
    for (const ResourceGroup::Font& font : group->fonts)
        group->fontIndices.Append(fonts.Register(font.name, folder, font.fileName, font.color));
    // Registering only queues the entries; loading happens here, once the whole group is
    // registered.
    images.LoadPending();
    fonts.LoadPending();
    return true;
}
