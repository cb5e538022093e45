/*
 * Tests SortedStringTable, which keeps char16_t keys sorted. Find returns a key's index, or for a
 * missing key the position where it would go. Set replaces the value of an existing key instead of
 * adding it again.
 */
#include "engine/core/SortedStringTable.h"

#include <gtest/gtest.h>

namespace {

// Keys compare as unsigned code units. So the empty key comes first, Zebra precedes lowercase
// words, a prefix precedes its extension, and keys starting with 0xE9 come last.
TEST(SortedStringTableTest, KeepsKeysInUnsignedUnitOrder) {
    SortedStringTable<int> table;
    const char16_t* keys[] = {u"pear", u"apple", u"Zebra", u"app", u"\x00E9t\x00E9", u""};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(table.Set(keys[i], i));
    ASSERT_EQ(table.Count(), 6);
    const char16_t* expected[] = {u"", u"Zebra", u"app", u"apple", u"pear", u"\x00E9t\x00E9"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(SortedStringTable<int>::CompareKeys(table.KeyAt(i), expected[i]), 0) << i;
}

TEST(SortedStringTableTest, FindGivesIndexOrInsertionPosition) {
    SortedStringTable<int> table;
    ASSERT_TRUE(table.Set(u"b", 1));
    ASSERT_TRUE(table.Set(u"d", 2));
    int32_t index = -1;
    EXPECT_TRUE(table.Find(u"d", index));
    EXPECT_EQ(index, 1);
    // For a missing key the index is the insertion point: c falls between b and d at 1, a goes at
    // 0, and e goes past the end at 2.
    EXPECT_FALSE(table.Find(u"c", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(table.Find(u"a", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(table.Find(u"e", index));
    EXPECT_EQ(index, 2);
    ASSERT_NE(table.Get(u"b"), nullptr);
    EXPECT_EQ(*table.Get(u"b"), 1);
    EXPECT_EQ(table.Get(u"bb"), nullptr);
    ASSERT_TRUE(table.Set(u"b", 7));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(*table.Get(u"b"), 7);
}

} // namespace
