/*
 * Round-trips PentominoProgress through ByteWriter and ByteReader. It checks that a record is
 * exactly BYTES long, that reading consumes all of it, and that Read refuses truncated records or
 * impossible values while leaving the target at its default value.
 */
#include "puzzles/pentomino/PentominoProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

PentominoProgress Sample() {
    PentominoProgress progress;
    progress.stored = true;
    // Uses a nonzero identity and x values starting at -3, and puts each piece in its last valid
    // orientation (count - 1). Every field therefore differs from the default record.
    progress.identity = 0x12345678;
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        progress.placements[static_cast<size_t>(p)] = {p - 3, 20 - p,
                                                       PM_PIECES[static_cast<size_t>(p)].count - 1};
    progress.elapsedMs = 65000;
    return progress;
}

std::vector<uint8_t> Bytes(const PentominoProgress& progress) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    progress.Write(out);
    return bytes;
}

TEST(PentominoProgress, AGameAndNoGameReadBackAsWritten) {
    for (const PentominoProgress& written : {Sample(), PentominoProgress{}}) {
        const std::vector<uint8_t> bytes = Bytes(written);
        ASSERT_EQ(bytes.size(), PentominoProgress::BYTES);
        ByteReader in(bytes);
        // The target is prefilled with different data, so equality shows that Read overwrote every
        // field, including when the written record holds no game.
        PentominoProgress read = Sample();
        read.identity = 1;
        ASSERT_TRUE(PentominoProgress::Read(in, read));
        EXPECT_EQ(read, written);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(PentominoProgress, ShortOrImpossibleRecordsLeaveTheValueAlone) {
    const std::vector<uint8_t> good = Bytes(Sample());
    // Offsets of piece 1's orientation and of piece 2's x.
    const size_t orientation = 4 + 12 + 8, x = 4 + 24;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {{"an orientation past the piece's run", orientation, 4},
                 {"a negative orientation", orientation, -2},
                 {"a piece far off", x, 1000}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        for (size_t b = 0; b < 4; ++b)
            bytes[c.at + b] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * b));
        ByteReader in(bytes);
        PentominoProgress read;
        EXPECT_FALSE(PentominoProgress::Read(in, read)) << c.what;
        EXPECT_EQ(read, PentominoProgress{}) << c.what;
    }
    // Truncates the record at 0, 7, 14 and so on; every cut must fail and leave the target
    // default.
    for (size_t size = 0; size < good.size(); size += 7) {
        ByteReader in(good.data(), size);
        PentominoProgress read;
        EXPECT_FALSE(PentominoProgress::Read(in, read)) << size;
        EXPECT_EQ(read, PentominoProgress{});
    }
}

} // namespace
