/*
 * Checks the binary layout of a Sudoku cell and of the settings block built from 81 of them. A
 * cell is 16 bytes: a little-endian 32-bit state, a digit byte, nine signed mark bytes and two
 * reserved bytes. The settings place the 81 cells first, then difficulty, clock, figure, four
 * 16-byte statistics entries, three flag bytes and a reserved byte. Sample fills fields at both
 * ends, so an offset that shifts is caught.
 */
#include "puzzles/sudoku/SudokuCell.h"
#include "puzzles/sudoku/SudokuSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SudokuCell, WritesSixteenLittleEndianBytes) {
    SudokuCell c;
    c.state = SudokuCell::STATE_CONFLICT;
    c.digit = 7;
    c.marks = {1, 0, -3, 0, 5, 0, 0, -8, 9};
    std::vector<uint8_t> out;
    ByteWriter w(out);
    c.Write(w);
    // Bytes 7 and 12 are -3 and -8 in two's complement, and bytes 14 and 15 stay zero.
    std::vector<uint8_t> expected = {2, 0, 0, 0, 7, 1, 0, 0xFD, 0, 5, 0, 0, 0xF8, 9, 0, 0};
    EXPECT_EQ(out, expected);

    // Reserved bytes are ignored on reading, and the reader stops exactly after the cell.
    out[14] = 0xAA;
    out[15] = 0x55;
    // The trailing 0x77 must stay unread, so Position shows that a cell consumes exactly 16 bytes.
    out.push_back(0x77);
    ByteReader r(out.data(), out.size());
    SudokuCell back;
    back.Read(r);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Position(), 16u);
    EXPECT_EQ(back, c);
}

TEST(SudokuCell, ShortReadFails) {
    // One byte short of a whole cell.
    std::vector<uint8_t> bytes(15, 0);
    ByteReader r(bytes.data(), bytes.size());
    SudokuCell c;
    c.Read(r);
    EXPECT_FALSE(r.Ok());
}

TEST(SudokuCell, Validity) {
    struct Case {
        int32_t state;
        int8_t digit;
        int markIndex;
        int8_t mark;
        bool valid;
    };
    // The valid ranges seen here are state 0 to 2 and digit 0 to 9. Slot 2 rejects 2 but takes -3,
    // so a mark slot holds only its own digit, crossed out when negative.
    const Case cases[] = {
        {0, 0, 0, 0, true},   {2, 9, 8, -9, true},  {3, 0, 0, 0, false}, {-1, 0, 0, 0, false},
        {1, 10, 0, 0, false}, {1, -1, 0, 0, false}, {1, 0, 2, 2, false}, {1, 0, 2, -3, true},
    };
    for (const Case& k : cases) {
        SudokuCell c;
        c.state = k.state;
        c.digit = k.digit;
        c.marks[static_cast<size_t>(k.markIndex)] = k.mark;
        EXPECT_EQ(c.IsValid(), k.valid) << k.state << " " << int(k.digit) << " " << int(k.mark);
    }
}

// Decodes four little-endian bytes starting at offset at, which must not exceed the vector's size.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return ByteReader(b.data() + at, b.size() - at).U32();
}

SudokuSettings Sample() {
    SudokuSettings s;
    s.storedBoard[0].state = 1;
    s.storedBoard[0].digit = 4;
    s.storedBoard[80].marks[8] = -9;
    s.difficulty = 3;
    s.elapsedSeconds = 0x01020304;
    s.pentominoFigure = -1;
    s.stats[0] = {10, 20, 5, 3};
    s.stats[3] = {175, 200, 125, 3};
    s.showCrossedNums = 1;
    s.pencilMode = 1;
    s.sound = 1;
    s.reserved = 0x5A;
    return s;
}

TEST(SudokuSettings, FieldsSitAtTheirOffsets) {
    std::vector<uint8_t> b;
    Sample().Encode(b);
    // 81 cells of 16 bytes end at 1296, where difficulty starts. Stats begin at 1308 with 16 bytes
    // per difficulty, so stats[3] sits at 1308 + 48.
    ASSERT_EQ(b.size(), SudokuSettings::BYTES);
    EXPECT_EQ(U32At(b, 0), 1u);
    EXPECT_EQ(b[4], 4);
    EXPECT_EQ(b[80 * 16 + 13], 0xF7); // -9, the mark of digit 9 in the last cell
    EXPECT_EQ(U32At(b, 16), 0u);      // an all-zero block's cells are locked (state 0)
    EXPECT_EQ(U32At(b, 1296), 3u);
    EXPECT_EQ(U32At(b, 1300), 0x01020304u);
    // A pentominoFigure of -1 is stored as its 32-bit two's complement.
    EXPECT_EQ(U32At(b, 1304), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(b, 1308), 10u);
    EXPECT_EQ(U32At(b, 1312), 20u);
    EXPECT_EQ(U32At(b, 1316), 5u);
    EXPECT_EQ(U32At(b, 1320), 3u);
    EXPECT_EQ(U32At(b, 1308 + 48), 175u);
    EXPECT_EQ(U32At(b, 1308 + 60), 3u);
    EXPECT_EQ(b[1372], 1);
    EXPECT_EQ(b[1373], 1);
    EXPECT_EQ(b[1374], 1);
    EXPECT_EQ(b[1375], 0x5A);
}

TEST(SudokuSettings, RoundTripIsByteForByte) {
    std::vector<uint8_t> first;
    Sample().Encode(first);
    SudokuSettings back;
    ASSERT_TRUE(SudokuSettings::Decode(first, back));
    EXPECT_EQ(back, Sample());
    std::vector<uint8_t> second;
    back.Encode(second);
    // The decoded copy must re-encode to identical bytes, including the reserved byte.
    EXPECT_EQ(first, second);
}

TEST(SudokuSettings, BadBlocksChangeNothing) {
    std::vector<uint8_t> good;
    Sample().Encode(good);

    std::vector<uint8_t> shortBlock(good.begin(), good.end() - 1);
    std::vector<uint8_t> badDigit = good;
    badDigit[5 * 16 + 4] = 12; // cell 5 holds digit 12
    std::vector<uint8_t> badState = good;
    badState[7 * 16] = 3;
    std::vector<uint8_t> badMark = good;
    badMark[9 * 16 + 5] = 2; // the mark slot of digit 1 holding 2

    // Each block fails for one reason: it is one byte short, cell 5 holds digit 12, cell 7 has
    // state 3, or cell 9's slot 0 holds 2.
    for (const std::vector<uint8_t>* bytes : {&shortBlock, &badDigit, &badState, &badMark}) {
        SudokuSettings live;
        live.difficulty = 2;
        live.stats[1].solvedCount = 9;
        SudokuSettings before = live;
        EXPECT_FALSE(SudokuSettings::Decode(*bytes, live));
        // A failed Decode must leave live equal to the copy taken before it.
        EXPECT_EQ(live, before);
    }
}

TEST(SudokuSettings, ResetStatsClearsOneDifficulty) {
    SudokuSettings s = Sample();
    s.ResetStats(3);
    EXPECT_EQ(s.stats[3], SudokuStats{});
    EXPECT_EQ(s.stats[0], (SudokuStats{10, 20, 5, 3}));
    // Index 4 lies past the four statistics entries, and calling it must leave stats[0] as it was.
    s.ResetStats(4); // not a statistics difficulty
    EXPECT_EQ(s.stats[0], (SudokuStats{10, 20, 5, 3}));
}

} // namespace
