/*
 * Turns the 288-byte settings record into fields and back, and keeps two five-row high-score
 * tables, one per pin size. FromBytes decodes into a staged copy, repairs out-of-range values, and
 * only then replaces the object. ToBytes writes the reserved, padding and sound bytes back as they
 * were read. Qualifies and InsertHighScore use the same test, so a score qualifies exactly when
 * InsertHighScore would store it.
 */
#include "bowling/sim/Settings.h"

#include "engine/core/Bytes.h"

// Stops at the first 0 unit or after all ten units. FromBytes forces the last unit to 0, so a
// decoded name is at most nine units long.
std::u16string_view HighScoreEntry::Name() const {
    size_t length = 0;
    while (length < NameUnits && name[length] != 0)
        ++length;
    return {name.data(), length};
}

void HighScoreEntry::SetName(std::u16string_view text) {
    // Zeroing first clears units left over from a longer earlier name. Unit nine stays 0 because
    // at most nine units are copied.
    name.fill(0);
    const size_t length = text.size() < MaxNameLength ? text.size() : MaxNameLength;
    for (size_t i = 0; i < length; ++i)
        name[i] = text[i];
}

Settings::Settings() = default;

bool Settings::FromBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() != RecordSize)
        return false;
    // The reads add up to the record size: 32 reserved bytes, 12 for volume, pin size and lane, 2
    // x 5 x (4 + 20) = 240 for the tables, 1 sound byte and 3 padding bytes, 288 in all.
    Settings staged;
    ByteReader r(bytes);
    r.Bytes(staged.reserved.data(), staged.reserved.size());
    staged.volume = r.I32();
    staged.pinSize = r.I32();
    staged.lane = r.I32();
    for (auto& table : staged.tables) {
        for (HighScoreEntry& e : table) {
            e.score = r.I32();
            for (char16_t& unit : e.name)
                unit = static_cast<char16_t>(r.U16());
        }
    }
    staged.soundByte = r.U8();
    r.Bytes(staged.padding.data(), staged.padding.size());
    if (!r.Ok() || r.Remaining() != 0)
        return false;

    // Repairs: every later use indexes tables or passes these on without checking again.
    if (staged.volume < 0 || staged.volume > 255)
        staged.volume = 255;
    if (TableFor(staged.pinSize) < 0)
        staged.pinSize = 8;
    if (staged.lane < 0 || staged.lane > 3)
        staged.lane = 0;
    for (auto& table : staged.tables) {
        for (HighScoreEntry& e : table)
            e.name[HighScoreEntry::NameUnits - 1] = 0; // a name never runs past its field
    }
    // Any non-zero sound byte counts as on.
    staged.soundOn = staged.soundByte != 0;
    *this = staged;
    return true;
}

std::vector<uint8_t> Settings::ToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(RecordSize);
    ByteWriter w(out);
    w.Bytes(reserved.data(), reserved.size());
    w.I32(volume);
    w.I32(pinSize);
    w.I32(lane);
    for (const auto& table : tables) {
        for (const HighScoreEntry& e : table) {
            w.I32(e.score);
            for (char16_t unit : e.name)
                w.U16(unit);
        }
    }
    // Keep the stored byte when it agrees with the switch, so a record survives unchanged.
    w.U8(soundOn ? (soundByte != 0 ? soundByte : uint8_t{1}) : uint8_t{0});
    w.Bytes(padding.data(), padding.size());
    return out;
}

int32_t Settings::TableFor(int32_t size) {
    if (size == 7)
        return 1;
    if (size == 8)
        return 0;
    return -1;
}

bool Settings::Qualifies(int32_t score, int32_t size) const {
    const int32_t t = TableFor(size);
    // A score below 1 is how the table marks an empty row, so a gutter game cannot enter it.
    if (t < 0 || score < 1)
        return false;
    // Any row scoring at most score is enough. Empty rows score 0, so they accept any score of 1
    // or more.
    for (const HighScoreEntry& e : tables[static_cast<size_t>(t)]) {
        if (e.score <= score)
            return true;
    }
    return false;
}

bool Settings::InsertHighScore(int32_t score, int32_t size, std::u16string_view name) {
    const int32_t t = TableFor(size);
    if (t < 0 || score < 1)
        return false;
    auto& table = tables[static_cast<size_t>(t)];
    // Example: with 200, 150, 150, 0, 0 and a new 150, index 1 matches first. Rows 1 to 3 move
    // down and the last 0 drops off, giving 200, 150 (new), 150, 150, 0.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].score <= score) {
            for (size_t j = table.size() - 1; j > i; --j)
                table[j] = table[j - 1];
            table[i].score = score;
            table[i].SetName(name);
            return true;
        }
    }
    return false;
}

void Settings::ClearTable(int32_t table) {
    if (table != 0 && table != 1)
        return;
    for (HighScoreEntry& entry : tables[static_cast<size_t>(table)])
        entry = HighScoreEntry{};
}
