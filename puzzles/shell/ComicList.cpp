/*
 * Builds a sorted table of comic file names from the comics folder, keeping each name's leading
 * number, and splits names into number and title.
 */
#include "puzzles/shell/ComicList.h"

#include "engine/io/FileSystem.h"
#include "puzzles/shell/SettingsRecord.h"

void ComicList::Load(FileSystem& files) {
    names.Clear();
    Folder* folder = files.Root() != nullptr ? files.FindFolder(files.Root(), FOLDER) : nullptr;
    if (folder == nullptr)
        return;
    for (int32_t i = 0; i < folder->FileCount(); ++i) {
        const String& name = folder->FileAt(i)->name;
        const int32_t number = NumberOf(name);
        // Left out are names without a four-digit prefix (-1) and names whose number is
        // RewardProgress::COMIC_FLAGS or more.
        if (number >= 0 && number < RewardProgress::COMIC_FLAGS)
            names.Set(name, number);
    }
}

int32_t ComicList::NumberOf(const String& fileName) {
    std::u16string_view v = fileName.View();
    // Only the first four characters count: "0042_Harbour.mgf" gives 42, while "42_x.mgf" gives
    // -1.
    if (v.size() < 4)
        return -1;
    int32_t number = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (v[i] < u'0' || v[i] > u'9')
            return -1;
        number = number * 10 + (v[i] - u'0');
    }
    return number;
}

String ComicList::TitleOf(const String& fileName) {
    std::u16string_view v = fileName.View();
    const size_t underscore = v.find(u'_');
    if (underscore == std::u16string_view::npos)
        return String();
    const size_t stop = v.find(u'.', underscore + 1);
    if (stop == std::u16string_view::npos)
        return String();
    // For "0042_Harbour.mgf" the underscore is at 4 and the full stop at 12, so 7 characters from
    // index 5 give "Harbour".
    return String(fileName, static_cast<int32_t>(underscore + 1),
                  static_cast<int32_t>(stop - underscore - 1));
}
