#pragma once

#include "engine/core/String.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

// The parameters a window reads in its constructor, from whichever form the layout has. Every
// read passes the field's current value as the default. Keys are views, so the literal keys of
// the window classes cost nothing to pass.
class UIParams {
public:
    virtual ~UIParams() = default;
    // The string stored for key, or defaultValue.
    virtual String GetString(std::u16string_view key, const String& defaultValue) = 0;
    // The integer stored for key, or defaultValue.
    virtual int32_t GetInt(std::u16string_view key, int32_t defaultValue) = 0;
};

// Parameters of one XML Window element. Each answer that differs from the default is also
// appended to the compiled layout as an entry tagged with the ordinal of the query, so the
// compiled form replays exactly the values this build used.
class UIXMLParamsBinary final : public UIParams {
public:
    explicit UIXMLParamsBinary(std::vector<uint8_t>& output) : output(output) {}

    // Enters an attribute (both already decoded); empty names or values are left out, and a
    // later attribute of the same name replaces an earlier one.
    void AddAttribute(const String& attributeName, const String& value);

    String GetString(std::u16string_view key, const String& defaultValue) override;
    int32_t GetInt(std::u16string_view key, int32_t defaultValue) override;

    [[nodiscard]] uint32_t EntryCount() const { return entryCount; }
    [[nodiscard]] uint32_t QueryCount() const { return queryCount; }

private:
    // The attribute text for key, or null.
    [[nodiscard]] const String* Find(std::u16string_view key) const;
    void AppendEntryHeader(uint32_t size);

    // Ordered by name and searched by halving; lookups take a view, so a query allocates nothing.
    std::map<std::u16string, String, std::less<>> attributes;
    std::vector<uint8_t>& output;
    uint32_t entryCount = 0;
    uint32_t queryCount = 0;
};

// Parameters of one record of the compiled layout. The stream position is shared by the whole
// build; each query either consumes the next entry (when its ordinal is this query's) or answers
// the default. Reads never pass the end of the buffer: a short buffer sets the failed flag and
// every later answer is the default.
class UIBinaryParams final : public UIParams {
public:
    // Reads entryCount and the first entry's ordinal at *position.
    UIBinaryParams(const uint8_t* data, size_t size, size_t& position);

    String GetString(std::u16string_view key, const String& defaultValue) override;
    int32_t GetInt(std::u16string_view key, int32_t defaultValue) override;

    // Skips the entries no query consumed, so the next record starts where it should. False
    // when the buffer ends first.
    bool SkipRest();

    [[nodiscard]] bool Failed() const { return failed; }
    [[nodiscard]] uint32_t EntryCount() const { return entryCount; }
    [[nodiscard]] uint32_t EntriesRead() const { return entriesRead; }

    static constexpr uint32_t NO_INDEX = 65535;

private:
    // Reads the size field and returns a bounded view of the entry's data, moving past its
    // padding; false (and failed) when the buffer is too short.
    bool ReadEntryData(const uint8_t*& bytes, uint32_t& size);
    // Counts the consumed entry and fetches the next ordinal.
    void Advance();
    bool ReadU32(uint32_t& value);

    const uint8_t* data;
    size_t size;
    size_t& position;
    uint32_t entryCount = 0;
    uint32_t queryCount = 0;
    uint32_t entriesRead = 0;
    uint32_t nextIndex = NO_INDEX;
    // Whether nextIndex was read from the buffer; the ordinal 65535 is then a real one.
    bool hasNext = false;
    bool failed = false;
};

} // namespace UI
