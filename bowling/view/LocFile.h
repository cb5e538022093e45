#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// "eng.loc", the bowling program's texts, written by the pack tool and read by the program's
// TextTable (and by the tool's check): the one encoder and decoder of the format.
//
// Layout, little-endian: the magic "LOC." in four UTF-16 units, 40 bytes the program keeps but
// does not interpret (the pack tool writes a label there), the block count as int32 at offset 48,
// then each block: four int32 (as a rule a position and a size) and its text in UTF-16 units ended
// by a 0 unit.
namespace LocFile {

inline constexpr size_t HeaderSize = 52;
inline constexpr size_t LabelSize = 40;
// The smallest block: its four integers and the terminator of an empty text.
inline constexpr size_t MinBlockSize = 18;

struct Block {
    int32_t a = 0, b = 0, c = 0, d = 0;
    std::u16string text;
};

struct Contents {
    std::array<uint8_t, LabelSize> label = {};
    std::vector<Block> blocks;
};

// The file of blocks with label in the 40 free header bytes (at most 20 units; the rest zero).
[[nodiscard]] std::vector<uint8_t> Encode(const std::vector<Block>& blocks,
                                          std::u16string_view label = {});

// Reads a whole file into contents (replacing it); false with the reason in error on a wrong
// magic, a short header, a block count the file cannot hold, or a block that runs past the end.
[[nodiscard]] bool Decode(std::span<const uint8_t> bytes, Contents& contents, std::string& error);

} // namespace LocFile
