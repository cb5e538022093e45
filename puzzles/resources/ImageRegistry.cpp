/*
 * Keeps named pictures in an array plus a name-to-index table, with slot 0 a placeholder created
 * by the first Register. Register only queues an index; LoadPending decodes the queued files and
 * ReleaseAll frees pictures and queues them again. Unload empties a slot but leaves its name in
 * the table, so a later Register of that name fills the same index and GetImage gives null until
 * then.
 */
#include "puzzles/resources/ImageRegistry.h"

#include "engine/graphics/ImageLoad.h"
#include "engine/io/FileSystem.h"

void ImageRegistry::EnsurePlaceholder() {
    if (entries.Count() > 0)
        return;
    auto dummy = std::make_unique<Entry>();
    dummy->name = u"dummy";
    entries.Append(std::move(dummy));
}

int32_t ImageRegistry::Register(const String& name, Folder* folder, const String& fileName) {
    loaded = false;
    EnsurePlaceholder();
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->fileName = fileName;
    entry->folder = folder;
    const int32_t* known = nameIndex.Get(name);
    // Only indices above 0 are reused, so the placeholder's slot is never replaced.
    if (known != nullptr && *known > 0) {
        // Replacing keeps the index, so indices cached by the styles stay valid.
        const int32_t index = *known;
        entries[index] = std::move(entry);
        pending.Append(index);
        return index;
    }
    const int32_t index = entries.Count();
    entries.Append(std::move(entry));
    nameIndex.Set(name, index);
    pending.Append(index);
    return index;
}

void ImageRegistry::LoadPending() {
    for (int32_t index : pending) {
        // A slot emptied by Unload after it was queued is skipped.
        Entry* entry = entries[index].get();
        if (entry == nullptr)
            continue;
        // A missing file shares the placeholder's picture, which is null.
        entry->picture = entry->folder != nullptr
                             ? Graphics::LoadImage(*fileSystem, entry->folder, entry->fileName)
                             : nullptr;
    }
    pending.Clear();
    loaded = true;
}

Graphics::Surface16* ImageRegistry::GetImage(const String& name) const {
    const int32_t index = IndexOf(name);
    // An unknown name gives -1, which maps to the placeholder and so to a null picture.
    return GetImage(index < 0 ? 0 : index);
}

Graphics::Surface16* ImageRegistry::GetImage(int32_t index) const {
    if (index < 0 || index >= entries.Count() || entries[index] == nullptr)
        return nullptr;
    return entries[index]->picture.get();
}

int32_t ImageRegistry::IndexOf(const String& name) const {
    const int32_t* index = nameIndex.Get(name);
    return index != nullptr ? *index : -1;
}

void ImageRegistry::ReleaseAll() {
    // Starts at 1, leaving the placeholder alone; an index already queued is not queued twice.
    for (int32_t index = 1; index < entries.Count(); ++index) {
        if (entries[index] == nullptr)
            continue;
        entries[index]->picture.reset();
        bool queued = false;
        for (int32_t p : pending)
            queued = queued || p == index;
        if (!queued)
            pending.Append(index);
    }
    loaded = pending.Count() == 0;
}

void ImageRegistry::Unload(const String& name) {
    const int32_t index = IndexOf(name);
    // The name stays in nameIndex, so IndexOf still finds the emptied slot and Register refills
    // it.
    if (index > 0 && index < entries.Count())
        entries[index].reset();
}
