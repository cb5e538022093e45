#pragma once

#include "puzzles/ui/Area.h"
#include "puzzles/ui/UIStyle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The parsed style file "uiconfig.xml": its styles in file order.
class UISystem {
public:
    // The style at index, or null.
    [[nodiscard]] UIStyle* GetStyle(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < styles.size()
                   ? styles[static_cast<size_t>(index)].get()
                   : nullptr;
    }

    // Replaces the configuration by the text of a style file (need not end in a NUL). Text that
    // does not parse, or whose top element is not UISystem, leaves the configuration empty and
    // returns false.
    bool Parse(const char* text, size_t size);

    std::vector<std::unique_ptr<UIStyle>> styles;
};

// A configuration from NUL-terminated style text; never null (empty when the text is no style
// file).
[[nodiscard]] std::unique_ptr<UISystem> ParseUIConfig(const char* text);
[[nodiscard]] std::unique_ptr<UISystem> ParseUIConfig(const char* text, size_t size);

// Reads a number like the C "%i" conversion: leading blanks, an optional sign, then "0x" and hex
// digits, a leading 0 and octal digits, or decimal digits, up to the first character that does
// not belong. False (value untouched) when there is no digit. A value beyond 32 bits saturates.
bool ParseCInt(std::u16string_view text, int32_t& value);

// A size of the style file: "*" natural (value -1), "%N" proportional N, anything else a fixed
// number. A number that does not read gives 0.
void ParseAreaSize(std::u16string_view text, int32_t& value, SizeMode& mode);
