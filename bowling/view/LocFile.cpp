/*
 * Writes and reads the text-block file. It has a 52-byte header of magic, label and count, then
 * blocks of four integers and a 0-ended UTF-16 text. Decode fills a separate Contents and moves it
 * into the caller's only when every block reads in full.
 */
#include "bowling/view/LocFile.h"

#include "engine/core/Bytes.h"

#include <string_view>

namespace LocFile {

namespace {

constexpr std::u16string_view Magic = u"LOC.";
// 8 bytes of magic plus the 40 label bytes.
constexpr size_t CountOffset = 48;

} // namespace

std::vector<uint8_t> Encode(const std::vector<Block>& blocks, std::u16string_view label) {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    for (char16_t c : Magic)
        w.U16(c);
    for (size_t i = 0; i < LabelSize / 2; ++i)
        w.U16(i < label.size() ? label[i] : u'\0');
    w.I32(static_cast<int32_t>(blocks.size()));
    for (const Block& b : blocks) {
        w.I32(b.a);
        w.I32(b.b);
        w.I32(b.c);
        w.I32(b.d);
        for (char16_t c : b.text)
            w.U16(c);
        w.U16(0);
    }
    return out;
}

bool Decode(std::span<const uint8_t> bytes, Contents& contents, std::string& error) {
    ByteReader r(bytes);
    // A file shorter than the header fails here with the same message as a wrong magic.
    bool magic = bytes.size() >= HeaderSize;
    for (char16_t c : Magic)
        magic = magic && r.U16() == c;
    if (!magic) {
        error = "no \"LOC.\" header";
        return false;
    }
    Contents read;
    (void)r.Bytes(read.label.data(), LabelSize);
    (void)r.Seek(CountOffset);
    const int32_t count = r.I32();
    // Each block needs at least 18 bytes, so the count is bounded before the resize. An 88-byte
    // file leaves 36 bytes after the count, room for at most 2 blocks.
    if (count < 0 || static_cast<size_t>(count) > r.Remaining() / MinBlockSize) {
        error = "block count " + std::to_string(count) + " does not fit the file";
        return false;
    }
    read.blocks.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < read.blocks.size(); ++i) {
        Block& b = read.blocks[i];
        b.a = r.I32();
        b.b = r.I32();
        b.c = r.I32();
        b.d = r.I32();
        if (!r.Ok()) {
            error = "block " + std::to_string(i) + " is cut short";
            return false;
        }
        for (char16_t c = r.U16(); c != 0 && r.Ok(); c = r.U16())
            b.text.push_back(c);
        if (!r.Ok()) {
            error = "the text of block " + std::to_string(i) + " is not ended";
            return false;
        }
    }
    // Bytes after the last block are not checked.
    contents = std::move(read);
    return true;
}

} // namespace LocFile
