/*
 * Exercises SudokuPuzzleStore's loading and picking through in-memory streams, raw byte vectors
 * and a real folder tree. Records built from the sample grid are loaded per difficulty index, and
 * Count, Solution and Mask then show which records survived. The tests fix the 202-byte positional
 * layout, how damaged, cut or invalid records are dropped without failing the load, and that
 * arbitrary input stays within the data. PickPuzzle is checked by replaying the same seeded Random
 * draws, and LoadPuzzleFiles by writing files under a temporary folder.
 */
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/io/MemoryStream.h"
#include "tests/puzzles/sudoku/SudokuTestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace SudokuTestData;

// Copies the text into a memory stream and rewinds it so the store reads from the first byte. An
// empty text is only allocated, not written.
std::unique_ptr<IO::Stream> StreamOf(const std::string& text) {
    auto s = std::make_unique<IO::MemoryStream>();
    EXPECT_EQ(s->Allocate(static_cast<int32_t>(text.size())), IO::IO_OK);
    if (!text.empty()) {
        EXPECT_EQ(s->Write(text.data(), 0, static_cast<int32_t>(text.size())),
                  static_cast<int32_t>(text.size()));
    }
    s->Seek(0, IO::SEEK_FROM_START);
    return s;
}

SudokuGrid BoxClash() {
    // Swapping two digits inside one row keeps rows valid but breaks columns and boxes.
    SudokuGrid g = SolutionGrid();
    // Cells 0 and 4 share row 0, so the row keeps all nine digits while columns 0 and 4 and their
    // boxes each get a repeat.
    std::swap(g[0], g[4]);
    return g;
}

TEST(SudokuPuzzleStore, RecordsAreParsedPositionally) {
    SudokuPuzzleStore store;
    SudokuGrid mask = MaskWithout({0, 40, 80});
    std::string file = Record(SolutionGrid(), mask);
    ASSERT_EQ(file.size(), SudokuPuzzleStore::RECORD_BYTES);
    // The line ends are skipped whatever they hold.
    file[9] = 'x';
    file[200] = '\n';
    EXPECT_TRUE(store.LoadPuzzleFile(1, StreamOf(file)));
    ASSERT_EQ(store.Count(1), 1);
    EXPECT_EQ(store.Solution(1, 0), SolutionGrid());
    EXPECT_EQ(store.Mask(1, 0), mask);
    // Loading into difficulty 1 leaves the other difficulties empty.
    EXPECT_EQ(store.Count(0), 0);
}

TEST(SudokuPuzzleStore, InvalidAndBrokenRecordsAreDropped) {
    struct Case {
        const char* name;
        std::string file;
        int32_t expected;
    };
    std::string good = Record(SolutionGrid(), MaskWithout({3}));
    std::string shortMaskLine = good;
    // Offset 145 is the first character of the fifth mask line: 99 solution bytes, the 2-byte
    // empty line, then four 11-byte mask lines.
    shortMaskLine.erase(99 + 2 + 11 * 4, 1); // one mask line of 8 characters
    std::string badCharacter = good;
    badCharacter[0] = 'A';
    // expected is how many records survive, and every load still reports success. A record is kept
    // once its last mask digit, byte 198, is present: 150 trailing bytes are dropped, while 198
    // are kept.
    const Case cases[] = {
        {"invalid first, valid second", Record(BoxClash(), MaskWithout({})) + good, 1},
        {"cut short", good + good.substr(0, 150), 1},
        {"cut after the last digit", good + good.substr(0, 198), 2},
        // The short record keeps its valid solution (masks are not checked); the shift breaks the
        // solutions of every later record.
        {"short mask line shifts the rest", shortMaskLine + good + good, 1},
        {"non-digit in the solution", badCharacter + good, 1},
        {"empty", "", 0},
        {"a few bytes", "12", 0},
    };
    for (const Case& c : cases) {
        SudokuPuzzleStore store;
        EXPECT_TRUE(store.LoadPuzzleFile(2, StreamOf(c.file))) << c.name;
        EXPECT_EQ(store.Count(2), c.expected) << c.name;
    }
}

TEST(SudokuPuzzleStore, ArbitraryBytesStayInBounds) {
    // Noise, and valid records cut at every length around a record boundary: loading never reads
    // outside the data and never keeps more records than the bytes can hold.
    std::string good = Record(SolutionGrid(), MaskWithout({0}));
    std::string two = good + good;
    uint32_t x = 0x12345678;
    for (size_t size = 0; size <= two.size(); ++size) {
        std::vector<uint8_t> noise(size);
        for (uint8_t& b : noise) {
            // A fixed linear congruential step gives the same noise on every run, and its top byte
            // fills each position.
            x = x * 1664525u + 1013904223u;
            b = static_cast<uint8_t>(x >> 24);
        }
        SudokuPuzzleStore store;
        EXPECT_TRUE(store.LoadPuzzleBytes(0, noise));
        EXPECT_EQ(store.Count(0), 0) << size;
        ASSERT_TRUE(store.LoadPuzzleBytes(1, Bytes(two.substr(0, size))));
        // The first record needs its first 198 bytes, through the last mask digit; the second
        // needs 202 + 198 = 400 bytes.
        int32_t expected = size >= 202 + 198 ? 2 : size >= 198 ? 1 : 0;
        EXPECT_EQ(store.Count(1), expected) << size;
    }
}

TEST(SudokuPuzzleStore, MissingStreamEmptiesTheDifficulty) {
    SudokuPuzzleStore store;
    ASSERT_TRUE(store.LoadPuzzleFile(3, StreamOf(Record(SolutionGrid(), MaskWithout({})))));
    ASSERT_EQ(store.Count(3), 1);
    // A null stream fails and clears what difficulty 3 held. Index 4 is out of range and fails as
    // well.
    EXPECT_FALSE(store.LoadPuzzleFile(3, nullptr));
    EXPECT_EQ(store.Count(3), 0);
    EXPECT_FALSE(store.LoadPuzzleFile(4, StreamOf("")));
}

TEST(SudokuPuzzleStore, PickKeepsGivensAndDisguisesDigits) {
    SudokuPuzzleStore store;
    SudokuGrid mask = MaskWithout({1, 2, 30, 77});
    ASSERT_TRUE(store.LoadPuzzleBytes(
        0, Bytes(Record(SolutionGrid(), mask) + Record(SolutionGrid(), MaskWithout({})))));
    Random::Seed(12345);
    SudokuGrid sol{};
    SudokuGrid msk{};
    ASSERT_TRUE(store.PickPuzzle(0, sol, msk));

    // Replay the draws: index first, then ten pairs with a drawn before b.
    Random::Seed(12345);
    // The same seed must give the same draws: one picks which of the two records, then ten digit
    // pairs have their values swapped throughout the grid. A pair with a equal to b leaves the
    // grid alone, and the mask is never changed.
    int32_t index = Random::Next() % 2;
    SudokuGrid expected = SolutionGrid();
    for (int n = 0; n < 10; ++n) {
        int32_t a = Random::Next() % 9 + 1;
        int32_t b = Random::Next() % 9 + 1;
        for (int32_t& v : expected)
            v = v == a ? b : v == b ? a : v;
    }
    EXPECT_EQ(msk, store.Mask(0, index));
    EXPECT_EQ(sol, expected);
    // Swapping two digit values everywhere keeps a valid grid valid.
    EXPECT_TRUE(SudokuPuzzleStore::IsValidSolution(sol));
}

TEST(SudokuPuzzleStore, PickFailsWithoutPuzzles) {
    SudokuPuzzleStore store;
    SudokuGrid sol{};
    sol[0] = 7;
    SudokuGrid msk{};
    // Fails on an empty difficulty and on index 4, and leaves the output grids untouched.
    EXPECT_FALSE(store.PickPuzzle(0, sol, msk));
    ASSERT_TRUE(store.LoadPuzzleBytes(0, Bytes(Record(SolutionGrid(), MaskWithout({})))));
    EXPECT_FALSE(store.PickPuzzle(4, sol, msk));
    EXPECT_EQ(sol[0], 7);
    store.ClearStore();
    EXPECT_EQ(store.Count(0), 0);
    EXPECT_FALSE(store.PickPuzzle(0, sol, msk));
}

TEST(SudokuPuzzleStore, LoadsTheFilesOfTheFileTree) {
    std::filesystem::path base =
        std::filesystem::temp_directory_path() /
        ("sudoku-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "puzzles" / "easy");
    std::filesystem::create_directories(base / "puzzles" / "hard");
    std::string one = Record(SolutionGrid(), MaskWithout({5}));
    std::ofstream(base / "puzzles" / "easy" / "easy.txt", std::ios::binary) << one;
    // Difficulties 1 and 3 have no folder here and load nothing. hard.txt holds three records,
    // which load into difficulty 2.
    std::ofstream(base / "puzzles" / "hard" / "hard.txt", std::ios::binary) << one << one << one;

    FileSystem files(String::FromUtf8(base.string()));
    ASSERT_EQ(files.Init(), IO::IO_OK);
    SudokuPuzzleStore store;
    store.LoadPuzzleFiles(files);
    EXPECT_EQ(store.Count(0), 1);
    EXPECT_EQ(store.Count(1), 0);
    EXPECT_EQ(store.Count(2), 3);
    EXPECT_EQ(store.Count(3), 0);
    std::filesystem::remove_all(base);
}

} // namespace
