/*
 * Checks the puzzlecli cube command from end to end. RunTool starts the built binary through
 * popen, reads all of its standard output and reports its exit code. Each test compares that
 * output with stickers worked out in this process by CubeModel, and Digits writes them as one
 * digit per sticker plus a newline. The scramble test seeds Random with the same value passed to
 * --seed, so both sides must draw the same sequence.
 */
#include "engine/core/Random.h"
#include "puzzles/cube/CubeModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs a puzzlecli command line; returns its standard output and sets the exit status.
std::string RunTool(const std::string& arguments, int& exitStatus) {
    const std::string command = std::string(VANTOREL_BIN_DIR) + "/puzzlecli " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "<cannot start>";
    std::string out;
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int rc = pclose(pipe);
    // A child ended by a signal has no exit code, so the status becomes -1, which no test expects.
    exitStatus = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

std::string Digits(const CubeStickers& stickers) {
    std::string line;
    for (uint8_t sticker : stickers)
        line.push_back(static_cast<char>('0' + sticker));
    return line + "\n";
}

TEST(PuzzlecliCubeTest, MovesPrintTheStickers) {
    int status = -1;
    // R brings the front's right column up, so it shows the down colour (5) and the up face's
    // right column shows the front colour (1).
    EXPECT_EQ(RunTool("cube --moves R", status),
              "000000000115115115222222222334334334441441441553553553\n");
    EXPECT_EQ(status, 0);

    CubeStickers expected = CubeModel::Solved();
    Array<uint32_t> codes;
    // The expected line comes from the model's own parse, applied code by code to a solved cube.
    ASSERT_TRUE(CubeModel::ParseMoves(u"U3R3F3U3F1U1R1x B2d'", codes));
    for (uint32_t code : codes)
        CubeModel::ApplyMove(expected, code);
    EXPECT_EQ(RunTool("cube --moves \"U3R3F3U3F1U1R1x B2d'\"", status), Digits(expected));
    EXPECT_EQ(status, 0);
}

TEST(PuzzlecliCubeTest, AMoveStringThatFailsPrintsError) {
    int status = -1;
    // A doubled apostrophe fails to parse; the test expects "error" and exit status 2.
    EXPECT_EQ(RunTool("cube --moves \"R''\"", status), "error\n");
    EXPECT_EQ(status, 2);
}

TEST(PuzzlecliCubeTest, ScrambleFollowsTheSeed) {
    int status = -1;
    CubeStickers expected = CubeModel::Solved();
    Random::Seed(31337);
    CubeModel::ScrambleStickers(expected);
    const std::string first = RunTool("cube --scramble --seed 31337", status);
    EXPECT_EQ(first, Digits(expected));
    EXPECT_EQ(status, 0);
    EXPECT_NE(RunTool("cube --scramble --seed 31338", status), first);
    // A non-numeric seed must also give status 2; the shell discards its standard error, and only
    // the status is checked.
    RunTool("cube --scramble --seed nine 2>/dev/null", status);
    EXPECT_EQ(status, 2);
}

} // namespace
