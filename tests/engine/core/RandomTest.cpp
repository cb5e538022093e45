/*
 * Tests the global Random generator: reseeding repeats the sequence, and every result lies in
 * 0..32767.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

// Pins the first outputs after seed 0, so any change to the generator shows up here.
TEST(RandomTest, SeedZeroGivesTheKnownSequence) {
    Random::Seed(0);
    EXPECT_EQ(Random::Next(), 0);
    EXPECT_EQ(Random::Next(), 21468);
    EXPECT_EQ(Random::Next(), 9988);
}

TEST(RandomTest, SameSeedSameSequenceAndResultsStayInRange) {
    Random::Seed(12345);
    int first[100];
    for (int& v : first) {
        v = Random::Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    Random::Seed(12345);
    for (int v : first)
        EXPECT_EQ(Random::Next(), v);
}

} // namespace
