/*
 * Runs the built bowlcli program as a separate process and checks its output and exit codes for
 * the throw, score and replay commands. Bowlcli splits one line into words, and the result keeps
 * standard output and error text apart, so a test can require that a refused input prints nothing
 * on output. Output is compared byte for byte, including the digits of floating-point values, so
 * exit code 1 marks refusal and any change in formatting or simulation order shows up.
 */
#include "bowling/sim/Replay.h"
#include "tests/common/Process.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Runs bowlcli with the arguments written as one line; its error messages are kept apart.
TestSupport::ProcessResult Bowlcli(const std::string& arguments) {
    return TestSupport::RunBuiltProgram("bowlcli", TestSupport::Words(arguments));
}

// Each set of arguments is run four times in all, and every run must print exactly the first run's
// bytes.
TEST(Bowlcli, ThrowPrintsTheSameBytesOnEveryRun) {
    for (const char* args : {"throw 53 0 500 0", "throw 31.5 14.25 640 -22.75 --pin-size 7",
                             "throw 60 -5 300 18 --standing 0110111011"}) {
        const std::string first = Bowlcli(args).output;
        // Output must begin with the down line and include the listing up to body 10.
        ASSERT_EQ(first.rfind("down ", 0), 0u) << first;
        EXPECT_NE(first.find("body 10\n"), std::string::npos);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Bowlcli(args).output, first) << args;
    }
}

TEST(Bowlcli, HeadOnThrowOutput) {
    // The standing pattern has one digit per pin, ten in all.
    const std::string out = Bowlcli("throw 53 0 500 0 --standing 1000000000").output;
    EXPECT_EQ(out, "down 10\n" // nine were down before the throw

                   "body 0\n53 0 0 500 0 0\n53 14 0 369.565216 0.0280000009 0\n"
                   "body 1\n53 37 0 0 0 1\n53 37 0 869.565186 0.0280000009 1\n"
                   "body 2\n37 67 0 0 0 1\nbody 3\n68 67 0 0 0 1\nbody 4\n22 98 0 0 0 1\n"
                   "body 5\n53 98 0 0 0 1\nbody 6\n83 98 0 0 0 1\nbody 7\n7 128 0 0 0 1\n"
                   "body 8\n37 128 0 0 0 1\nbody 9\n68 128 0 0 0 1\nbody 10\n98 128 0 0 0 1\n");
}

TEST(Bowlcli, ScoreOutput) {
    EXPECT_EQ(Bowlcli("score 10 3").output,
              "frame 1 1 -1\nframe 2 0 -1\nframe 3 0 -1\nframe 4 4 -1\n"
              "frame 5 4 -1\nframe 6 4 -1\nframe 7 4 -1\nframe 8 4 -1\n"
              "frame 9 4 -1\nframe 10 4 -1\ntotal 12\nover 0\n");
    std::string perfect = "score";
    for (int i = 0; i < 12; ++i)
        perfect += " 10";
    const std::string out = Bowlcli(perfect).output;
    // Twelve strikes make a finished game: frame 10 totals 300, and over is 1.
    EXPECT_NE(out.find("frame 10 1 300\ntotal 300\nover 1\n"), std::string::npos) << out;
    // A ball after the game is over prints "refused" and exits with 1.
    const TestSupport::ProcessResult refused = Bowlcli(perfect + " 4");
    EXPECT_EQ(refused.output, "refused\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Bowlcli("score 11").exitCode, 1);
    // The count on the deck is cumulative within a frame, also on the tenth frame's bonus rack.
    std::string bonus = "score";
    for (int i = 0; i < 10; ++i)
        bonus += " 10";
    for (const std::string& args :
         {std::string("score 6 4"), std::string("score 10 7 3"), bonus + " 5 4"}) {
        // Each count is the total down so far in the frame. For example, "6 4" would mean fewer
        // pins down after the second ball than after the first, so it exits 1 with nothing on
        // output.
        const TestSupport::ProcessResult r = Bowlcli(args);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_EQ(r.output, "") << args;
    }
    EXPECT_EQ(Bowlcli("score 6 6").exitCode, 0); // a second ball that hits nothing
}

TEST(Bowlcli, RejectsBadThrowArguments) {
    for (const char* args : {"throw 53 0 0 0", "throw 53 0 500", "throw x 0 500 0",
                             "throw 53 0 500 0 --pin-size 9", "throw 53 0 500 0 --standing 101"}) {
        // Each case exits 1: a zero fourth value, a missing value, text where a number belongs, a
        // pin size of 9, or a standing pattern of three digits instead of ten.
        EXPECT_EQ(Bowlcli(std::string(args)).exitCode, 1) << args;
    }
}

} // namespace

namespace {

TEST(Bowlcli, ReplayPrintsEachBallAndTheSheetsAndRefusesADamagedFile) {
    // Ann bowls into the gutter twenty times; Ben's first ball hits the head pin straight on.
    Replay replay;
    replay.kind = Replay::Kind::HotSeat;
    replay.players = {{u"Ann", 0}, {u"Ben", 0}};
    // A throw that knocks nothing down, so Ann ends with twenty balls and no pins.
    const ThrowParams gutter{-20.0f, 0.0f, 0.0f, 500.0f, 0.0f};
    for (int i = 0; i < 20; ++i)
        replay.throws.push_back({0, gutter});
    replay.throws.push_back({1, {53.0f, 0.0f, 0.0f, 500.0f, 0.0f}});
    TestSupport::TempFolder folder;
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    // Writes the first length bytes of the same encoding to a file in the temporary folder and
    // returns its path, so one encoding yields both a whole file and a damaged one.
    const auto write = [&](const std::string& name, size_t length) {
        std::ofstream(folder.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(length));
        return (folder.Path() / name).string();
    };

    // Ben's one ball leaves his first frame unscored, so his sheet shows 0 as the file says.
    const TestSupport::ProcessResult r = Bowlcli("replay " + write("game.rpl", bytes.size()));
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output.rfind("replay hot-seat lane 0 pin-size 8 players 2\n", 0), 0u) << r.output;
    // Player indices print from 1. Ann's twentieth ball is frame 10, ball 2, with all ten pins
    // still standing.
    EXPECT_NE(
        r.output.find("ball player 1 frame 10 ball 2 pins 1111111111 left 1111111111 down 0\n"),
        std::string::npos);
    EXPECT_NE(r.output.find("ball player 2 frame 1 ball 1 pins 1111111111 left "),
              std::string::npos);
    EXPECT_NE(r.output.find("sheet 1 Ann\n"), std::string::npos);
    EXPECT_NE(r.output.find("sheet 2 Ben\n"), std::string::npos);

    // Dropping the last byte makes the command exit 1, print nothing on output and report "cut
    // short" on the error stream.
    const TestSupport::ProcessResult cut = Bowlcli("replay " + write("cut.rpl", bytes.size() - 1));
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.output, "");
    EXPECT_NE(cut.errors.find("cut short"), std::string::npos) << cut.errors;
}

} // namespace
