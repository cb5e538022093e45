/*
 * Implements the UTF-16 String. Assign copies units into data: it reuses the buffer when the new
 * content fits and allocates length + 1 units when the content grows. Append always builds a fresh
 * buffer of the combined length. Most copying constructors and assignments go through Assign, and
 * the number formatters build digits and then Assign them. Terminated keeps a separate mutable
 * copy, so const callers get a NUL-terminated pointer without touching data.
 */
#include "engine/core/String.h"

#include <cstring>
#include <utility>

namespace {

// A buffer for count units and the terminating 0, left unset: every caller fills it at once.
std::unique_ptr<char16_t[]> UnitBuffer(int32_t count) {
    return std::make_unique_for_overwrite<char16_t[]>(static_cast<size_t>(count) + 1);
}

// Counts units up to the first 0. A null pointer counts as 0, which Assign then turns into an
// empty string.
int32_t UnitCount(const char16_t* text) {
    int32_t n = 0;
    if (text) {
        while (text[n] != 0)
            ++n;
    }
    return n;
}

} // namespace

String::String(const char16_t* text) {
    Assign(text, UnitCount(text));
}

String::String(const char* text) {
    *this = text;
}

String::String(const String& other) {
    Assign(other.data.get(), other.length);
}

String::String(String&& other) noexcept
    : data(std::move(other.data)), length(std::exchange(other.length, 0)),
      terminatedCopy(std::move(other.terminatedCopy)),
      terminatedCapacity(std::exchange(other.terminatedCapacity, 0)) {}

String::String(const String& other, int32_t start, int32_t count) {
    if (start < 0)
        start = 0;
    if (start > other.length)
        start = other.length;
    // Out-of-range arguments are clamped rather than refused. With other "abcde", start 3 and
    // count 9 copy "de", and start 7 gives an empty string.
    if (count < 0 || count > other.length - start)
        count = other.length - start;
    Assign(other.data ? other.data.get() + start : nullptr, count);
}

String::~String() {
    Release();
}

void String::Release() {
    data.reset();
    terminatedCopy.reset();
    length = 0;
    terminatedCapacity = 0;
}

String& String::operator=(const String& other) {
    if (this != &other)
        Assign(other.data.get(), other.length);
    return *this;
}

String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        // Release frees our buffers first, so after the swaps other is left empty rather than
        // holding our old content.
        Release();
        std::swap(data, other.data);
        std::swap(length, other.length);
        std::swap(terminatedCopy, other.terminatedCopy);
        std::swap(terminatedCapacity, other.terminatedCapacity);
    }
    return *this;
}

String& String::operator=(const char16_t* text) {
    Assign(text, UnitCount(text));
    return *this;
}

String& String::operator=(const char* text) {
    int32_t n = text ? static_cast<int32_t>(std::strlen(text)) : 0;
    if (n == 0) {
        Assign(nullptr, 0);
        return *this;
    }
    // The buffer grows only when the text is longer; shorter text reuses it. Each byte becomes one
    // unit by its unsigned value, so this widens Latin-1 and does not decode UTF-8.
    if (n > length)
        data = UnitBuffer(n);
    for (int32_t i = 0; i < n; ++i)
        data[i] = static_cast<unsigned char>(text[i]);
    data[n] = 0;
    length = n;
    return *this;
}

void String::Assign(const char16_t* units, int32_t count) {
    // A null source or a count of zero or less gives the empty state with no buffer, as the class
    // requires.
    if (count <= 0 || !units) {
        data.reset();
        length = 0;
        return;
    }
    if (count > length) {
        // The source may live inside our own buffer (a substring of ourselves): copy first.
        std::unique_ptr<char16_t[]> fresh = UnitBuffer(count);
        std::memcpy(fresh.get(), units, static_cast<size_t>(count) * sizeof(char16_t));
        data = std::move(fresh);
    } else {
        // memmove, not memcpy: when the new content fits, source and destination may overlap
        // inside our own buffer.
        std::memmove(data.get(), units, static_cast<size_t>(count) * sizeof(char16_t));
    }
    data[count] = 0;
    length = count;
}

void String::Append(const String& other) {
    if (&other == this) {
        String copy(other);
        Append(copy.data.get(), copy.length);
        return;
    }
    Append(other.data.get(), other.length);
}

void String::Append(const char16_t* units, int32_t count) {
    if (count <= 0 || !units)
        return;
    int32_t total = length + count;
    // Every append allocates length + count units and copies the existing text. The old buffer is
    // freed only after both copies are done.
    std::unique_ptr<char16_t[]> fresh = UnitBuffer(total);
    if (length > 0)
        std::memcpy(fresh.get(), data.get(), static_cast<size_t>(length) * sizeof(char16_t));
    std::memcpy(fresh.get() + length, units, static_cast<size_t>(count) * sizeof(char16_t));
    fresh[total] = 0;
    data = std::move(fresh);
    length = total;
}

void String::Append(char16_t unit) {
    Append(&unit, 1);
}

int String::Compare(const String& other, int32_t limit) const {
    return Compare(other.data.get(), other.length, limit);
}

int String::Compare(const char16_t* units, int32_t count, int32_t limit) const {
    // With limit 2, comparing "abc" to "ab" gives mine = 2 and returns 0. With limit -1, mine = 3
    // > 2, so it returns 1.
    int32_t mine = (limit < 0 || limit > length) ? length : limit;
    int32_t n = mine < count ? mine : count;
    for (int32_t i = 0; i < n; ++i) {
        if (data[i] != units[i])
            return data[i] < units[i] ? -1 : 1;
    }
    if (mine == count)
        return 0;
    return mine < count ? -1 : 1;
}

bool String::operator==(const char16_t* text) const {
    return Compare(text, UnitCount(text)) == 0;
}

String String::FromUnsigned(uint32_t value) {
    char16_t digits[10];
    int32_t n = 0;
    // The do-while makes zero still produce the digit "0". Ten slots cover 4294967295, and the
    // digits come out least significant first and are reversed into text.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    char16_t text[11];
    for (int32_t i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    String result;
    result.Assign(text, n);
    return result;
}

String String::FromInt(int32_t value) {
    // The magnitude of INT32_MIN does not fit an int32: take it as unsigned.
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    String digits = FromUnsigned(magnitude);
    if (value >= 0)
        return digits;
    String result(u"-");
    result.Append(digits);
    return result;
}

String String::FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = 0xFFFD;
        size_t extra = 0;
        // The high bits of the lead byte give the sequence length: 0xxxxxxx is one byte, 110xxxxx
        // two, 1110xxxx three and 11110xxx four. Anything else, such as a stray continuation byte
        // or 0xF8 and above, becomes U+FFFD and advances one byte.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input emits one U+FFFD and ends the loop.
        if (i + extra >= utf8.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // On a bad continuation byte only the lead byte is skipped, so the next byte is examined
        // again as a possible lead.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += extra + 1;
        // Code points above U+FFFF become a surrogate pair. For U+1F600, subtracting 0x10000
        // leaves 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else if (cp > 0x10FFFF) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    String result;
    result.Assign(out.data(), static_cast<int32_t>(out.size()));
    return result;
}

std::string String::ToUtf8() const {
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        uint32_t cp = data[i];
        // A high surrogate followed by a low one is joined into one code point. An unpaired
        // surrogate falls through and is written as a three-byte sequence of its own value.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && data[i + 1] >= 0xDC00 &&
            data[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (data[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The copy is refreshed on every call. The side buffer is reallocated only when it is too small,
// and an empty string gets a one-unit buffer holding 0, so the result is never null.
const char16_t* String::Terminated() const {
    int32_t needed = length + 1;
    if (terminatedCapacity < needed) {
        terminatedCopy = UnitBuffer(length);
        terminatedCapacity = needed;
    }
    if (length > 0)
        std::memcpy(terminatedCopy.get(), data.get(),
                    static_cast<size_t>(length) * sizeof(char16_t));
    terminatedCopy[length] = 0;
    return terminatedCopy.get();
}

String operator+(const String& left, const String& right) {
    String result(left);
    result.Append(right);
    return result;
}

String operator+(const String& left, const char16_t* right) {
    String result(left);
    // The raw text is wrapped in a String first, so a null right appends nothing.
    result.Append(String(right));
    return result;
}
