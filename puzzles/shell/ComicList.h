#pragma once

#include "engine/core/SortedStringTable.h"
#include "engine/core/String.h"

#include <cstdint>

class FileSystem;

// The comic pictures of the "comics" folder, by file name in ascending order. A name such as
// "0042_Harbour.mgf" is comic number 42 titled "Harbour".
class ComicList {
public:
    static constexpr const char16_t* FOLDER = u"comics";

    // Replaces the list with the files of the "comics" folder below the root; none when the folder
    // is missing. Only files whose names carry a number below 1000 (the number of unlock flags)
    // are listed: any other file could never be unlocked.
    void Load(FileSystem& files);

    [[nodiscard]] int32_t Count() const { return names.Count(); }
    [[nodiscard]] String FileName(int32_t index) const { return String(names.KeyAt(index)); }
    // The number in the first four characters, or -1 when they are not all digits.
    [[nodiscard]] static int32_t NumberOf(const String& fileName);
    // The text between the first underscore and the first full stop after it; empty without them.
    [[nodiscard]] static String TitleOf(const String& fileName);

private:
    SortedStringTable<int32_t> names;
};
