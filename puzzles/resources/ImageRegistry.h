#pragma once

#include "engine/core/Array.h"
#include "engine/core/SortedStringTable.h"
#include "engine/core/String.h"
#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <memory>

class FileSystem;
class Folder;

// The program's named pictures, addressed by name or by a stable index. Entry 0 is the
// placeholder "dummy" whose picture is null: every failed lookup lands there, and drawing code
// skips null pictures. Pictures are registered first and decoded together by LoadPending.
class ImageRegistry {
public:
    explicit ImageRegistry(FileSystem& fileSystem) : fileSystem(&fileSystem) {}
    ImageRegistry(const ImageRegistry&) = delete;
    ImageRegistry& operator=(const ImageRegistry&) = delete;

    // Registers fileName (in folder) under name and queues it for decoding; returns its index.
    // A name registered before keeps its index and its old picture is dropped.
    int32_t Register(const String& name, Folder* folder, const String& fileName);
    // Decodes every queued entry; a missing or broken file leaves the entry's picture null.
    void LoadPending();
    // The picture of name, or the placeholder's (null) when the name is not registered.
    [[nodiscard]] Graphics::Surface16* GetImage(const String& name) const;
    // The picture at index; null outside the table or for an empty slot.
    [[nodiscard]] Graphics::Surface16* GetImage(int32_t index) const;
    // The index of name, or -1.
    [[nodiscard]] int32_t IndexOf(const String& name) const;
    // Destroys the entry of name (never the placeholder); its slot stays reserved for the name.
    void Unload(const String& name);
    // Frees every decoded picture but keeps the entries, their names and indices (the styles
    // cache indices); the entries go back on the queue, so LoadPending decodes them again.
    void ReleaseAll();

    // Entries including the placeholder.
    [[nodiscard]] int32_t Count() const { return entries.Count(); }
    [[nodiscard]] bool IsLoaded() const { return loaded; }

private:
    struct Entry {
        String name;
        String fileName;
        std::unique_ptr<Graphics::Surface16> picture;
        Folder* folder = nullptr;
    };

    void EnsurePlaceholder();

    FileSystem* fileSystem;
    Array<std::unique_ptr<Entry>> entries;
    SortedStringTable<int32_t> nameIndex;
    Array<int32_t> pending;
    bool loaded = false;
};
