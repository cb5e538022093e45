// Feeds arbitrary bytes to the puzzle program's two resource descriptions ("XML/resources.xml"
// and "XML/sounds.xml") and to the readers of the names they and the comics folder hold: a
// description is read or refused, every group it lists can be walked, and a name gives a number
// and a title without reading past its end.

#include "engine/io/FileSystem.h"
#include "platform/Sound.h"
#include "puzzles/app/SoundManager.h"
#include "puzzles/resources/ResourceRegistry.h"
#include "puzzles/shell/ComicList.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    // Nothing is loaded from the tree: a description only names what a group would load.
    FileSystem files;
    ResourceRegistry resources(files);
    if (resources.ParseDescription(text, size)) {
        for (int32_t g = 0; g < resources.GroupCount(); ++g) {
            const ResourceGroup& group = resources.GroupAt(g);
            // Every name is a piece of the text, so none can be longer than it.
            const auto longer = [size](const String& name) {
                return static_cast<size_t>(name.Length()) > size;
            };
            for (int32_t i = 0; i < group.images.Count(); ++i) {
                if (longer(group.images[i].name) || longer(group.images[i].fileName))
                    std::abort();
            }
            for (int32_t i = 0; i < group.fonts.Count(); ++i) {
                if (longer(group.fonts[i].name) || longer(group.fonts[i].fileName))
                    std::abort();
            }
        }
    }
    Platform::SilentSound sound;
    SoundManager sounds(sound, files);
    static_cast<void>(sounds.ParseDescription(text, size));

    const std::string bytes(text, size);
    static_cast<void>(ResourceRegistry::ParseColour(bytes.c_str()));
    const String name = String::FromUtf8(bytes);
    const int32_t number = ComicList::NumberOf(name);
    if (number < -1 || number > 9999)
        std::abort();
    if (ComicList::TitleOf(name).Length() > name.Length())
        std::abort();
    return 0;
}
