#include "bowling/resources/TextTable.h"

#include "bowling/view/LocFile.h"
#include "engine/io/FileSystem.h"

namespace {

// Reading the whole table at once; a text file this large is no text table of ours.
constexpr int32_t MaxFileSize = 4 << 20;

// Splits text at every CR LF CR LF; each separator ends a paragraph and the next one starts
// right after it. A text without separators is one paragraph.
void SplitParagraphs(TextBlock& block) {
    static constexpr std::u16string_view Separator = u"\r\n\r\n";
    const std::u16string_view text = block.text;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(Separator, start);
        if (at == std::u16string_view::npos) {
            block.paragraphs.push_back(text.substr(start));
            return;
        }
        block.paragraphs.push_back(text.substr(start, at - start));
        start = at + Separator.size();
    }
}

} // namespace

bool TextTable::Load(std::span<const uint8_t> bytes) {
    LocFile::Contents contents;
    std::string error;
    if (!LocFile::Decode(bytes, contents, error))
        return false;
    std::vector<TextBlock> parsed(contents.blocks.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        LocFile::Block& from = contents.blocks[i];
        parsed[i].a = from.a;
        parsed[i].b = from.b;
        parsed[i].c = from.c;
        parsed[i].d = from.d;
        parsed[i].text = std::move(from.text);
    }
    // The views point into the texts, so they are taken once the blocks no longer move.
    for (TextBlock& block : parsed)
        SplitParagraphs(block);
    header = contents.label;
    blocks = std::move(parsed);
    return true;
}

bool TextTable::Load(FileSystem& files) {
    std::vector<uint8_t> bytes;
    return files.ReadAll(files.Root(), u"eng.loc", MaxFileSize, bytes) && Load(bytes);
}

const TextBlock& TextTable::Block(int32_t block) const {
    static const TextBlock empty;
    return block >= 0 && block < Count() ? blocks[static_cast<size_t>(block)] : empty;
}

std::optional<std::u16string_view> TextTable::Paragraph(int32_t block, int32_t k) const {
    const TextBlock& b = Block(block);
    if (k < 0 || k >= static_cast<int32_t>(b.paragraphs.size()))
        return std::nullopt;
    return b.paragraphs[static_cast<size_t>(k)];
}
