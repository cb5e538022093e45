/*
 * Walks the format once. Plain units are copied, "%%" becomes one percent sign, and each accepted
 * integer conversion is replaced by the next value of the list, in order. Values are consumed only
 * by accepted conversions, so a malformed or surplus "%" is copied literally and uses up no value.
 */
#include "bowling/resources/TextFormat.h"

std::u16string FormatIntegers(std::u16string_view format, std::initializer_list<int32_t> values,
                              size_t maxLength) {
    std::u16string out;
    const int32_t* next = values.begin();
    size_t i = 0;
    // The loop stops once the output reaches maxLength, but the last field appended can overshoot
    // it, hence the cut at the end.
    while (i < format.size() && out.size() < maxLength) {
        const char16_t c = format[i];
        if (c != u'%') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out.push_back(u'%');
            i += 2;
            continue;
        }
        // Parse "%[-0][width]conv" without consuming anything unless it is a conversion we take.
        size_t j = i + 1;
        bool left = false;
        bool zero = false;
        if (j < format.size() && (format[j] == u'-' || format[j] == u'0')) {
            left = format[j] == u'-';
            zero = format[j] == u'0';
            ++j;
        }
        size_t width = 0;
        if (j < format.size() && format[j] >= u'1' && format[j] <= u'9') {
            width = static_cast<size_t>(format[j] - u'0');
            ++j;
        }
        const bool isInteger =
            j < format.size() && (format[j] == u'd' || format[j] == u'i' || format[j] == u'u');
        // Only the '%' is copied here; any flag or digit that was looked at is not consumed and is
        // copied as plain text on the following passes.
        if (!isInteger || next == values.end()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // %u reinterprets the bits, so -1 becomes 4294967295. Widening to int64_t keeps that
        // value, and it also keeps -value below from overflowing for the smallest int32_t.
        const int64_t value = format[j] == u'u' ? static_cast<int64_t>(static_cast<uint32_t>(*next))
                                                : static_cast<int64_t>(*next);
        ++next;
        const std::string digits = std::to_string(value < 0 ? -value : value);
        std::u16string field;
        if (value < 0)
            field.push_back(u'-');
        const size_t length = digits.size() + (value < 0 ? 1 : 0);
        // Zeros go between the sign and the digits: "%05d" with -42 has length 3, gets two zeros
        // and gives "-0042".
        if (zero && !left && width > length)
            field.append(width - length, u'0');
        for (char d : digits)
            field.push_back(static_cast<char16_t>(d));
        // Spaces fill whatever is left, so after zero padding nothing more is added. "%-4d" with 7
        // gives "7" followed by three spaces, and "%4d" gives three spaces and then "7".
        if (width > field.size()) {
            if (left)
                field.append(width - field.size(), u' ');
            else
                field.insert(0, width - field.size(), u' ');
        }
        out += field;
        // Resumes just after the conversion letter.
        i = j + 1;
    }
    if (out.size() > maxLength)
        out.resize(maxLength);
    return out;
}
