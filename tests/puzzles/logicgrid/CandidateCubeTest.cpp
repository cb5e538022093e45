#include "puzzles/logicgrid/CandidateCube.h"
#include "tests/puzzles/logicgrid/CandidateSets.h"

#include <gtest/gtest.h>

namespace {

// The values still possible in one cell, as a bit set (bit v for value v).
uint32_t PossibleSet(const CandidateCube& cube, int32_t column, int32_t row) {
    return SetWhere(1, cube.Size(), [&](int32_t v) { return cube.IsPossible(column, row, v); });
}

TEST(CandidateCubeTest, ResetMakesEveryValuePossibleBelowSizeOnly) {
    CandidateCube cube(4);
    cube.ResetCandidates();
    for (int32_t c = 0; c < 4; ++c) {
        for (int32_t r = 0; r < 4; ++r) {
            EXPECT_EQ(PossibleSet(cube, c, r), Set({1, 2, 3, 4}));
            EXPECT_FALSE(cube.IsDetermined(c, r));
            EXPECT_EQ(cube.DeterminedValue(c, r), 1);
        }
    }
    // Entries beyond the size stay empty: index column * 36 + row * 6 + (value - 1).
    const auto& entries = cube.GetEntries();
    EXPECT_EQ(entries[0 * 36 + 0 * 6 + 4], 0);
    EXPECT_EQ(entries[4 * 36 + 0 * 6 + 0], 0);
    EXPECT_EQ(entries[1 * 36 + 2 * 6 + 2], 3);
}

TEST(CandidateCubeTest, HiddenSingleSettlesItsColumnAndNothingElse) {
    // Value 3 fits only column 1, which still allows 2, 3 and 5: the column becomes 3, and 3
    // (already unique to it) is removed nowhere else.
    CandidateCube cube(5);
    cube.ResetCandidates();
    CandidateCube::Entries entries = cube.GetEntries();
    const int32_t row = 2;
    for (int32_t c = 0; c < 5; ++c) {
        if (c != 1)
            entries[static_cast<size_t>(c * 36 + row * 6 + 2)] = 0;
    }
    entries[static_cast<size_t>(1 * 36 + row * 6 + 0)] = 0;
    entries[static_cast<size_t>(1 * 36 + row * 6 + 3)] = 0;
    cube.SetEntries(entries);

    cube.PropagateRow(row);

    EXPECT_EQ(PossibleSet(cube, 1, row), Set({3}));
    EXPECT_TRUE(cube.IsDetermined(1, row));
    EXPECT_EQ(cube.DeterminedValue(1, row), 3);
    for (int32_t c : {0, 2, 3, 4})
        EXPECT_EQ(PossibleSet(cube, c, row), Set({1, 2, 4, 5})) << "column " << c;
}

TEST(CandidateCubeTest, EliminationsChainThroughNakedSingles) {
    // Column 0 narrowed to one value takes it away from the other columns; in a 3-wide row that
    // leaves the next column with one value, and so on.
    CandidateCube cube(3);
    cube.ResetCandidates();
    EXPECT_TRUE(cube.Eliminate(0, 0, 1));
    EXPECT_TRUE(cube.Eliminate(0, 0, 2));
    EXPECT_EQ(PossibleSet(cube, 0, 0), Set({3}));
    EXPECT_EQ(PossibleSet(cube, 1, 0), Set({1, 2}));
    EXPECT_TRUE(cube.Eliminate(1, 0, 1));
    EXPECT_EQ(PossibleSet(cube, 1, 0), Set({2}));
    EXPECT_EQ(PossibleSet(cube, 2, 0), Set({1}));
    // Other rows are untouched, and eliminating an absent value changes nothing.
    EXPECT_EQ(PossibleSet(cube, 0, 1), Set({1, 2, 3}));
    CandidateCube before = cube;
    EXPECT_FALSE(cube.Eliminate(0, 0, 1));
    EXPECT_EQ(cube, before);
}

TEST(CandidateCubeTest, SetValueClearsTheCellAndTheValueInTheRow) {
    CandidateCube cube(4);
    cube.ResetCandidates();
    cube.SetValue(2, 1, 4);
    EXPECT_EQ(PossibleSet(cube, 2, 1), Set({4}));
    for (int32_t c : {0, 1, 3})
        EXPECT_EQ(PossibleSet(cube, c, 1), Set({1, 2, 3}));
}

TEST(CandidateCubeTest, ConsistencyAndCompletion) {
    LogicGridSolution solution;
    const int rows[3][3] = {{2, 3, 1}, {1, 2, 3}, {3, 1, 2}};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 3; ++c)
            solution.Set(r, c, rows[r][c]);
    }
    CandidateCube cube(3);
    cube.ResetCandidates();
    EXPECT_TRUE(cube.ConsistentWith(solution));
    EXPECT_FALSE(cube.AllDetermined());

    // Removing a true value anywhere breaks consistency, however open the rest is.
    CandidateCube wrong = cube;
    wrong.Eliminate(1, 2, 1);
    EXPECT_FALSE(wrong.ConsistentWith(solution));

    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 2; ++c)
            cube.SetValue(c, r, solution.At(r, c));
    }
    EXPECT_TRUE(cube.AllDetermined());
    EXPECT_TRUE(cube.ConsistentWith(solution));
}

} // namespace
