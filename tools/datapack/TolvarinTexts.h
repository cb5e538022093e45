#pragma once

#include "bowling/view/LocFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The bowling program's texts: the text source in data/tolvarin compiled into "eng.loc", and the
// rules the check holds the blocks to.
namespace TolvarinTexts {

using TextBlock = LocFile::Block;

// The text source: "@N A B C D" starts block N (numbers consecutive from 0), the lines after it
// are its text (joined with CR LF; blank lines separate paragraphs with CR LF CR LF), "#" lines
// are comments. False with a message in error.
[[nodiscard]] bool ParseTextSource(const std::string& source, std::vector<TextBlock>& blocks,
                                   std::string& error);
// "eng.loc" with the pack's label in its free header bytes.
[[nodiscard]] std::vector<uint8_t> EncodeLoc(const std::vector<TextBlock>& blocks);
// Reads "eng.loc" the way the program does; false with a message for a file it would refuse.
[[nodiscard]] bool DecodeLoc(std::span<const uint8_t> bytes, std::vector<TextBlock>& blocks,
                             std::string& error);
// The paragraphs of a block's text (separated by CR LF CR LF), as the help pages are.
[[nodiscard]] std::vector<std::u16string> Paragraphs(const std::u16string& text);
// The page label format: exactly two integer conversions (%d, %i or %u with optional flags
// and width) and "%%"; anything else cannot be expanded by the program's formatter. Expands
// it with the two values into label.
[[nodiscard]] bool ExpandPageLabel(const std::u16string& format, int32_t page, int32_t pages,
                                   std::u16string& label);

} // namespace TolvarinTexts
