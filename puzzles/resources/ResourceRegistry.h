#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "puzzles/resources/FontRegistry.h"
#include "puzzles/resources/ImageRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class FileSystem;

// One group of "resources.xml": pictures and fonts that are loaded together.
struct ResourceGroup {
    struct Image {
        String name;
        String fileName; // with its ".mgf" extension
    };
    struct Font {
        String name;
        String fileName; // base name of the ".fnt"/".mgf" pair
        int32_t color = FontRegistry::NO_COLOUR_MASK;
    };

    String name;
    Array<Image> images;
    Array<Font> fonts;
    // The registry indices the group's entries received when it was loaded.
    Array<int32_t> imageIndices;
    Array<int32_t> fontIndices;
};

// The puzzle program's named pictures and fonts: the groups described by "XML\resources.xml",
// loaded group by group into one picture and one font registry (both in the "Images" folder).
class ResourceRegistry {
public:
    // The colour a font gets when its "color" attribute is there but is no number.
    static constexpr int32_t UNREADABLE_COLOUR = 0xFFFF;

    explicit ResourceRegistry(FileSystem& fileSystem);
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    // Reads the group list from "XML\resources.xml". A missing or unreadable file leaves the list
    // empty; false then.
    bool LoadDescription();
    // Builds the group list from the text of a description file (need not end in a NUL).
    bool ParseDescription(const char* text, size_t size);
    // Registers and loads every picture and font of the first group named name; a name that is
    // not in the list loads nothing (false).
    bool LoadGroup(const String& name);

    // Frees the loaded pictures and fonts; names and indices stay, LoadPending brings them back.
    void ReleaseAll() {
        images.ReleaseAll();
        fonts.ReleaseAll();
    }
    // Loads whatever is queued in both registries.
    void LoadPending() {
        images.LoadPending();
        fonts.LoadPending();
    }
    [[nodiscard]] ImageRegistry& Images() { return images; }
    [[nodiscard]] FontRegistry& Fonts() { return fonts; }
    [[nodiscard]] int32_t GroupCount() const { return groups.Count(); }
    [[nodiscard]] const ResourceGroup& GroupAt(int32_t index) const { return *groups[index]; }

    // The number in a "color" attribute read like the C "%d" conversion (leading blanks, a sign,
    // decimal digits up to the first other character; saturated to 32 bits), or
    // UNREADABLE_COLOUR when there are no digits.
    [[nodiscard]] static int32_t ParseColour(const char* text);

private:
    FileSystem* fileSystem;
    Array<std::unique_ptr<ResourceGroup>> groups;
    ImageRegistry images;
    FontRegistry fonts;
};
