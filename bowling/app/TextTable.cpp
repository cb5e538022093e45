#include "bowling/app/TextTable.h"

#include "engine/io/FileSystem.h"

#include <cstring>

namespace {

// Reading the whole table at once; a text file this large is no text table of ours.
constexpr int32_t MaxFileSize = 4 << 20;

int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

char16_t ReadUnit(const uint8_t* p) {
    return static_cast<char16_t>(p[0] | (p[1] << 8));
}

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
    if (bytes.size() < HeaderSize)
        return false;
    for (size_t i = 0; i < Magic.size(); ++i)
        if (ReadUnit(bytes.data() + 2 * i) != Magic[i])
            return false;
    const int32_t count = ReadInt32(bytes.data() + 48);
    // Every block takes at least its four integers and a terminator.
    constexpr size_t MinBlock = 18;
    const size_t rest = bytes.size() - HeaderSize;
    if (count < 0 || static_cast<size_t>(count) > rest / MinBlock)
        return false;

    std::vector<TextBlock> parsed(static_cast<size_t>(count));
    size_t at = HeaderSize;
    for (TextBlock& block : parsed) {
        if (bytes.size() - at < MinBlock)
            return false;
        block.a = ReadInt32(bytes.data() + at);
        block.b = ReadInt32(bytes.data() + at + 4);
        block.c = ReadInt32(bytes.data() + at + 8);
        block.d = ReadInt32(bytes.data() + at + 12);
        at += 16;
        for (;;) {
            if (bytes.size() - at < 2)
                return false; // the last text has no terminator
            const char16_t unit = ReadUnit(bytes.data() + at);
            at += 2;
            if (unit == 0)
                break;
            block.text.push_back(unit);
        }
    }
    // The views point into the texts, so they are taken once the blocks no longer move.
    for (TextBlock& block : parsed)
        SplitParagraphs(block);
    std::memcpy(header.data(), bytes.data() + 8, header.size());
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
