/*
 * Tests Array, a growable sequence that owns its elements. The tests cover how its capacity grows,
 * how Insert and RemoveAt shift the elements after them, and how Clear destroys the elements and
 * frees the storage.
 */
#include "engine/core/Array.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ArrayTest, CapacityGrowsByOneBelowTwoThenByHalf) {
    Array<int> a;
    std::vector<int32_t> capacities;
    // Each new capacity is the old one plus half of it, rounded down, with at least one more slot.
    // So 1 grows to 2 and 9 grows to 13. Only distinct capacities are recorded across the 30
    // appends.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(a.Append(i));
        if (capacities.empty() || capacities.back() != a.Capacity())
            capacities.push_back(a.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{1, 2, 3, 4, 6, 9, 13, 19, 28, 42}));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(a[i], i);
}

TEST(ArrayTest, InsertShiftsTheTailAndRemoveCloses) {
    Array<int> a;
    for (int v : {1, 2, 4})
        ASSERT_TRUE(a.Append(v));
    // Inserting at 2 puts 3 between 2 and 4; inserting at 0 then shifts every element up by one.
    ASSERT_TRUE(a.Insert(2, 3));
    ASSERT_TRUE(a.Insert(0, 0));
    ASSERT_EQ(a.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[i], i);
    a.RemoveAt(1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a.Count(), 4);
}

TEST(ArrayTest, ClearDeletesOwnedElements) {
    auto tracker = std::make_shared<int>(0);
    {
        Array<std::unique_ptr<std::shared_ptr<int>>> a;
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(a.Append(std::make_unique<std::shared_ptr<int>>(tracker)));
        // Each element holds a copy of the shared_ptr, so use_count is 1 plus the number of live
        // elements. It drops back to 1 after Clear, and again after the array's destructor frees
        // the element appended later.
        EXPECT_EQ(tracker.use_count(), 6);
        a.Clear();
        EXPECT_EQ(tracker.use_count(), 1);
        EXPECT_EQ(a.Capacity(), 0);
        ASSERT_TRUE(a.Append(std::make_unique<std::shared_ptr<int>>(tracker)));
    }
    EXPECT_EQ(tracker.use_count(), 1);
}

} // namespace
