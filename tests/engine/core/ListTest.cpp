/*
 * Tests List, a doubly linked list of void pointers closed by a sentinel End(). In an empty list,
 * First and Last are the sentinel itself.
 */
#include "engine/core/List.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Walks next pointers from First until it reaches the sentinel rather than null, collecting values
// front to back.
std::vector<void*> Values(const List& list) {
    std::vector<void*> out;
    for (auto* n = list.First(); n != list.End(); n = n->next)
        out.push_back(n->value);
    return out;
}

TEST(ListTest, EmptyListSentinelPointsToItself) {
    List list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), list.End());
    EXPECT_EQ(list.Last(), list.End());
}

TEST(ListTest, PushFrontBackAndRemoveEveryMatch) {
    int a = 0, b = 0, c = 0;
    List list;
    list.PushBack(&b);
    list.PushFront(&a);
    list.PushBack(&c);
    list.PushBack(&a);
    EXPECT_EQ(Values(list), (std::vector<void*>{&a, &b, &c, &a}));
    // Remove deletes every node that holds the pointer and returns how many it removed, here both
    // copies of &a. The previous links stay intact, and the list is usable again after Clear.
    EXPECT_EQ(list.Remove(&a), 2);
    EXPECT_EQ(Values(list), (std::vector<void*>{&b, &c}));
    EXPECT_EQ(list.Last()->value, &c);
    EXPECT_EQ(list.Last()->previous->value, &b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), list.End());
    list.PushBack(&c);
    EXPECT_EQ(Values(list), (std::vector<void*>{&c}));
}

} // namespace
