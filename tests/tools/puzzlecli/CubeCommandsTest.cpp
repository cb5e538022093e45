/*
 * Runs puzzlecli cube and compares its one line of sticker digits with what CubeModel computes in
 * this process for the same moves or seed. A move string that does not parse prints "error" and
 * exits 2, as does a seed that is not a number.
 */
#include "engine/core/Random.h"
#include "puzzles/cube/CubeModel.h"
#include "tests/common/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs puzzlecli with its arguments; its error messages are kept apart.
TestSupport::ProcessResult Puzzlecli(const std::vector<std::string>& arguments) {
    return TestSupport::RunBuiltProgram("puzzlecli", arguments);
}

// One digit character per sticker, '0' plus its value, then a newline, which is the format
// puzzlecli prints; a solved cube turned by R gives the 54 digits checked below.
std::string Digits(const CubeStickers& stickers) {
    std::string line;
    for (uint8_t sticker : stickers)
        line.push_back(static_cast<char>('0' + sticker));
    return line + "\n";
}

TEST(PuzzlecliCubeTest, MovesPrintTheStickers) {
    // R brings the front's right column up, so it shows the down colour (5) and the up face's
    // right column shows the front colour (1).
    const TestSupport::ProcessResult r = Puzzlecli({"cube", "--moves", "R"});
    EXPECT_EQ(r.output, "000000000115115115222222222334334334441441441553553553\n");
    EXPECT_EQ(r.exitCode, 0);

    CubeStickers expected = CubeModel::Solved();
    Array<uint32_t> codes;
    // The move string mixes digit suffixes, a rotation letter, a space and a prime; it is parsed
    // and applied here one code at a time to get the expected stickers.
    ASSERT_TRUE(CubeModel::ParseMoves(u"U3R3F3U3F1U1R1x B2d'", codes));
    for (uint32_t code : codes)
        CubeModel::ApplyMove(expected, code);
    const TestSupport::ProcessResult moves = Puzzlecli({"cube", "--moves", "U3R3F3U3F1U1R1x B2d'"});
    EXPECT_EQ(moves.output, Digits(expected));
    EXPECT_EQ(moves.exitCode, 0);
}

TEST(PuzzlecliCubeTest, AMoveStringThatFailsPrintsError) {
    const TestSupport::ProcessResult r = Puzzlecli({"cube", "--moves", "R''"});
    EXPECT_EQ(r.output, "error\n");
    EXPECT_EQ(r.exitCode, 2);
}

TEST(PuzzlecliCubeTest, ScrambleFollowsTheSeed) {
    CubeStickers expected = CubeModel::Solved();
    // Seeds the shared Random with the seed passed to the child, so that the scramble computed
    // here matches the one puzzlecli prints.
    Random::Seed(31337);
    CubeModel::ScrambleStickers(expected);
    const TestSupport::ProcessResult first = Puzzlecli({"cube", "--scramble", "--seed", "31337"});
    EXPECT_EQ(first.output, Digits(expected));
    EXPECT_EQ(first.exitCode, 0);
    // A neighbouring seed must give another scramble, and a seed that is not a number exits with
    // status 2.
    EXPECT_NE(Puzzlecli({"cube", "--scramble", "--seed", "31338"}).output, first.output);
    EXPECT_EQ(Puzzlecli({"cube", "--scramble", "--seed", "nine"}).exitCode, 2);
}

} // namespace
