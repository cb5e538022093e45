/*
 * Keeps named fonts in an array whose slot 0 is a placeholder added by the first Register.
 * Registering only queues an index; LoadPending reads each queued ".fnt", decodes its ".mgf"
 * strip, masks the strip's colours and hands both to a BitmapFont. ReleaseAll drops the fonts and
 * queues their entries again, and loaded is true only once the queue has been emptied.
 */
#include "puzzles/resources/FontRegistry.h"

#include "engine/graphics/ImageLoad.h"
#include "engine/io/FileSystem.h"

#include <vector>

namespace {

// A ".fnt" far beyond this is no font of ours and is not read into memory.
constexpr int32_t MAX_FNT_BYTES = 16 * 1024 * 1024;

// ANDs every colour of the picture with mask; a palette picture has its colours in the palette.
void MaskColours(Graphics::Surface16& picture, uint16_t mask) {
    uint16_t* pixels = picture.Pixels();
    if (pixels == nullptr)
        return;
    // Paletted pictures mask only their palette entries, other pictures every pixel; the product
    // is taken in size_t.
    const size_t count = picture.IsPaletted() ? picture.PaletteSize()
                                              : static_cast<size_t>(picture.Width()) *
                                                    static_cast<size_t>(picture.Height());
    for (size_t i = 0; i < count; ++i)
        pixels[i] &= mask;
}

} // namespace

int32_t FontRegistry::Register(const String& name, Folder* folder, const String& baseName,
                               int32_t colorMask) {
    loaded = false;
    // The placeholder keeps real fonts at index 1 or more, so IndexOf can return 0 for none.
    if (entries.Count() == 0)
        entries.Append(std::make_unique<Entry>());
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->fileName = baseName;
    entry->colorMask = colorMask;
    entry->folder = folder;
    int32_t index = IndexOf(name);
    // IndexOf gives 0 for an unknown name, so only a known name replaces its slot and keeps its
    // index.
    if (index > 0) {
        entries[index] = std::move(entry);
    } else {
        index = entries.Count();
        entries.Append(std::move(entry));
    }
    pending.Append(index);
    return index;
}

void FontRegistry::LoadEntry(Entry& entry) {
    // Created before any reading, so each early return below still leaves a font object at the
    // index.
    entry.font = std::make_unique<Utils::BitmapFont>();
    if (entry.folder == nullptr)
        return;
    // The strip is decoded here rather than by the font itself so that the mask can be applied
    // before the font takes the strip over.
    std::vector<uint8_t> metrics;
    if (!fileSystem->ReadAll(entry.folder, entry.fileName + u".fnt", MAX_FNT_BYTES, metrics))
        return;
    std::unique_ptr<Graphics::Surface16> strip =
        Graphics::LoadImage(*fileSystem, entry.folder, entry.fileName + u".mgf");
    if (!strip)
        return;
    // Only the low 16 bits apply: NO_COLOUR_MASK (-1) becomes 0xFFFF, which keeps every bit.
    MaskColours(*strip, static_cast<uint16_t>(static_cast<uint32_t>(entry.colorMask) & 0xFFFFu));
    (void)entry.font->Load(metrics, std::move(strip));
}

void FontRegistry::LoadPending() {
    for (int32_t index : pending) {
        if (entries[index] != nullptr)
            LoadEntry(*entries[index]);
    }
    pending.Clear();
    loaded = true;
}

void FontRegistry::ReleaseAll() {
    // Starts at 1, leaving the placeholder alone.
    for (int32_t index = 1; index < entries.Count(); ++index) {
        if (entries[index] == nullptr)
            continue;
        entries[index]->font.reset();
        // An index already queued is not added twice, so LoadPending loads it only once.
        bool queued = false;
        for (int32_t p : pending)
            queued = queued || p == index;
        if (!queued)
            pending.Append(index);
    }
    // True only when nothing is queued, as with a registry holding just the placeholder.
    loaded = pending.Count() == 0;
}

int32_t FontRegistry::IndexOf(const String& name) const {
    for (int32_t i = 1; i < entries.Count(); ++i) {
        if (entries[i] != nullptr && entries[i]->name == name)
            return i;
    }
    return 0;
}

Utils::BitmapFont* FontRegistry::GetFont(int32_t index) const {
    // Index 0 means the first registered font; with only the placeholder, index 1 is past the end
    // and null comes back.
    if (index == 0)
        index = 1;
    if (index < 0 || index >= entries.Count() || entries[index] == nullptr)
        return nullptr;
    return entries[index]->font.get();
}

const String* FontRegistry::NameAt(int32_t index) const {
    if (index < 0 || index >= entries.Count() || entries[index] == nullptr)
        return nullptr;
    return &entries[index]->name;
}
