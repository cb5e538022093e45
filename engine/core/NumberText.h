#pragma once

#include <cstdint>
#include <string_view>

// Numbers typed by people (command lines, scripts): the whole word must be the number, so "12x"
// or "" is refused rather than read as 12 or 0. On refusal the value is left as it was.

// A decimal integer from low to high.
[[nodiscard]] bool ParseWholeNumber(std::string_view word, int32_t low, int32_t high,
                                    int32_t& value);
// The same for the wider values the tools take (seeds, colours): decimal, or hexadecimal after
// "0x", as colours are written.
[[nodiscard]] bool ParseWholeNumber(std::string_view word, int64_t low, int64_t high,
                                    int64_t& value);
// A finite decimal number (no NaN, no infinity, nothing out of float's range).
[[nodiscard]] bool ParseFiniteFloat(std::string_view word, float& value);
