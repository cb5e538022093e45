#pragma once

#include "puzzles/cube/CubeSettings.h"
#include "puzzles/logicgrid/LogicGridSave.h"
#include "puzzles/sudoku/SudokuSettings.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class FileSystem;
struct PentominoFigure;

// The comics a player opened and the points to spend on them.
struct RewardProgress {
    static constexpr int32_t COMIC_FLAGS = 1000;
    // Indexed by the comic's number; 1 = opened.
    std::array<int32_t, COMIC_FLAGS> unlocked{};
    uint32_t availablePoints = 0;
    uint32_t totalPoints = 0;
};

// Every game's progress as "settings.dat" keeps it. A fresh record is a fresh player: no Sudoku
// or cube game to continue, no figure chosen, no logic grid, nothing unlocked, no points.
struct SettingsRecord {
    SettingsRecord();

    SudokuSettings sudoku;
    CubeSettings cube;
    LogicGridSave logicGrid;
};

// The file in the root of the program's file tree.
inline constexpr const char16_t* SETTINGS_FILE = u"settings.dat";
// Where a damaged settings file is kept before the program replaces it.
inline constexpr const char16_t* SETTINGS_BAD_FILE = u"settings.dat.bad";

// The file's bytes: the Sudoku block, the cube items, the figures' solved flags (one pair per
// figure of the table), the logic grid, the comic flags and the two point counters.
[[nodiscard]] std::vector<uint8_t> EncodeSettings(const SettingsRecord& record,
                                                  std::span<const PentominoFigure> figures,
                                                  const RewardProgress& rewards);

// What reading a settings file found.
struct SettingsDecodeResult {
    // Every item decoded and nothing was left over.
    bool complete = true;
    // When not complete: the first item that did not decode ("cube lists", "points", ...).
    std::string damagedItem;
};

// Reads the file's bytes over the given values, item by item. An item that does not decode keeps
// its value from before (the defaults of a fresh record); a fixed-size item that holds impossible
// values is skipped and reading goes on after it, while a list whose count runs past the end of
// the data ends the reading, since nothing after it can be found. The comic flags and the points
// are the last 4008 bytes of a whole file, so when reading stopped early in a file that has an
// intact-looking tail (flags 0 or 1, available points not above the total), they are taken from
// there: a damaged game never costs the player the points and comics earned.
SettingsDecodeResult DecodeSettings(std::span<const uint8_t> bytes, SettingsRecord& record,
                                    std::span<PentominoFigure> figures, RewardProgress& rewards);

// Reading and writing the file in the program's file tree.
class SettingsFile {
public:
    // Largest file accepted; far above what any real record needs (the lists are short).
    static constexpr int32_t MAX_BYTES = 16 * 1024 * 1024;

    // Reads "settings.dat" when it exists. A damaged file is read as far as it decodes, its bytes
    // are kept as "settings.dat.bad", and one line saying so is returned in warning (empty
    // otherwise). A missing file changes nothing.
    static void Read(FileSystem& files, SettingsRecord& record, std::span<PentominoFigure> figures,
                     RewardProgress& rewards, std::string& warning);
    // Replaces "settings.dat" in one step (temporary file, flush, rename): a failure or a crash
    // part way leaves the previous file as it was. False when the file could not be written.
    [[nodiscard]] static bool Write(FileSystem& files, const SettingsRecord& record,
                                    std::span<const PentominoFigure> figures,
                                    const RewardProgress& rewards);
};
