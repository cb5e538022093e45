// What the board tints around the selected cell, the digits that are used up, and the options
// file that switches both.
#include "engine/io/FileSystem.h"
#include "puzzles/sudoku/SudokuTints.h"
#include "puzzles/sudoku/SudokuViewOptions.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using TestSupport::TempFolder;

std::set<int32_t> Cells(const std::bitset<81>& bits) {
    std::set<int32_t> out;
    for (size_t k = 0; k < 81; ++k) {
        if (bits[k])
            out.insert(static_cast<int32_t>(k));
    }
    return out;
}

// A board with 5 in cells 0 (given), 13 and 80 (the player's); 44 empty with a live 5 mark, 45
// empty with a crossed-out 5, 46 empty with only a 3 mark.
SudokuCells FivesBoard() {
    SudokuCells cells{};
    cells[0].digit = 5;
    cells[0].state = SudokuCell::STATE_LOCKED;
    cells[13].digit = 5;
    cells[80].digit = 5;
    cells[80].state = SudokuCell::STATE_CONFLICT;
    cells[44].marks[4] = 5;
    cells[45].marks[4] = -5;
    cells[46].marks[2] = 3;
    return cells;
}

TEST(SudokuTints, ACellWithADigitTintsEveryCellWithItAndItsLiveMarksOnly) {
    const SudokuCells cells = FivesBoard();
    // Selecting the given or a player's 5 gives the same picture.
    for (int32_t selected : {0, 13, 80}) {
        SCOPED_TRACE(selected);
        const SudokuTints t = SudokuTints::Of(cells, selected);
        EXPECT_EQ(t.digit, 5);
        EXPECT_EQ(Cells(t.same), (std::set<int32_t>{0, 13, 80}));
        EXPECT_EQ(Cells(t.sameMarks), (std::set<int32_t>{44}));
        EXPECT_TRUE(t.area.none());
    }
}

TEST(SudokuTints, AnEmptyCellTintsItsRowColumnAndBox) {
    const SudokuCells cells = FivesBoard();
    // A cell of the first box, and the middle of the last one.
    for (const int32_t cell : {1 * 9 + 1, 7 * 9 + 7}) {
        SCOPED_TRACE(cell);
        const SudokuTints t = SudokuTints::Of(cells, cell);
        std::set<int32_t> expected;
        for (int32_t k = 0; k < 81; ++k) {
            const bool row = k / 9 == cell / 9;
            const bool column = k % 9 == cell % 9;
            const bool box = k / 27 == cell / 27 && k % 9 / 3 == cell % 9 / 3;
            if (row || column || box)
                expected.insert(k);
        }
        ASSERT_EQ(expected.size(), 21u);
        EXPECT_EQ(Cells(t.area), expected);
        EXPECT_EQ(t.digit, 0);
        EXPECT_TRUE(t.same.none());
        EXPECT_TRUE(t.sameMarks.none());
    }
    EXPECT_TRUE(SudokuTints::Of(cells, -1).Empty());
    EXPECT_TRUE(SudokuTints::Of(cells, 81).Empty());
}

TEST(SudokuTints, ADigitIsUsedUpFromItsNinthPlacementRightOrWrong) {
    SudokuCells cells{};
    // Eight 7s, then a ninth, then a tenth that clashes.
    for (int32_t k = 0; k < 8; ++k)
        cells[static_cast<size_t>(k * 10)].digit = 7;
    EXPECT_EQ(UsedUpDigits(cells), 0);
    cells[8].digit = 7;
    EXPECT_EQ(UsedUpDigits(cells), 1u << 6);
    cells[9].digit = 7;
    cells[9].state = SudokuCell::STATE_CONFLICT;
    EXPECT_EQ(UsedUpDigits(cells), 1u << 6);
    // Taking one of the ten back leaves nine; two leave eight.
    cells[9].digit = 0;
    EXPECT_EQ(UsedUpDigits(cells), 1u << 6);
    cells[8].digit = 0;
    EXPECT_EQ(UsedUpDigits(cells), 0);
}

TEST(SudokuViewOptions, ParsingKeepsTheDefaultsForWhatItDoesNotKnow) {
    struct Case {
        const char* text;
        bool highlight;
        bool usedUp;
    };
    const Case cases[] = {
        {"", true, true},
        {"highlight=0\nusedup=0\n", false, false},
        {"highlight=0\r\nusedup=1\r\n", false, true},
        {"  usedup = 0  \n", true, false},
        // Unknown keys, other spellings and values, comments and lines without "=" are skipped.
        {"colour=teal\nHighlight=0\nhighlight=no\nhighlight=01\n# usedup=0\nusedup\n", true, true},
        // The last line needs no line end; a later line wins.
        {"highlight=0\nhighlight=1\nusedup=0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SudokuViewOptions o = SudokuViewOptions::Parse(c.text);
        EXPECT_EQ(o.highlight, c.highlight);
        EXPECT_EQ(o.usedUp, c.usedUp);
    }
    for (const SudokuViewOptions o :
         {SudokuViewOptions{}, SudokuViewOptions{false, true}, SudokuViewOptions{true, false},
          SudokuViewOptions{false, false}})
        EXPECT_EQ(SudokuViewOptions::Parse(o.Encode()), o);
}

TEST(SudokuViewOptions, TheFileIsWrittenWholeReadBackAndIgnoredWhenTooLarge) {
    TempFolder folder;
    FileSystem files(String::FromUtf8(folder.Base()));
    ASSERT_EQ(files.Init(), IO::IO_OK);
    // No file yet: both on.
    EXPECT_EQ(SudokuViewOptions::Read(files), SudokuViewOptions{});
    const SudokuViewOptions off{false, false};
    ASSERT_TRUE(off.Write(files));
    EXPECT_EQ(TestSupport::ReadText(folder / "sudoku-options.txt"), "highlight=0\nusedup=0\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "sudoku-options.txt.tmp"));
    EXPECT_EQ(SudokuViewOptions::Read(files), off);
    // A file far larger than any options file is not taken for one.
    TestSupport::WriteFile(folder / "sudoku-options.txt",
                           "highlight=0\n" + std::string(SudokuViewOptions::MAX_BYTES, '#'));
    FileSystem again(String::FromUtf8(folder.Base()));
    ASSERT_EQ(again.Init(), IO::IO_OK);
    EXPECT_EQ(SudokuViewOptions::Read(again), SudokuViewOptions{});
}

} // namespace
