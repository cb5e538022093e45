#pragma once

#include "puzzles/pentomino/PentominoProgress.h"

#include <cstdint>
#include <span>
#include <vector>

class FileSystem;

// What the player sees on screen that "settings.dat" has no place for, kept beside it so that
// file keeps its layout: the Pentomino pieces and clock, and the logic grid's clock.
struct ScreenProgress {
    PentominoProgress pentomino;
    uint32_t logicGridElapsedMs = 0;
};

// The file in the root of the program's file tree.
inline constexpr const char16_t* PROGRESS_FILE = u"progress.dat";

// The file's bytes: a version, the Pentomino record, the logic grid's clock.
[[nodiscard]] std::vector<uint8_t> EncodeProgress(const ScreenProgress& progress);
// Reads bytes over out; false (out untouched) when they are not a whole record of this version
// or hold values the screens never write.
[[nodiscard]] bool DecodeProgress(std::span<const uint8_t> bytes, ScreenProgress& out);

// Reads the file when there is a readable one (otherwise nothing is kept: the screens start
// afresh), and replaces it in one step; false when it could not be written.
void ReadProgressFile(FileSystem& files, ScreenProgress& progress);
[[nodiscard]] bool WriteProgressFile(FileSystem& files, const ScreenProgress& progress);
