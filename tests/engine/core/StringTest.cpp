/*
 * Tests String, a char16_t string with its own buffer. The tests cover how assignment reuses or
 * frees the buffer, conversion from bytes, UTF-8 and integers, and unsigned comparison with an
 * optional length limit. They also cover substrings, appending, and taking a part of the string
 * itself.
 */
#include "engine/core/String.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTest, EmptyAssignmentFreesBufferAndTerminatedViewIsOneTerminator) {
    String s(u"hello");
    ASSERT_NE(s.Data(), nullptr);
    s = u"";
    EXPECT_EQ(s.Data(), nullptr);
    EXPECT_EQ(s.Length(), 0);
    // An empty String holds no buffer, yet Terminated still returns a pointer to a single zero
    // unit instead of null.
    const char16_t* t = s.Terminated();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0], 0);
}

TEST(StringTest, ShorterContentKeepsTheBufferLongerReplacesIt) {
    String s(u"abcdef");
    const char16_t* before = s.Data();
    // Shorter text reuses the same buffer and writes a terminator after the new content.
    s = u"xy";
    EXPECT_EQ(s.Data(), before);
    EXPECT_EQ(s.Data()[2], 0);
    EXPECT_TRUE(s == u"xy");
    s = u"longer text";
    EXPECT_TRUE(s == u"longer text");
    EXPECT_EQ(s.Data()[s.Length()], 0);
}

TEST(StringTest, EightBitTextMapsEachByteToTheSameUnit) {
    // Each byte becomes a code unit of the same value, so 0xE9 is not read as UTF-8.
    String s("A\xE9\xFF");
    ASSERT_EQ(s.Length(), 3);
    EXPECT_EQ(s[0], u'A');
    EXPECT_EQ(s[1], 0xE9);
    EXPECT_EQ(s[2], 0xFF);
}

TEST(StringTest, CompareIsUnsignedAndShorterIsSmaller) {
    struct Case {
        const char16_t* left;
        const char16_t* right;
        int32_t limit;
        int expected;
    };
    // limit caps how many units are compared, so abc and ab are equal at limit 2. With -1 the
    // whole strings count: a proper prefix sorts first, and 0xFFFF sorts above a.
    const Case cases[] = {
        {u"ab", u"abc", -1, -1}, {u"abc", u"ab", 2, 0},    {u"abc", u"ab", -1, 1},
        {u"abc", u"abc", 99, 0}, {u"\xFFFF", u"a", -1, 1}, {u"", u"", -1, 0},
        {u"", u"a", -1, -1},     {u"b", u"abc", -1, 1},    {u"abd", u"abc", 2, -1},
    };
    for (const Case& c : cases) {
        String left(c.left);
        String right(c.right);
        EXPECT_EQ(left.Compare(right, c.limit), c.expected)
            << String(c.left).ToUtf8() << " vs " << String(c.right).ToUtf8() << " limit "
            << c.limit;
    }
}

TEST(StringTest, IntegerConversions) {
    EXPECT_TRUE(String::FromUnsigned(4294967295u) == u"4294967295");
    EXPECT_TRUE(String::FromUnsigned(0) == u"0");
    EXPECT_TRUE(String::FromInt(-305) == u"-305");
    EXPECT_TRUE(String::FromInt(0) == u"0");
    // INT32_MIN is the case whose magnitude does not fit back into int32_t.
    EXPECT_TRUE(String::FromInt(INT32_MIN) == u"-2147483648");
    EXPECT_TRUE(String::FromInt(42) == u"42");
}

TEST(StringTest, SubstringAppendAndConcatenation) {
    String s(u"puzzle");
    EXPECT_TRUE(String(s, 2) == u"zzle");
    EXPECT_TRUE(String(s, 1, 3) == u"uzz");
    // A count that runs past the end is cut at the end, so 4,100 gives le.
    EXPECT_TRUE(String(s, 4, 100) == u"le");
    String t = s + u"s!";
    EXPECT_TRUE(t == u"puzzles!");
    t.Append(t);
    EXPECT_TRUE(t == u"puzzles!puzzles!");
    t += u'?';
    EXPECT_EQ(t.Length(), 17);
    // Taking a part of itself must not read freed memory.
    t = String(t, 8, 3);
    EXPECT_TRUE(t == u"puz");
}

TEST(StringTest, Utf8RoundTripAndInvalidInput) {
    String s = String::FromUtf8("K\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB3");
    // The last character needs a surrogate pair, so four characters give five units.
    ASSERT_EQ(s.Length(), 5); // K, e-acute, euro, surrogate pair
    EXPECT_EQ(s[1], 0xE9);
    EXPECT_EQ(s[2], 0x20AC);
    EXPECT_EQ(s[3], 0xD83C);
    EXPECT_EQ(s.ToUtf8(), "K\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB3");
    // A truncated sequence or an invalid lead byte each become a single 0xFFFD unit, and decoding
    // resumes at the next byte.
    String bad = String::FromUtf8("a\xC3");
    ASSERT_EQ(bad.Length(), 2);
    EXPECT_EQ(bad[1], 0xFFFD);
    String bad2 = String::FromUtf8("\xFF"
                                   "b");
    ASSERT_EQ(bad2.Length(), 2);
    EXPECT_EQ(bad2[0], 0xFFFD);
    EXPECT_EQ(bad2[1], u'b');
}

} // namespace
