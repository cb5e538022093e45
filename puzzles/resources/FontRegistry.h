#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/graphics/BitmapFont.h"

#include <cstdint>
#include <memory>

class FileSystem;
class Folder;

// The program's named fonts. Entry 0 is an empty placeholder; index 0 stands for the default
// font, which is the first one registered. Each font may carry a colour mask that is ANDed into
// its glyph strip once it is loaded, so one ".fnt"/".mgf" pair serves in several colours.
class FontRegistry {
public:
    // A mask that keeps the strip as it is.
    static constexpr int32_t NO_COLOUR_MASK = -1;

    explicit FontRegistry(FileSystem& fileSystem) : fileSystem(&fileSystem) {}
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Registers baseName (".fnt" plus ".mgf" in folder) under name and queues it; returns its
    // index. A name registered before keeps its index and its old font is dropped.
    int32_t Register(const String& name, Folder* folder, const String& baseName, int32_t colorMask);
    // Loads every queued font and applies its colour mask. A font that does not load is kept
    // (empty), so indices stay valid and drawing with it shows nothing.
    void LoadPending();
    // Frees every loaded font but keeps the entries, their names and indices; the entries go back
    // on the queue, so LoadPending loads them again.
    void ReleaseAll();
    // The index of name (1 or more), or 0 when it is not registered.
    [[nodiscard]] int32_t IndexOf(const String& name) const;
    // The font at index; index 0 gives the font at index 1. Null outside the table.
    [[nodiscard]] Utils::BitmapFont* GetFont(int32_t index) const;
    // The name registered at index, or null.
    [[nodiscard]] const String* NameAt(int32_t index) const;

    // Entries including the placeholder.
    [[nodiscard]] int32_t Count() const { return entries.Count(); }
    [[nodiscard]] bool IsLoaded() const { return loaded; }

private:
    struct Entry {
        String name;
        String fileName;
        int32_t colorMask = NO_COLOUR_MASK;
        std::unique_ptr<Utils::BitmapFont> font;
        Folder* folder = nullptr;
    };

    void LoadEntry(Entry& entry);

    FileSystem* fileSystem;
    Array<std::unique_ptr<Entry>> entries;
    Array<int32_t> pending;
    bool loaded = false;
};
