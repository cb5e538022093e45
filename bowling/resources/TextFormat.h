#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Expands the integer conversions of a text taken from the data files ("%d / %d", "%3d").
// Only %d, %i and %u, with an optional '-' or '0' flag and a width up to 9, take the next value;
// "%%" is a percent sign; anything else, and a conversion without a value left, is copied as it
// stands. A data file can therefore never make the program read arguments it did not pass.
// The result is cut to maxLength units.
[[nodiscard]] std::u16string FormatIntegers(std::u16string_view format,
                                            std::initializer_list<int32_t> values,
                                            size_t maxLength = std::u16string::npos);
