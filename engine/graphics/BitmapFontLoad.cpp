// BitmapFont::Load from the file tree, apart from the rest of the font so that code which only
// works on memory (tools, fuzzers) does not pull in the file system.
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageLoad.h"
#include "engine/io/FileSystem.h"

#include <vector>

namespace Utils {

namespace {

// A ".fnt" holds at most 65535 ranges, glyphs and slices plus its kerning pairs; a file beyond
// this is not a font we made and is not read into memory.
constexpr int32_t MAX_FNT_BYTES = 16 * 1024 * 1024;

} // namespace

bool BitmapFont::Load(FileSystem& fileSystem, Folder* folder, const String& baseName) {
    Clear();
    std::vector<uint8_t> bytes;
    if (!fileSystem.ReadAll(folder, baseName + u".fnt", MAX_FNT_BYTES, bytes))
        return false;
    FontMetrics parsed;
    if (!DecodeFontMetrics(bytes, parsed))
        return false;
    auto newStrip = Graphics::LoadImage(fileSystem, folder, baseName + u".mgf");
    if (!newStrip)
        return false;
    return Load(std::move(parsed), std::move(newStrip));
}

} // namespace Utils
