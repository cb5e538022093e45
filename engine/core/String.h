#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The UTF-16 string of all our own code. Empty strings hold no buffer at all; a non-empty string
// keeps exactly length + 1 code units (the last one 0). The buffer is replaced only when a new
// content is longer, which keeps the allocation pattern (and so the cost) the programs were tuned
// for.
class String {
public:
    String() = default;
    String(const char16_t* text);
    String(const char* text);
    String(const String& other);
    String(String&& other) noexcept;
    // A part of another string: count -1 means up to the end.
    String(const String& other, int32_t start, int32_t count = -1);
    ~String();

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const char16_t* text);
    String& operator=(const char* text);

    void Assign(const char16_t* units, int32_t count);
    void Append(const String& other);
    void Append(const char16_t* units, int32_t count);
    void Append(char16_t unit);
    String& operator+=(const String& other) {
        Append(other);
        return *this;
    }
    String& operator+=(char16_t unit) {
        Append(unit);
        return *this;
    }

    // Unsigned comparison of code units; limit -1 (or beyond the length) compares the whole
    // string, otherwise only the first limit units of this string. Returns -1, 0 or 1.
    [[nodiscard]] int Compare(const String& other, int32_t limit = -1) const;
    [[nodiscard]] int Compare(const char16_t* units, int32_t count, int32_t limit = -1) const;
    bool operator==(const String& other) const { return Compare(other) == 0; }
    bool operator==(const char16_t* text) const;
    bool operator<(const String& other) const { return Compare(other) < 0; }

    static String FromUnsigned(uint32_t value);
    static String FromInt(int32_t value);
    // UTF-8 to UTF-16 (invalid sequences become U+FFFD) and back; for the desktop edges.
    static String FromUtf8(std::string_view utf8);
    [[nodiscard]] std::string ToUtf8() const;

    // A NUL-terminated copy that stays valid until the next call or change.
    [[nodiscard]] const char16_t* Terminated() const;

    [[nodiscard]] const char16_t* Data() const { return data.get(); }
    [[nodiscard]] int32_t Length() const { return length; }
    [[nodiscard]] bool IsEmpty() const { return length == 0; }
    char16_t operator[](int32_t index) const { return data[index]; }
    [[nodiscard]] std::u16string_view View() const {
        return {data ? data.get() : u"", static_cast<size_t>(length)};
    }

private:
    void Release();

    // length units and a terminating 0; null while empty.
    std::unique_ptr<char16_t[]> data;
    int32_t length = 0;
    mutable std::unique_ptr<char16_t[]> terminatedCopy;
    mutable int32_t terminatedCapacity = 0;
};

String operator+(const String& left, const String& right);
String operator+(const String& left, const char16_t* right);
