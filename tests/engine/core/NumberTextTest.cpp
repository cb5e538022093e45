/*
 * Tests the parsers from text to numbers. ParseWholeNumber accepts a whole word of plain digits
 * inside the given range, and its 64-bit form also accepts a 0x prefix for hex. ParseFiniteFloat
 * accepts only a whole word that names a finite float. A refused word leaves the output untouched.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <string_view>

// With the range 0..8, 9 is out of range, and a sign, an empty word, a space or a trailing letter
// refuses the word. An overflowing value is refused rather than wrapped.
TEST(NumberText, WholeNumbersMustBeTheWholeWordAndInRange) {
    struct Case {
        std::string_view word;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},    {"8", true, 8},    {"9", false, -1},
        {"-1", false, -1}, {"", false, -1},   {"3x", false, -1},
        {" 3", false, -1}, {"+3", false, -1}, {"99999999999", false, -1},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(ParseWholeNumber(c.word, 0, 8, value), c.ok) << c.word;
        EXPECT_EQ(value, c.value) << c.word << ": a refused word must leave the value alone";
    }
}

// Only 0x or 0X starts hex, so a leading zero stays decimal and 010 is ten. The upper bound
// 0xFFFFFFFF admits 4294967295 but not one more.
TEST(NumberText, WideNumbersTakeHexadecimalAfter0x) {
    struct Case {
        std::string_view word;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {
        {"4294967295", true, 4294967295},
        {"0xFFFFFFFF", true, 0xFFFFFFFF},
        {"0X1f", true, 31},
        {"010", true, 10},
        {"0x", false, -1},
        {"0x-1", false, -1},
        {"-1", false, -1},
        {"4294967296", false, -1},
        {"0x1g", false, -1},
        {"99999999999999999999", false, -1},
    };
    for (const Case& c : cases) {
        int64_t value = -1;
        EXPECT_EQ(ParseWholeNumber(c.word, 0, 0xFFFFFFFF, value), c.ok) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
    }
}

// 1e39 is too large for a float and is refused like nan and inf. value starts at 7 to show that a
// refused word leaves it alone.
TEST(NumberText, FloatsMustBeFiniteAndTheWholeWord) {
    struct Case {
        std::string_view word;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5f},  {"-120", true, -120.0f}, {"1e3", true, 1000.0f},
        {"nan", false, 7.0f}, {"inf", false, 7.0f},    {"1e39", false, 7.0f},
        {"", false, 7.0f},    {"2.5m", false, 7.0f},
    };
    for (const Case& c : cases) {
        float value = 7.0f;
        EXPECT_EQ(ParseFiniteFloat(c.word, value), c.ok) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
    }
}
