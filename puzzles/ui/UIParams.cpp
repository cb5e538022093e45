#include "puzzles/ui/UIParams.h"

#include "engine/core/Bytes.h"

namespace UI {

namespace {

// Entry data and class names are padded with zero bytes to a multiple of four.
uint64_t Padded(uint64_t size) {
    return (size + 3) & ~uint64_t{3};
}

void AppendPadding(std::vector<uint8_t>& out, size_t size) {
    out.insert(out.end(), static_cast<size_t>(Padded(size) - size), 0);
}

// The layout's integer text: an optional minus, then every character adds its distance from '0'
// to ten times the value so far. Nothing is rejected; the arithmetic wraps like the 32-bit
// machine it was written for.
int32_t ParseLayoutInt(const String& text) {
    int32_t i = 0;
    bool negative = false;
    if (text.Length() > 0 && text[0] == u'-') {
        negative = true;
        i = 1;
    }
    uint32_t value = 0;
    for (; i < text.Length(); ++i)
        value = value * 10u + static_cast<uint32_t>(static_cast<int32_t>(text[i]) - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

} // namespace

void UIXMLParamsBinary::AddAttribute(const String& attributeName, const String& value) {
    if (attributeName.IsEmpty() || value.IsEmpty())
        return;
    attributes[std::u16string(attributeName.View())] = value;
}

const String* UIXMLParamsBinary::Find(std::u16string_view key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
}

void UIXMLParamsBinary::AppendEntryHeader(uint32_t size) {
    ByteWriter writer(output);
    writer.U32(queryCount);
    writer.U32(size);
    ++entryCount;
}

String UIXMLParamsBinary::GetString(std::u16string_view key, const String& defaultValue) {
    const String* stored = Find(key);
    String value = stored != nullptr ? *stored : defaultValue;
    if (!(value == defaultValue)) {
        const auto size = static_cast<uint32_t>((value.Length() + 1) * 2);
        AppendEntryHeader(size);
        ByteWriter writer(output);
        for (int32_t i = 0; i < value.Length(); ++i)
            writer.U16(value[i]);
        writer.U16(0);
        AppendPadding(output, size);
    }
    ++queryCount;
    return value;
}

int32_t UIXMLParamsBinary::GetInt(std::u16string_view key, int32_t defaultValue) {
    const String* stored = Find(key);
    // A lone "x" stands for an absent value, so a layout can spell out that a default is meant.
    if (stored == nullptr || *stored == u"x") {
        ++queryCount;
        return defaultValue;
    }
    int32_t value = ParseLayoutInt(*stored);
    if (value != defaultValue) {
        AppendEntryHeader(4);
        ByteWriter(output).I32(value);
    }
    ++queryCount;
    return value;
}

UIBinaryParams::UIBinaryParams(const uint8_t* data, size_t size, size_t& position)
    : data(data), size(size), position(position) {
    if (!ReadU32(entryCount))
        return;
    if (entryCount > 0) {
        hasNext = ReadU32(nextIndex);
        if (!hasNext)
            nextIndex = NO_INDEX;
    }
}

bool UIBinaryParams::ReadU32(uint32_t& value) {
    if (failed || size - position < 4) {
        failed = true;
        return false;
    }
    ByteReader reader(data + position, 4);
    value = reader.U32();
    position += 4;
    return true;
}

bool UIBinaryParams::ReadEntryData(const uint8_t*& bytes, uint32_t& entrySize) {
    if (!ReadU32(entrySize))
        return false;
    if (Padded(entrySize) > size - position) {
        failed = true;
        return false;
    }
    bytes = data + position;
    position += static_cast<size_t>(Padded(entrySize));
    return true;
}

void UIBinaryParams::Advance() {
    ++entriesRead;
    hasNext = false;
    nextIndex = NO_INDEX;
    if (entriesRead < entryCount)
        hasNext = ReadU32(nextIndex);
}

String UIBinaryParams::GetString(std::u16string_view key, const String& defaultValue) {
    static_cast<void>(key);
    String result = defaultValue;
    if (hasNext && nextIndex == queryCount) {
        const uint8_t* bytes = nullptr;
        uint32_t entrySize = 0;
        if (ReadEntryData(bytes, entrySize)) {
            // The text ends at its zero character or at the end of the entry, whichever is first.
            std::u16string units;
            units.reserve(entrySize / 2);
            for (uint32_t i = 0; i + 1 < entrySize; i += 2) {
                auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
                if (unit == 0)
                    break;
                units.push_back(unit);
            }
            result = String();
            result.Assign(units.data(), static_cast<int32_t>(units.size()));
            Advance();
        } else {
            hasNext = false;
        }
    }
    ++queryCount;
    return result;
}

int32_t UIBinaryParams::GetInt(std::u16string_view key, int32_t defaultValue) {
    static_cast<void>(key);
    int32_t result = defaultValue;
    if (hasNext && nextIndex == queryCount) {
        const uint8_t* bytes = nullptr;
        uint32_t entrySize = 0;
        if (ReadEntryData(bytes, entrySize)) {
            // Entries are self-describing by size: an odd-sized one is stepped over whole and
            // answers the default rather than reading into the next entry.
            if (entrySize >= 4)
                result = ByteReader(bytes, 4).I32();
            Advance();
        } else {
            hasNext = false;
        }
    }
    ++queryCount;
    return result;
}

bool UIBinaryParams::SkipRest() {
    while (!failed && hasNext) {
        const uint8_t* bytes = nullptr;
        uint32_t entrySize = 0;
        if (!ReadEntryData(bytes, entrySize))
            break;
        Advance();
    }
    return !failed;
}

} // namespace UI
