#pragma once

// Changing what the puzzle program saved, as a later start of it would find it.

#include "engine/io/FileSystem.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/shell/SettingsRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// Reads the settings saved in the program's folder as the program reads them (a warning about a
// damaged file fails the test), lets edit change them and writes them back.
inline void EditSavedSettings(const std::filesystem::path& folder,
                              const std::function<void(SettingsRecord&, RewardProgress&)>& edit) {
    FileSystem files(String::FromUtf8(folder.string() + "/"));
    ASSERT_EQ(files.Init(), 0);
    SettingsRecord record;
    std::vector<PentominoFigure> figures;
    LoadPentominoFigures(files, figures, nullptr);
    RewardProgress rewards;
    std::string warning;
    SettingsFile::Read(files, record, figures, rewards, warning);
    ASSERT_EQ(warning, "");
    edit(record, rewards);
    ASSERT_TRUE(SettingsFile::Write(files, record, figures, rewards));
}

} // namespace TestSupport
