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
    if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v))
        return false;
    value = v;
    return true;
}
