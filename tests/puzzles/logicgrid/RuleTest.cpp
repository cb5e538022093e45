#include "puzzles/logicgrid/Rule.h"

#include "puzzles/logicgrid/LogicGridPuzzle.h"

#include "engine/core/Random.h"
#include "tests/puzzles/logicgrid/CandidateSets.h"

#include <gtest/gtest.h>

namespace {

uint32_t Columns(const CandidateCube& cube, int32_t row, int32_t value) {
    return SetWhere(0, cube.Size() - 1, [&](int32_t c) { return cube.IsPossible(c, row, value); });
}

CandidateCube FreshCube(int32_t n) {
    CandidateCube cube(n);
    cube.ResetCandidates();
    return cube;
}

struct TextCase {
    std::unique_ptr<Rule> (*make)();
    const char* text;
    int32_t kind;
    int32_t panel;
    bool opening;
    ClueRecord record;
};

const TextCase textCases[] = {
    {[]() -> std::unique_ptr<Rule> { return std::make_unique<UnderRule>(0, 2, 3, 5); },
     "A2 is the same column as D5",
     0,
     0,
     false,
     {0, 0, 3, 2, 5, 0, 0}},
    {[]() -> std::unique_ptr<Rule> { return std::make_unique<NearRule>(1, 6, 5, 1); },
     "B6 is near to F1",
     1,
     1,
     false,
     {1, 1, 6, 5, 1, 0, 0}},
    {[]() -> std::unique_ptr<Rule> { return std::make_unique<DirectionRule>(2, 5, 4, 3); },
     "C5 is from the left of E3",
     2,
     1,
     false,
     {2, 2, 4, 5, 3, 0, 0}},
    {[]() -> std::unique_ptr<Rule> { return std::make_unique<OpenRule>(5, 3, 4); },
     "D4 is at column 6",
     3,
     2,
     true,
     {3, 5, 3, 4, 0, 0, 0}},
    {[]() -> std::unique_ptr<Rule> { return std::make_unique<BetweenRule>(0, 1, 4, 2, 3, 6); },
     "D6 is between A1 and E2",
     4,
     1,
     false,
     {4, 0, 4, 1, 2, 3, 6}},
};

TEST(RuleTest, TextsKindsPanelsAndRecords) {
    for (const TextCase& tc : textCases) {
        SCOPED_TRACE(tc.text);
        std::unique_ptr<Rule> rule = tc.make();
        EXPECT_EQ(rule->GetText().ToUtf8(), tc.text);
        EXPECT_EQ(rule->GetKind(), tc.kind);
        EXPECT_EQ(rule->GetHintPanel(), tc.panel);
        EXPECT_EQ(rule->IsOpening(), tc.opening);
        EXPECT_EQ(rule->ToRecord(), tc.record);

        std::unique_ptr<Rule> fromRecord = Rule::FromRecord(tc.record, 6);
        ASSERT_NE(fromRecord, nullptr);
        EXPECT_EQ(fromRecord->GetText().ToUtf8(), tc.text);
        std::unique_ptr<Rule> parsed = Rule::Parse(String::FromUtf8(tc.text).View(), 6);
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->ToRecord(), tc.record);
    }
}

TEST(RuleTest, RecordsAndTextsOutsideThePuzzleAreRefused) {
    const ClueRecord badRecords[] = {
        {5, 0, 1, 1, 1, 0, 0},  // unknown kind
        {-1, 0, 1, 1, 1, 0, 0}, // unknown kind
        {0, 0, 0, 1, 2, 0, 0},  // same column clue within one row
        {0, 0, 4, 1, 1, 0, 0},  // row 4 in a 4 x 4 puzzle
        {1, 0, 0, 1, 5, 0, 0},  // value 5
        {2, 0, 1, 0, 1, 0, 0},  // value 0
        {3, 4, 0, 1, 0, 0, 0},  // column 4
        {3, -1, 0, 1, 0, 0, 0}, // column -1
        {4, 0, 1, 1, 1, 2, 5},  // middle value 5
    };
    for (const ClueRecord& record : badRecords)
        EXPECT_EQ(Rule::FromRecord(record, 4), nullptr) << record[0] << " " << record[1];

    const char* badTexts[] = {
        "",
        "A1",
        "A1 is near to",
        "A1 is near to B2 ",
        "E1 is near to A1",
        "A5 is near to A1",
        "A1 is at column 5",
        "A1 is at column 0",
        "A1 is the same column as A2",
        "A1 is between B1 or C1",
        "a1 is near to B2",
        "A1 is next to B2",
    };
    for (const char* text : badTexts)
        EXPECT_EQ(Rule::Parse(String::FromUtf8(text).View(), 4), nullptr) << text;
}

TEST(RuleTest, UnderCarriesImpossibleColumnsAcross) {
    CandidateCube cube = FreshCube(4);
    cube.SetValue(2, 0, 1); // A1 in column 2
    UnderRule rule(0, 1, 3, 4);
    EXPECT_TRUE(rule.Apply(cube));
    EXPECT_EQ(Columns(cube, 3, 4), Set({2}));
    EXPECT_FALSE(rule.Apply(cube));
}

TEST(RuleTest, NearAtTheEdgeLeavesOnlyTheInnerNeighbour) {
    CandidateCube cube = FreshCube(5);
    cube.SetValue(0, 1, 3); // B3 in column 0
    NearRule rule(1, 3, 2, 2);
    EXPECT_TRUE(rule.Apply(cube));
    EXPECT_EQ(Columns(cube, 2, 2), Set({1}));
    // The exchanged direction holds too: B3 stays beside C2's only column.
    EXPECT_EQ(Columns(cube, 1, 3), Set({0}));
    EXPECT_FALSE(rule.Apply(cube));
}

TEST(RuleTest, NearRepeatsUntilBothItemsAgree) {
    // Item 1 confined to columns 3..4 of 5 leaves item 2 in 2..4; nothing more follows.
    CandidateCube cube = FreshCube(5);
    for (int32_t c : {0, 1, 2})
        cube.Eliminate(c, 0, 1);
    NearRule rule(0, 1, 1, 1);
    EXPECT_TRUE(rule.Apply(cube));
    EXPECT_EQ(Columns(cube, 1, 1), Set({2, 3, 4}));
    EXPECT_EQ(Columns(cube, 0, 1), Set({3, 4}));
}

TEST(RuleTest, DirectionCutsBothEnds) {
    // Item 1 possible in columns 2..4: item 2 leaves columns 0..2. Item 2 can still be in the
    // last column, so item 1 keeps 2..4.
    CandidateCube cube = FreshCube(6);
    for (int32_t c : {0, 1, 5})
        cube.Eliminate(c, 0, 1);
    EXPECT_EQ(Columns(cube, 0, 1), Set({2, 3, 4}));
    DirectionRule rule(0, 1, 1, 1);
    EXPECT_TRUE(rule.Apply(cube));
    EXPECT_EQ(Columns(cube, 1, 1), Set({3, 4, 5}));
    EXPECT_EQ(Columns(cube, 0, 1), Set({2, 3, 4}));

    // With item 2 confined to columns 1..3, item 1 must be left of column 3.
    CandidateCube other = FreshCube(6);
    for (int32_t c : {0, 4, 5})
        other.Eliminate(c, 2, 6);
    DirectionRule second(3, 2, 2, 6);
    EXPECT_TRUE(second.Apply(other));
    EXPECT_EQ(Columns(other, 3, 2), Set({0, 1, 2}));
    EXPECT_EQ(Columns(other, 2, 6), Set({1, 2, 3}));
}

TEST(RuleTest, BetweenPlacesTheMiddleAndTheFarItem) {
    // A1 fixed in column 0: the middle item C1 can only be in column 1 and B1 in column 2.
    CandidateCube cube = FreshCube(5);
    cube.SetValue(0, 0, 1);
    BetweenRule rule(0, 1, 1, 1, 2, 1);
    EXPECT_TRUE(rule.Apply(cube));
    EXPECT_EQ(Columns(cube, 2, 1), Set({1}));
    EXPECT_EQ(Columns(cube, 1, 1), Set({2}));
    EXPECT_FALSE(rule.Apply(cube));

    // On fresh candidates only the ends go for the middle item, and nothing for the outer ones.
    CandidateCube fresh = FreshCube(4);
    BetweenRule open(0, 1, 1, 1, 2, 1);
    EXPECT_TRUE(open.Apply(fresh));
    EXPECT_EQ(Columns(fresh, 2, 1), Set({1, 2}));
    EXPECT_EQ(Columns(fresh, 0, 1), Set({0, 1, 2, 3}));
}

TEST(RuleTest, OpeningLeavesADeterminedCellAlone) {
    CandidateCube cube = FreshCube(4);
    OpenRule rule(1, 2, 3);
    EXPECT_TRUE(rule.Apply(cube));
    EXPECT_TRUE(cube.IsDetermined(1, 2));
    EXPECT_EQ(cube.DeterminedValue(1, 2), 3);
    EXPECT_FALSE(rule.Apply(cube));

    // Even when the cell was settled to a different value.
    CandidateCube settled = FreshCube(4);
    settled.SetValue(1, 2, 2);
    CandidateCube before = settled;
    EXPECT_FALSE(rule.Apply(settled));
    EXPECT_EQ(settled, before);
}

TEST(RuleTest, OpeningNeverBringsBackARuledOutValue) {
    // Clues that contradict each other (only a damaged save or a typed-in list has them) must
    // not take turns adding and removing the same value: deduction would never end.
    CandidateCube cube = FreshCube(4);
    ASSERT_TRUE(cube.Eliminate(1, 2, 3));
    CandidateCube before = cube;
    OpenRule rule(1, 2, 3);
    EXPECT_FALSE(rule.Apply(cube));
    EXPECT_EQ(cube, before);

    // "C3 is at column 2" against "C3 is the same column as A1" with A1 settled in column 1.
    UnderRule under(2, 3, 0, 1);
    OpenRule opening(1, 2, 3);
    OpenRule settleA1(0, 0, 1);
    const Rule* clues[] = {&settleA1, &under, &opening};
    EXPECT_FALSE(LogicGridPuzzle::IsSolvable(4, clues));
}

// Finds a seed whose next draws start a near clue (kind 0..3) at the given column of a size n
// puzzle, so the draws that follow can be checked.
uint32_t SeedForNearAt(int32_t column, int32_t n) {
    for (uint32_t seed = 0;; ++seed) {
        Random::Seed(seed);
        int32_t kind = Random::Next() % 14;
        int32_t c = Random::Next() % n;
        if (kind <= 3 && c == column)
            return seed;
    }
}

TEST(RuleTest, RandomNearAtAnEdgeDrawsNoParity) {
    LogicGridSolution solution;
    for (int32_t r = 0; r < 6; ++r) {
        for (int32_t c = 0; c < 6; ++c)
            solution.Set(r, c, (c + r) % 6 + 1);
    }
    struct Case {
        int32_t column;
        int32_t neighbour;
        int32_t draws;
    };
    for (Case tc : {Case{0, 1, 4}, Case{5, 4, 4}, Case{2, -1, 5}}) {
        uint32_t seed = SeedForNearAt(tc.column, 6);
        Random::Seed(seed);
        std::unique_ptr<Rule> rule = Rule::CreateRandom(solution, 6);
        uint32_t after = Random::State();
        Random::Seed(seed);
        int32_t draws[5] = {};
        for (int32_t& d : draws)
            d = Random::Next();
        Random::Seed(seed);
        for (int32_t i = 0; i < tc.draws; ++i)
            static_cast<void>(Random::Next());
        EXPECT_EQ(after, Random::State()) << "column " << tc.column;

        ASSERT_EQ(rule->GetKind(), Rule::KindNear);
        const auto& near = static_cast<const NearRule&>(*rule);
        int32_t row1 = draws[2] % 6;
        EXPECT_EQ(near.row1, row1);
        EXPECT_EQ(near.value1, solution.At(row1, tc.column));
        int32_t neighbour =
            tc.neighbour >= 0 ? tc.neighbour : (draws[3] % 2 == 0 ? tc.column - 1 : tc.column + 1);
        int32_t row2 = draws[tc.draws - 1] % 6;
        EXPECT_EQ(near.row2, row2);
        EXPECT_EQ(near.value2, solution.At(row2, neighbour));
    }
}

} // namespace
