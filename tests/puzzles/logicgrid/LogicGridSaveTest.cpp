/*
 * Checks LogicGridSave against the byte layout and how LogicGridPuzzle is rebuilt from it. A
 * hand-made 4 x 4 puzzle pins offsets and clue records; a generated puzzle must survive write,
 * read, restore and rewrite byte for byte; and damaged fields or truncated input must be refused.
 * FromSave returns null for any save it refuses, while Restore then falls back to a new 6 x 6
 * puzzle. A failed Read must leave its target exactly as it was.
 */
#include "puzzles/logicgrid/LogicGridSave.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Bytes(const LogicGridSave& save) {
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    save.Write(writer);
    return bytes;
}

// Decodes the 32-bit integer stored at the given byte offset, reading only those four bytes.
int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset) {
    ByteReader reader(bytes.data() + offset, 4);
    return reader.I32();
}

// A small hand-made 4 x 4 puzzle with one clue of every kind.
LogicGridPuzzle HandMade() {
    // Each row is a permutation of 1..4, and the five clues are added in kind order 0 to 4, so
    // record i below has kind i.
    LogicGridSolution solution;
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c)
            solution.Set(r, c, rows[r][c]);
    }
    LogicGridPuzzle::ClueList clues;
    clues.push_back(std::make_unique<UnderRule>(0, 1, 1, 2));
    clues.push_back(std::make_unique<NearRule>(0, 1, 2, 4));
    clues.push_back(std::make_unique<DirectionRule>(0, 1, 3, 1));
    clues.push_back(std::make_unique<OpenRule>(2, 3, 2));
    clues.push_back(std::make_unique<BetweenRule>(0, 1, 2, 1, 1, 1));
    return LogicGridPuzzle(4, solution, std::move(clues));
}

TEST(LogicGridSaveTest, LayoutByteForByte) {
    LogicGridPuzzle puzzle = HandMade();
    LogicGridSave save;
    puzzle.Save(save);
    std::vector<uint8_t> bytes = Bytes(save);
    // The save always uses 6 x 6 storage whatever the size: a 4-byte size, 36 int16 solution
    // values, 216 int16 candidate entries, a 4-byte clue count and seven int32 fields per clue.
    // Offsets follow: solution at 4, candidates at 76, clue count at 508, clues from 512.
    ASSERT_EQ(bytes.size(), 4u + 72u + 432u + 4u + 5u * 28u);
    EXPECT_EQ(I32At(bytes, 0), 4);
    // Solution row 1, column 2 (index 8) is 4; int16 little-endian.
    EXPECT_EQ(bytes[4 + 2 * 8], 4);
    EXPECT_EQ(bytes[4 + 2 * 8 + 1], 0);
    // The opening put D2 (row 3, value 2) in column 2: entry 2 * 36 + 3 * 6 + 1 is 2, its
    // neighbour for value 1 is gone.
    EXPECT_EQ(bytes[76 + 2 * (2 * 36 + 3 * 6 + 1)], 2);
    EXPECT_EQ(bytes[76 + 2 * (2 * 36 + 3 * 6 + 0)], 0);
    EXPECT_EQ(I32At(bytes, 508), 5);
    // Each record starts with the kind, holds the clue's own fields next and pads the rest of its
    // seven slots with zero.
    const int32_t expected[5][7] = {
        {0, 0, 1, 1, 2, 0, 0}, // under: row1, row2, value1, value2
        {1, 0, 1, 2, 4, 0, 0}, // near: row1, value1, row2, value2
        {2, 0, 3, 1, 1, 0, 0}, // direction: row1, row2, value1, value2
        {3, 2, 3, 2, 0, 0, 0}, // open: column, row, value
        {4, 0, 2, 1, 1, 1, 1}, // between: row1, row2, value1, value2, rowM, valueM
    };
    for (size_t i = 0; i < 5; ++i) {
        for (size_t f = 0; f < 7; ++f)
            EXPECT_EQ(I32At(bytes, 512 + i * 28 + f * 4), expected[i][f]) << i << ":" << f;
    }
}

TEST(LogicGridSaveTest, RestoresThePuzzleWithItsEliminations) {
    Random::Seed(5);
    LogicGridPuzzle puzzle(5);
    // Some eliminations of the player, one of them a mistake.
    puzzle.GetCandidates().Eliminate(0, 0, puzzle.GetSolution().At(0, 0) % 5 + 1);
    puzzle.GetCandidates().Eliminate(3, 2, puzzle.GetSolution().At(2, 3));
    LogicGridSave save;
    puzzle.Save(save);
    std::vector<uint8_t> bytes = Bytes(save);

    LogicGridSave read;
    ByteReader reader(bytes);
    ASSERT_TRUE(LogicGridSave::Read(reader, read));
    // Read must consume every written byte, so nothing follows the clues.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(read, save);

    ManualClock clock;
    std::unique_ptr<LogicGridPuzzle> restored = LogicGridPuzzle::Restore(read, clock);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Size(), 5);
    EXPECT_EQ(restored->GetCandidates(), puzzle.GetCandidates());
    EXPECT_EQ(restored->GetSolution().values, puzzle.GetSolution().values);
    ASSERT_EQ(restored->GetClues().size(), puzzle.GetClues().size());
    for (size_t i = 0; i < puzzle.GetClues().size(); ++i)
        EXPECT_EQ(restored->GetClues()[i]->GetText().ToUtf8(),
                  puzzle.GetClues()[i]->GetText().ToUtf8());
    EXPECT_EQ(restored->Check(), LogicGridPuzzle::Status::Lost);
    LogicGridSave again;
    restored->Save(again);
    EXPECT_EQ(Bytes(again), bytes);
}

// Sizes 0, 2 and -5 are refused by FromSave, and Restore answers with a new, solvable 6 x 6
// puzzle.
TEST(LogicGridSaveTest, NoSavedGameGivesANewSixBySix) {
    ManualClock clock;
    clock.AdvanceMilliseconds(777);
    for (int32_t size : {0, 2, -5}) {
        LogicGridSave save;
        save.size = size;
        EXPECT_EQ(LogicGridPuzzle::FromSave(save, clock), nullptr);
        std::unique_ptr<LogicGridPuzzle> puzzle = LogicGridPuzzle::Restore(save, clock);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->Size(), 6);
        EXPECT_TRUE(puzzle->IsSolvable());
    }
}

TEST(LogicGridSaveTest, MalformedSavesAreRefusedWhole) {
    Random::Seed(11);
    LogicGridPuzzle puzzle(4);
    LogicGridSave good;
    puzzle.Save(good);
    ManualClock clock;
    ASSERT_NE(LogicGridPuzzle::FromSave(good, clock), nullptr);

    struct Case {
        const char* what;
        void (*damage)(LogicGridSave&);
    };
    // Each case damages exactly one thing in an otherwise good save. Entry 3 is the slot for value
    // 4 of column 0, row 0, so holding 2 is invalid; entry 40 is the slot for value 5 of column 1,
    // row 0.
    const Case cases[] = {
        {"size 7", [](LogicGridSave& s) { s.size = 7; }},
        {"repeated value in a row",
         [](LogicGridSave& s) { s.solution.values[1] = s.solution.values[0]; }},
        {"solution value 5", [](LogicGridSave& s) { s.solution.values[6] = 5; }},
        {"candidate entry holds another value", [](LogicGridSave& s) { s.candidates[3] = 2; }},
        {"negative candidate", [](LogicGridSave& s) { s.candidates[40] = -1; }},
        {"unknown clue kind",
         [](LogicGridSave& s) {
             s.clues.push_back({9, 0, 0, 0, 0, 0, 0});
         }},
        {"clue row outside",
         [](LogicGridSave& s) {
             s.clues.push_back({1, 4, 1, 0, 1, 0, 0});
         }},
    };
    for (const Case& tc : cases) {
        // Each case starts from a fresh copy of the good save, so damage never accumulates across
        // cases.
        LogicGridSave bad = good;
        tc.damage(bad);
        EXPECT_EQ(LogicGridPuzzle::FromSave(bad, clock), nullptr) << tc.what;
        std::unique_ptr<LogicGridPuzzle> fallback = LogicGridPuzzle::Restore(bad, clock);
        ASSERT_NE(fallback, nullptr) << tc.what;
        EXPECT_EQ(fallback->Size(), 6) << tc.what;
    }
}

TEST(LogicGridSaveTest, ShortOrOverlongInputLeavesTheTargetAlone) {
    Random::Seed(12);
    LogicGridPuzzle puzzle(4);
    LogicGridSave save;
    puzzle.Save(save);
    std::vector<uint8_t> bytes = Bytes(save);

    LogicGridSave untouched;
    untouched.size = 3;
    untouched.clues.push_back({3, 0, 0, 1, 0, 0, 0});
    const LogicGridSave copy = untouched;
    // Cuts fall inside the size, at the end of the solution, inside the clue count and one byte
    // short of the end; each must fail without changing untouched.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{76}, size_t{510}, bytes.size() - 1}) {
        ByteReader reader(bytes.data(), cut);
        EXPECT_FALSE(LogicGridSave::Read(reader, untouched)) << cut;
        EXPECT_EQ(untouched, copy) << cut;
    }
    // A clue count far beyond the bytes that follow is refused before anything is reserved.
    std::vector<uint8_t> huge(bytes.begin(), bytes.begin() + 508);
    ByteWriter(huge).U32(0xFFFFFFFFu);
    ByteReader reader(huge);
    EXPECT_FALSE(LogicGridSave::Read(reader, untouched));
    EXPECT_EQ(untouched, copy);
}

} // namespace
