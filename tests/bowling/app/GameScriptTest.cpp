/*
 * Drives the packaged bowling program with text scripts and checks what it shows. The fixture
 * removes Settings.dat before each test, so every run starts as a new player, and RunScript
 * returns the exit code and output. One test bowls twelve strikes and enters the high score. One
 * replays a seeded random game through the in-process simulation and scoring and compares each
 * frame's shown score. One saves two screenshots.
 */
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/GameScore.h"
#include "bowling/sim/TrigTables.h"
#include "tests/common/PackRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace TestSupport;

// The program over the built pack, as a fresh player.
class GameScript : public PackRun {
protected:
    GameScript() : PackRun(TOLVARIN_PACK_DIR, TOLVARIN_EXE) {}
    void SetUp() override {
        PackRun::SetUp();
        // Without this, a high score or setting from an earlier run would change what the scripts
        // see.
        std::filesystem::remove(folder.Path() / "Settings.dat");
    }
};

// A stroke straight up the lane from column 122 (lane x 53), drawn in three frames: fast
// enough for the top speed, so it throws 53 0 900 0.
const std::string StrikeStroke = "await turn\ndown 122 300\nwait 1\nmove 122 250\nwait 1\n"
                                 "move 122 200\nwait 1\nup 122 150\n";

TEST_F(GameScript, TwelveStrikesByThrowAndByStrokeMakeThreeHundredAndTheTable) {
    std::string script = "click New game\nclick Start\nexpect screen SingleGame\n"
                         "expect subscreen SGInitParamChoice\nexpect pins 1111111111\n";
    for (int32_t i = 0; i < 6; ++i)
        script += "await turn\nthrow 53 0 900 0\n";
    // Six throws plus six strokes make twelve strikes: ten frames and the two bonus balls of the
    // tenth.
    for (int32_t i = 0; i < 6; ++i)
        script += StrikeStroke;
    // Each frame of strikes adds 30, so frame 1 shows 30, frame 9 shows 270 and the total is 300.
    // Keys 65, 67 and 69 are A, C and E in ASCII, and 13 ends the name, which then shows as "ace".
    script += R"(await over yes
expect lamp highscore
await subscreen SGInitParamChoice
expect score 1 1 30
expect score 1 9 270
expect total 1 300
dump
tap 120 250
expect screen EnterHighScoreForm
key 65
key 67
key 69
key 13
expect screen HighScoreViewer
expect text ace
expect text 300
)";
    ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("player 1 marks X X X X X X X X X X XX shown 30 60 90 120 150 180 "
                            "210 240 270 300"),
              std::string::npos)
        << r.output;

    // A second run in the same folder still lists the score, so the first run saved it.
    r = RunScript("click High scores\nexpect text ace\nexpect text 300\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Throws of every kind, from a fixed sequence: each shown score must be what the scoring
// gives for the pins the simulation knocks down with the same values and standing pins.
TEST_F(GameScript, EveryShownScoreIsTheSimulationsPinsScored) {
    TrigTables trig;
    ASSERT_TRUE(trig.Load(TrigTables::Generate()));
    CCalculateSystemStatus sim(trig);
    sim.SetPinRadius(8);
    CGameScore score;
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator makes the same throws every run. It uses the bits
    // above the lowest 8, reduced modulo the range size, so next(25, 80) gives one of 56 values
    // from 25 to 80.
    auto next = [&seed](int32_t low, int32_t high) {
        seed = seed * 1103515245u + 12345u;
        return low + static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(high - low + 1));
    };
    std::string script = "click New game\nclick Start\n";
    while (!score.IsGameOver()) {
        const float x0 = static_cast<float>(next(25, 80));
        const float vx0 = static_cast<float>(next(-25, 25));
        const float vy = static_cast<float>(next(250, 900));
        const float ax = static_cast<float>(next(-30, 30));
        bool standing[10];
        // A second ball faces only the pins the first left standing; a first ball faces a full
        // rack.
        if (score.IsSecondBall())
            sim.StandingPins(standing);
        else
            std::fill(standing, standing + 10, true);
        sim.PrepareThrow(x0, 0.0f, vx0, vy, ax, standing);
        // A ball that never reaches the deck is scored with whatever count PrepareThrow left.
        if (sim.BallArrivesOnDeck())
            sim.Simulate();
        ASSERT_TRUE(score.AddThrow(sim.KnockedDownCount()));
        // Each value was drawn as an integer, so the truncated text gives the program the same
        // throw the simulation used.
        script += "await turn\nthrow " + std::to_string(static_cast<int32_t>(x0)) + " " +
                  std::to_string(static_cast<int32_t>(vx0)) + " " +
                  std::to_string(static_cast<int32_t>(vy)) + " " +
                  std::to_string(static_cast<int32_t>(ax)) + "\n";
    }
    script += "await over yes\n";
    // The game is over here, so all ten frames have final scores to expect.
    for (int32_t k = 1; k <= 10; ++k)
        script += "expect score 1 " + std::to_string(k) + " " +
                  std::to_string(score.ShownScore(k)) + "\n";
    const ProgramResult r = RunScript(script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The README's pictures: pins falling after a strike, and the sheet of a game under way.
TEST_F(GameScript, PicturesOfPinsFallingAndOfTheScoreSheet) {
    const std::string pins = std::string(VANTOREL_DOCS_DIR) + "/tolvarin-pins.png";
    const std::string sheet = std::string(VANTOREL_DOCS_DIR) + "/tolvarin-sheet.png";
    // The first shot is taken a fixed number of frames after the sixth throw. The second waits for
    // the next turn and for no lamp.
    const ProgramResult r = RunScript(R"(click New game
click Start
await turn
throw 53 0 900 0
await turn
throw 45 0 700 0
await turn
throw 30 0 600 0
await turn
throw 70 0 500 0
await turn
throw 60 0 500 0
await turn
throw 53 0 500 0
wait 43
shot )" + pins + R"(
await turn
await lamp none
shot )" + sheet + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Both files must exist and have the size 240 by 320.
    ExpectScreenPicture(pins, 240, 320);
    ExpectScreenPicture(sheet, 240, 320);
}

} // namespace
