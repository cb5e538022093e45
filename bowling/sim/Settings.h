#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One line of a high-score table: a score below 1 marks an empty entry. The name is stored as
// 10 UTF-16 code units, NUL-terminated, so it holds at most 9 characters.
struct HighScoreEntry {
    static constexpr size_t NameUnits = 10;
    static constexpr size_t MaxNameLength = NameUnits - 1;

    int32_t score = 0;
    std::array<char16_t, NameUnits> name = {};

    // The name up to its terminator.
    [[nodiscard]] std::u16string_view Name() const;
    // Stores the name, truncated to MaxNameLength units; the rest of the field becomes 0.
    void SetName(std::u16string_view text);
};

// The bowling program's settings, the 288-byte little-endian record of "Settings.dat". Loading
// and saving the file belongs to the application; this class only turns the record into values
// and back, byte for byte, and runs the high-score tables.
class Settings {
public:
    static constexpr size_t RecordSize = 288;
    static constexpr int32_t TableSize = 5;

    // A playable default: volume 255, pin size 8, lane 0, sound on, empty tables.
    Settings();

    // Decodes a record. Anything but exactly RecordSize bytes fails and changes nothing. Values
    // that would mislead the program (a pin size other than 7 or 8, a lane outside 0-3, a volume
    // outside 0-255, a name without terminator) are repaired in the decoded copy.
    [[nodiscard]] bool FromBytes(std::span<const uint8_t> bytes);
    // The record; reserved and padding bytes are written back as they were read.
    [[nodiscard]] std::vector<uint8_t> ToBytes() const;

    // Table of a pin size: 1 for 7, 0 for 8, -1 for anything else.
    [[nodiscard]] static int32_t TableFor(int32_t pinSize);
    // True when score is at least 1 and some entry of the pin size's table scores at most score.
    [[nodiscard]] bool Qualifies(int32_t score, int32_t pinSize) const;
    // Stores the score above the first entry that scores at most as much (so a new score goes
    // above older equal ones), dropping the last entry; false when it does not qualify (a
    // score below 1 never does).
    bool InsertHighScore(int32_t score, int32_t pinSize, std::u16string_view name);

    // Empties every entry of table 0 or 1 (score 0, empty name); other numbers change nothing.
    void ClearTable(int32_t table);

    [[nodiscard]] const HighScoreEntry& Entry(int32_t table, int32_t i) const {
        return tables[static_cast<size_t>(table)][static_cast<size_t>(i)];
    }

    int32_t volume = 255;
    int32_t pinSize = 8;
    int32_t lane = 0;
    bool soundOn = true;

private:
    std::array<uint8_t, 32> reserved = {};
    std::array<std::array<HighScoreEntry, TableSize>, 2> tables = {};
    uint8_t soundByte = 1; // the byte as read, so that a non-zero "on" value survives a save
    std::array<uint8_t, 3> padding = {};
};
