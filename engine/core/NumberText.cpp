/*
 * Parses whole words as numbers. Each function accepts a word only when the conversion used every
 * character and reported no error, and, for integers, when the result lies inside the inclusive
 * low..high range. The output is written only then.
 */
#include "engine/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

bool ParseWholeNumber(std::string_view word, int32_t low, int32_t high, int32_t& value) {
    int32_t v = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, v);
    // An empty word is refused as well. from_chars takes no leading '+' or spaces, so " 5" or "+5"
    // fails, and "12x" stops at x and fails the ptr check.
    if (word.empty() || error != std::errc() || ptr != end || v < low || v > high)
        return false;
    value = v;
    return true;
}

bool ParseWholeNumber(std::string_view word, int64_t low, int64_t high, int64_t& value) {
    int base = 10;
    // This needs more than two characters, so a bare "0x" is read in base 10 and fails at the x.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
        // from_chars would take "0x-1" as minus one.
        if (!word.empty() && word[0] == '-')
            return false;
    }
    int64_t v = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, v, base);
    if (word.empty() || error != std::errc() || ptr != end || v < low || v > high)
        return false;
    value = v;
    return true;
}

bool ParseFiniteFloat(std::string_view word, float& value) {
    if (word.empty())
        return false;
    // strtof wants a terminated string; a word is short.
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    // strtof sets errno to ERANGE on overflow and may set it on underflow. isfinite then turns
    // away words such as "inf" or "nan", which strtof does accept.
    if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v))
        return false;
    value = v;
    return true;
}
