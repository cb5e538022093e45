/*
 * Runs the cogitarn program headless, with SDL's dummy video and audio drivers, against a data
 * pack built in a temporary folder. Each test stages the program, runs it with arguments and
 * checks its exit code and exact output. The codes it checks are 0 for success, 1 for a missing
 * pack or a second copy, 2 for bad options or script lines, and 3 for a failed script check.
 * Screenshots are read back as RGB565 PNGs and compared pixel by pixel.
 */
#include "platform/Png.h"
#include "tests/engine/app/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace TestSupport;

const std::vector<std::string> HeadlessEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Writes four fixed header bytes, then the width and height as little-endian 16-bit values, then
// the pixels row by row as little-endian 16-bit values. For example, w = 480 is written as 0xE0,
// 0x01.
std::string OpaqueMgf(uint16_t w, uint16_t h, uint16_t (*colour)(int x, int y)) {
    std::string bytes = {'\xB7',
                         '\xFE',
                         '\x01',
                         '\x00',
                         static_cast<char>(w & 0xFF),
                         static_cast<char>(w >> 8),
                         static_cast<char>(h & 0xFF),
                         static_cast<char>(h >> 8)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint16_t c = colour(x, y);
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    }
    return bytes;
}

// A picture whose every pixel differs from its neighbours, so a shifted or wrongly scaled copy
// cannot match.
uint16_t Pattern(int x, int y) {
    // The multipliers 37 and 1031 and the y-based XOR make neighbouring pixels differ along both
    // axes.
    return static_cast<uint16_t>((x * 37 + y * 1031) ^ (y << 5));
}

void MakeMinimalPack(const TempFolder& folder, bool withPicture) {
    // A pack needs both folders to exist. The loading picture, 480×640, is only written when asked
    // for.
    std::filesystem::create_directories(folder.Path() / "Images");
    std::filesystem::create_directories(folder.Path() / "XML");
    if (withPicture)
        WriteFile(folder / "Images/loading.mgf", OpaqueMgf(480, 640, &Pattern));
}

TEST(Cogitarn, HeadlessRunWithoutDataPackExitsOneWithOneClearLine) {
    TempFolder folder;
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    const ProgramResult r = RunProgram({exe, "--headless", "--frames", "10"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 1);
    // The one line names the folder the program was staged into, with a trailing '/'.
    EXPECT_EQ(r.output, "cogitarn: data pack missing: no \"Images\" folder in " +
                            folder.Path().string() + "/\n");
}

TEST(Cogitarn, HeadlessRunWithMinimalPackExitsCleanlyAndShowsTheLoadingPicture) {
    TempFolder folder;
    MakeMinimalPack(folder, true);
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    const ProgramResult r =
        RunProgram({exe, "--headless", "--frames", "10", "--screenshot", folder / "last.png"},
                   HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    std::vector<uint16_t> pixels;
    int32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng565(folder / "last.png", pixels, w, h, error)) << error;
    // The screenshot is the handheld's 480×640 screen, and every pixel must equal Pattern, so no
    // shift or scaling went unnoticed.
    ASSERT_EQ(w, 480);
    ASSERT_EQ(h, 640);
    int32_t wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += pixels[static_cast<size_t>(y * w + x)] != Pattern(x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

TEST(Cogitarn, ScriptAssertionsPassOrExitThreeWithTheLine) {
    TempFolder folder;
    MakeMinimalPack(folder, false);
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    WriteFile(folder / "good.txt",
              "# the loading screen runs from the first frame\nwait 1\nexpect state LoadingState\n"
              "tap 10 10\nkey 13\nshot " +
                  (folder / "shot.png") + "\nwait 3\n");
    ProgramResult r =
        RunProgram({exe, "--headless", "--script", folder / "good.txt"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));

    WriteFile(folder / "bad.txt", "wait 2\nexpect state MenuState\nwait 5\n");
    r = RunProgram({exe, "--headless", "--script", folder / "bad.txt"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 3);
    // The failure names the script line, the check and the state actually found.
    EXPECT_EQ(r.output, "cogitarn: line 2 failed: expect state MenuState (found LoadingState)\n");

    WriteFile(folder / "wrong.txt", "expect colour red\n");
    r = RunProgram({exe, "--headless", "--script", folder / "wrong.txt"}, HeadlessEnv, folder);
    // An unknown check is a script error, exit code 2, reported before anything runs.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 1: unknown check"), std::string::npos) << r.output;
}

TEST(Cogitarn, HelpVersionAndBadOptions) {
    TempFolder folder;
    ProgramResult r = RunProgram({COGITARN_EXE, "--version"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.rfind("cogitarn ", 0), 0u);
    r = RunProgram({COGITARN_EXE, "--help"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    // A scale that is not a number is a bad option, exit code 2.
    r = RunProgram({COGITARN_EXE, "--scale", "nine"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 2);
}

TEST(Cogitarn, SecondStartExitsOneAndAsksTheFirstToComeForward) {
    TempFolder folder;
    MakeMinimalPack(folder, false);
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    // Each run gets its own lock folder, so tests may run side by side.
    std::vector<std::string> env = HeadlessEnv;
    env.push_back("XDG_RUNTIME_DIR=" + folder.Path().string());
    // The first copy runs without --headless, for up to 1500 frames. XDG_RUNTIME_DIR points at the
    // test folder, so its lock socket appears there.
    Child first({exe, "--frames", "1500"}, env, folder / "first.txt");
    const std::string socket = folder / "Vantorel_00000000.sock";
    // Waits up to about 10 seconds for the socket, stopping early if the first copy exits.
    for (int i = 0; i < 1000 && !std::filesystem::exists(socket) && first.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket)) << first.Output();

    const ProgramResult second = RunProgram({exe, "--frames", "10"}, env, folder);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.output, "cogitarn: already running; asked it to come to the front\n");
    // Refusing the second start must not disturb the first copy.
    EXPECT_TRUE(first.Running());
}

} // namespace
