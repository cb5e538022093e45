#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class FileSystem;

// One numbered entry of "eng.loc": four integers whose meaning the screen using the block fixes
// (as a rule a position and a size), its text and the text's paragraphs.
struct TextBlock {
    int32_t a = 0, b = 0, c = 0, d = 0;
    std::u16string text;
    // The paragraphs: views into text, split at every CR LF CR LF.
    std::vector<std::u16string_view> paragraphs;
};

// The parsed "eng.loc" (read by LocFile): the program's texts and most screen positions,
// addressed by block number.
class TextTable {
public:
    TextTable() = default;
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // Parses a whole file. False (and the table unchanged) on a wrong magic, a short header, a
    // negative count, or blocks that run past the end of the data.
    [[nodiscard]] bool Load(std::span<const uint8_t> bytes);
    // Reads "eng.loc" from the root of the file tree.
    [[nodiscard]] bool Load(FileSystem& files);

    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(blocks.size()); }
    // The block, or an empty one (all zero, no text) for a number the file does not have.
    [[nodiscard]] const TextBlock& Block(int32_t block) const;
    [[nodiscard]] std::u16string_view Text(int32_t block) const { return Block(block).text; }
    // The k-th paragraph (from 0), or none past the last.
    [[nodiscard]] std::optional<std::u16string_view> Paragraph(int32_t block, int32_t k) const;
    [[nodiscard]] int32_t ParagraphCount(int32_t block) const {
        return static_cast<int32_t>(Block(block).paragraphs.size());
    }
    // The 40 header bytes the program does not interpret, kept as read.
    [[nodiscard]] const std::array<uint8_t, 40>& Header() const { return header; }

private:
    std::array<uint8_t, 40> header = {};
    std::vector<TextBlock> blocks;
};
