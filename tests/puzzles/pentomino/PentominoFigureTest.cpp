#include "puzzles/pentomino/PentominoFigure.h"
#include "engine/io/FileSystem.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

bool Parse(const std::string& text, PentominoFigure& figure) {
    const std::vector<uint8_t> b = Bytes(text);
    return ParsePentominoFigure(b.data(), b.size(), figure);
}

// The squares as (column, row) pairs in row order.
std::vector<std::pair<int32_t, int32_t>> Squares(const PentominoFigure& f) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t row = 0; row < PM_GRID_SIZE; ++row)
        for (int32_t column = 0; column < PM_GRID_SIZE; ++column)
            if (f.Square(column, row))
                out.push_back({column, row});
    return out;
}

TEST(PentominoFigure, LongLinesKeepNineteenColumnsAndCentreDown) {
    const std::string line(20, '#');
    PentominoFigure f;
    ASSERT_TRUE(Parse("ABCD\r\n" + line + "\r\n" + line + "\r\n" + line, f));
    EXPECT_EQ(f.SquareCount(), 3 * 19);
    for (int32_t column = 0; column < 19; ++column)
        for (int32_t row = 0; row < 19; ++row)
            EXPECT_EQ(f.Square(column, row), row >= 8 && row <= 10) << column << "," << row;
}

TEST(PentominoFigure, IdentityIsLittleEndianAndLineEndsPlaceTheDrawing) {
    struct Case {
        std::string text;
        std::vector<std::pair<int32_t, int32_t>> squares;
    };
    const Case cases[] = {
        // w = 2, n = 0: left (19 - 2) / 2 = 8, top 18 / 2 = 9.
        {"\x01\x02\x03\x04\r\n##", {{8, 9}, {9, 9}}},
        // A final LF counts a line: top (18 - 1) / 2 = 8.
        {"\x01\x02\x03\x04\r\n##\n", {{8, 8}, {9, 8}}},
        // CR is ignored, a space is an empty square and still widens the line.
        {"\x01\x02\x03\x04\r\n# \r\n #", {{8, 8}, {9, 9}}},
        // Trailing spaces count as columns: w = 5, left 7.
        {"\x01\x02\x03\x04\r\n#    ", {{7, 9}}},
        // Bytes 4 and 5 are skipped whatever they are.
        {"\x01\x02\x03\x04##\r\n#", {{9, 9}}},
        // Any byte but space, CR and LF is a square.
        {std::string("\x01\x02\x03\x04\r\n\x00\xff", 8), {{8, 9}, {9, 9}}},
    };
    for (const Case& c : cases) {
        PentominoFigure f;
        ASSERT_TRUE(Parse(c.text, f));
        EXPECT_EQ(f.identity, 0x04030201);
        EXPECT_EQ(Squares(f), c.squares) << c.text;
    }
}

TEST(PentominoFigure, ShortFilesAreRefusedOrEmpty) {
    PentominoFigure f;
    f.identity = 77;
    f.grid[0] = 1;
    for (size_t n = 0; n < 4; ++n) {
        const std::vector<uint8_t> b(n, '#');
        EXPECT_FALSE(ParsePentominoFigure(b.data(), b.size(), f)) << n;
        EXPECT_EQ(f.identity, 77);
    }
    EXPECT_FALSE(ParsePentominoFigure(nullptr, 10, f));
    for (size_t n = 4; n <= 6; ++n) {
        const std::vector<uint8_t> b(n, 'A');
        ASSERT_TRUE(ParsePentominoFigure(b.data(), b.size(), f)) << n;
        EXPECT_EQ(f.identity, 0x41414141);
        EXPECT_EQ(f.SquareCount(), 0);
    }
}

TEST(PentominoFigure, TallAndHostileDrawingsStayInsideTheGrid) {
    // 40 lines: n = 40, top = (18 - 40) / 2 = -11, so kept lines 11..18 land on rows 0..7.
    std::string tall = "TALL\r\n";
    for (int i = 0; i < 40; ++i)
        tall += "#\n";
    PentominoFigure f;
    ASSERT_TRUE(Parse(tall, f));
    EXPECT_EQ(f.SquareCount(), 8);
    EXPECT_TRUE(f.Square(9, 0));
    EXPECT_TRUE(f.Square(9, 7));
    EXPECT_FALSE(f.Square(9, 8));

    // Random bytes of many lengths: never a square outside the grid (the sanitizers watch the
    // writes) and never more squares than the grid holds.
    std::mt19937 random(17);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> b(static_cast<size_t>(random() % 900));
        for (uint8_t& byte : b) {
            const uint32_t pick = random() % 8;
            byte = pick == 0   ? '\n'
                   : pick == 1 ? ' '
                   : pick == 2 ? '\r'
                               : static_cast<uint8_t>(random());
        }
        PentominoFigure g;
        EXPECT_EQ(ParsePentominoFigure(b.data(), b.size(), g), b.size() >= 4);
        EXPECT_LE(g.SquareCount(), PM_GRID_CELLS);
    }
}

TEST(PentominoFigure, WrittenBytesReadBackCentred) {
    PentominoFigure f;
    f.identity = static_cast<int32_t>(0x9A5E0C31u);
    // A P shape near the top-left corner.
    f.grid[0] = f.grid[1] = f.grid[19] = f.grid[20] = f.grid[38] = 1;
    const std::vector<uint8_t> bytes = PentominoFigureBytes(f);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.end()), "\r\n##\r\n##\r\n#");
    EXPECT_EQ(bytes[0], 0x31);
    EXPECT_EQ(bytes[3], 0x9A);
    PentominoFigure back;
    ASSERT_TRUE(ParsePentominoFigure(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.identity, f.identity);
    EXPECT_EQ(back.grid, CentredPentominoGrid(f.grid));
    // Centring what is already centred changes nothing, and reading it again gives the same bytes.
    EXPECT_EQ(CentredPentominoGrid(back.grid), back.grid);
    EXPECT_EQ(PentominoFigureBytes(back), bytes);
    // (19 - 2) / 2 = 8 across, (19 - 3) / 2 = 8 down.
    EXPECT_TRUE(back.Square(8, 8));
    EXPECT_TRUE(back.Square(8, 10));
    EXPECT_FALSE(back.Square(9, 10));
}

TEST(PentominoFigure, TableFollowsFolderOrderAndNamesSkippedFiles) {
    TestSupport::TempFolder dir;
    TestSupport::WriteFile(dir / "figures/b.txt", "BBBB\r\n##");
    TestSupport::WriteFile(dir / "figures/a.txt", "AAAA\r\n#");
    TestSupport::WriteFile(dir / "figures/c.txt", "CC");
    FileSystem files(String::FromUtf8(dir.Base()));
    ASSERT_EQ(files.Init(), 0);
    std::vector<PentominoFigure> figures;
    std::vector<std::string> skipped;
    LoadPentominoFigures(files, figures, &skipped);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].identity, 0x41414141);
    EXPECT_EQ(figures[0].SquareCount(), 1);
    EXPECT_EQ(figures[1].identity, 0x42424242);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("c.txt"), std::string::npos);

    TestSupport::TempFolder empty;
    FileSystem none(String::FromUtf8(empty.Base()));
    ASSERT_EQ(none.Init(), 0);
    LoadPentominoFigures(none, figures);
    EXPECT_TRUE(figures.empty());
}

} // namespace
