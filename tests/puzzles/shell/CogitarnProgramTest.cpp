/*
 * Runs the cogitarn program as its own process over small packs built in a temporary folder, and
 * checks its exit codes, its exact output lines, the pictures it writes and the settings file it
 * leaves behind. Each test stages the executable into a fresh TempFolder with StageProgram, fills
 * that folder with ShellPack::Make or MakeMinimalPack, then runs it with RunProgram or the local
 * RunScript helper, which writes a script file and passes it with --script. The exit codes checked
 * here are 0 for success, 1 for no pack or a second instance, 2 for an unknown script check or a
 * bad option, and 3 for a failed script line. Tests that run the program twice in one folder rely
 * on the settings.dat the first run leaves there.
 */
#include "platform/Png.h"
#include "tests/common/PictureFiles.h"
#include "tests/common/RunProgram.h"
#include "tests/puzzles/shell/ShellPack.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace TestSupport;

// Writes the fixture pack; with withPicture the loading image is a 480 x 640 opaque picture whose
// pixels come from DistinctPixel, so a screenshot can later be compared with it pixel by pixel.
void MakeMinimalPack(const TempFolder& folder, bool withPicture) {
    ShellPack::Make(folder.Path());
    if (withPicture)
        WriteFile(folder / "Images/loading.mgf", OpaqueMgf(480, 640, DistinctPixel));
}

// No pack is written, so the program must report both places it searched, the folder itself and
// share/cogitarn under its parent, in one line.
TEST(Cogitarn, HeadlessRunWithoutDataPackExitsOneWithOneClearLine) {
    TempFolder folder;
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    const ProgramResult r =
        RunProgram({exe, "--headless", "--frames", "10"}, HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "cogitarn: no data pack found: looked in " + folder.Path().string() +
                            "/ and " + (folder.Path().parent_path() / "share/cogitarn").string() +
                            "/ (--data DIR names another folder)\n");
}

TEST(Cogitarn, HeadlessRunWithMinimalPackExitsCleanlyAndShowsTheLoadingPicture) {
    TempFolder folder;
    MakeMinimalPack(folder, true);
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    // After ten frames the program is still on the loading screen, so the screenshot taken at the
    // end must be exactly the loading picture.
    const ProgramResult r =
        RunProgram({exe, "--headless", "--frames", "10", "--screenshot", folder / "last.png"},
                   HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    std::vector<uint16_t> pixels;
    int32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(Platform::ReadPng565(folder / "last.png", pixels, w, h, error)) << error;
    ASSERT_EQ(w, 480);
    ASSERT_EQ(h, 640);
    // Mismatches are counted rather than stopping at the first, and the index y * w + x walks the
    // buffer row by row, so a failure reports how many of the 480 x 640 pixels differ.
    int32_t wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += pixels[static_cast<size_t>(y * w + x)] != DistinctPixel(x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

TEST(Cogitarn, ScriptAssertionsPassOrExitThreeWithTheLine) {
    TempFolder folder;
    MakeMinimalPack(folder, false);
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    // Lines starting with # are comments; the shot command writes shot.png, whose existence is
    // checked after the run.
    WriteFile(folder / "good.txt",
              "# the loading screen runs from the first frame\nwait 1\nexpect state LoadingState\n"
              "tap 10 10\nkey 13\nshot " +
                  (folder / "shot.png") + "\nwait 3\n");
    ProgramResult r =
        RunProgram({exe, "--headless", "--script", folder / "good.txt"}, HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));

    WriteFile(folder / "bad.txt", "wait 2\nexpect state GameSuState\nwait 5\n");
    r = RunProgram({exe, "--headless", "--script", folder / "bad.txt"}, HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "cogitarn: line 2 failed: expect state GameSuState (found MenuState)\n");

    // An unknown check word is a script error with exit 2, kept apart from a check that runs and
    // fails with exit 3.
    WriteFile(folder / "wrong.txt", "expect colour red\n");
    r = RunProgram({exe, "--headless", "--script", folder / "wrong.txt"}, HeadlessDrivers(),
                   folder);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 1: unknown check"), std::string::npos) << r.output;
}

// Runs a script over the fixture pack in folder; the program's output and exit code.
ProgramResult RunScript(const TempFolder& folder, const std::string& exe, const std::string& name,
                        const std::string& script) {
    // The caller names the script file so several runs in one folder keep separate scripts, while
    // settings.dat in that folder carries over from one run to the next.
    WriteFile(folder / name, script);
    return RunProgram({exe, "--headless", "--script", folder / name}, HeadlessDrivers(), folder);
}

// In the ShellPack menu buttonPlayCube is hidden and buttonPlayEin disabled; the first script
// confirms this, and the later scripts depend on it.
TEST(Cogitarn, ScriptsClickThroughTheMenuAndAMissingOrHiddenWindowFailsWithThree) {
    TempFolder folder;
    ShellPack::Make(folder.Path());
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    ProgramResult r =
        RunScript(folder, exe, "menu.txt",
                  "wait 2\nexpect state MenuState\nexpect visible buttonPlaySudoku\n"
                  "expect hidden buttonPlayCube\nexpect disabled buttonPlayEin\n"
                  "expect enabled buttonExit\nexpect text buttonPlayRewards Rewards\n"
                  "click buttonPlayPentamino\nwait 1\nexpect state GamePmState\n"
                  "click buttonCancel\nwait 1\nexpect state MenuState\n"
                  "click buttonPlaySudoku\nwait 1\nexpect state GameSuState\n"
                  "click buttonDifBack\nclick ExitSu\nwait 1\nexpect state MenuState\n"
                  "click buttonExit\nwait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    // Clicking buttonExit must write the settings file.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "settings.dat"));

    // Clicking a hidden window fails the script like a failed check, with exit 3 and a reason.
    r = RunScript(folder, exe, "hidden.txt", "wait 2\nclick buttonPlayCube\nwait 1\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "cogitarn: line 2 failed: click buttonPlayCube (window buttonPlayCube "
                        "is hidden)\n");
    // ReExit belongs to the rewards screen, so on the menu it is not found.
    r = RunScript(folder, exe, "missing.txt", "wait 2\nclick ReExit\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "cogitarn: line 2 failed: click ReExit (no window named ReExit on the "
                        "current screen)\n");
    r = RunScript(folder, exe, "text.txt", "wait 2\nexpect text buttonExit Leave now\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "cogitarn: line 2 failed: expect text buttonExit Leave now (found "
                        "\"Exit\")\n");
}

TEST(Cogitarn, DumpPrintsTheCurrentScreenOneWindowALineIndentedByDepth) {
    TempFolder folder;
    ShellPack::Make(folder.Path());
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    const ProgramResult r = RunScript(folder, exe, "dump.txt", "wait 2\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // rfind with position 0 tests that the output begins with this text. Each line holds type,
    // name, x, y, width and height, then two flags; the hidden cube button shows 0 1 and the
    // disabled Ein button 1 0, so the first flag follows visibility and the second the enabled
    // state.
    EXPECT_EQ(r.output.rfind("Window MainMenu 0 0 480 640 1 1\n  FixedButton buttonPlaySudoku 40 "
                             "100 400 60 1 1",
                             0),
              0u)
        << r.output;
    EXPECT_NE(r.output.find("\n  FixedButton buttonPlayCube 40 240 400 60 0 1"), std::string::npos);
    EXPECT_NE(r.output.find("\n  FixedButton buttonPlayEin 40 310 400 60 1 0"), std::string::npos);
}

// 700 points minus the 500 price leaves 200; the second unlock, at 200, must show the warning and
// leave the points unchanged. Tap y 109 selects row 0 and y 127 row 1.
TEST(Cogitarn, PointsOfATestSaveSurviveARestartAndUnlockingCostsFiveHundred) {
    TempFolder folder;
    ShellPack::Make(folder.Path());
    WriteFile(folder / "settings.dat", ShellPack::SettingsWithPoints(700, 1700));
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    // Row 0 is comic 1 (600 x 800, larger than the 480 x 560 viewer), row 1 comic 2 (300 x 200).
    ProgramResult r = RunScript(
        folder, exe, "rewards.txt",
        "wait 2\nexpect points 700 1700\nclick buttonPlayRewards\nwait 1\n"
        "expect state RewardsState\nexpect text lbAvailPoints 700\nexpect text lbTotalPoints 1700\n"
        "expect disabled ReViewComics\nexpect disabled ReUnlockComics\n"
        "tap 240 109\nwait 1\nexpect disabled ReViewComics\nexpect enabled ReUnlockComics\n"
        "click ReUnlockComics\nexpect points 200 1700\nexpect text lbAvailPoints 200\nwait 1\n"
        "expect enabled ReViewComics\nexpect disabled ReUnlockComics\n"
        "click ReViewComics\nexpect visible ReComics\n"
        "down 300 300\nmove 100 50\nup 100 50\ndump\n"
        "down 100 100\nmove 400 400\nup 400 400\ndump\n"
        "click ReComicsClose\nexpect hidden ReComics\n"
        "tap 240 127\nwait 1\nclick ReUnlockComics\nexpect visible ReMsgBox\n"
        "expect text ReMsgTitle WARNING\nexpect text ReMsgMessage Not enough points\n"
        "expect points 200 1700\nclick ReMsgBoxButton\nexpect hidden ReMsgBox\n"
        "click ReHelpBtn\nexpect visible ReHelpWnd\nkey 27\nexpect hidden ReHelpWnd\n"
        "click ReExit\nwait 1\nexpect state MenuState\n");
    // The first drag moves by 100 - 300 = -200 in x and 50 - 300 = -250 in y, more than the 120
    // and 240 of room, so the picture clamps.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Dragged up and left, the picture stops where its far edge meets the viewer's: x = 480 - 600,
    // y = 560 - 800 (absolute y adds the viewer's 40); dragged back, it stops at the corner.
    EXPECT_NE(r.output.find("StaticImage ReComicsImage -120 -200 600 800 1 1"), std::string::npos)
        << r.output;
    // The second drag moves by +300 in both directions, past the 120 and 240 needed to return, so
    // it clamps at the viewer's corner, 0 and 40.
    EXPECT_NE(r.output.find("StaticImage ReComicsImage 0 40 600 800 1 1"), std::string::npos)
        << r.output;

    // This run reads the settings.dat the first wrote: 200 points and comic 1 still opened.
    r = RunScript(folder, exe, "again.txt",
                  "wait 2\nexpect points 200 1700\nclick buttonPlayRewards\nwait 1\n"
                  "tap 240 109\nwait 1\nexpect enabled ReViewComics\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Closed on the rewards screen (the end of a script, SIGTERM and the end of --frames post the
// same close as the window's close button), the program starts again with the comic unlocked
// there still open and its price still spent.
TEST(Cogitarn, AProgramClosedOnTheRewardsScreenKeepsWhatWasUnlockedThere) {
    // Each close way gets a fresh folder and settings file, so one way's saved state never reaches
    // another's run.
    for (const CloseWay& way : EveryCloseWay(300)) {
        SCOPED_TRACE(way.name);
        TempFolder folder;
        ShellPack::Make(folder.Path());
        WriteFile(folder / "settings.dat", ShellPack::SettingsWithPoints(700, 1700));
        const std::string exe = StageProgram(COGITARN_EXE, folder);
        // The script ends on the rewards screen with a dump, then RunAndClose ends the program the
        // given way.
        const ProgramResult first =
            RunAndClose(way, {exe, "--headless"},
                        "wait 2\nclick buttonPlayRewards\nwait 1\ntap 240 109\nwait 1\n"
                        "click ReUnlockComics\nexpect points 200 1700\nwait 1\n"
                        "expect enabled ReViewComics\ndump\n",
                        HeadlessDrivers(), folder);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        const ProgramResult again = RunScript(
            folder, exe, "again.txt",
            "wait 2\nexpect state MenuState\nexpect points 200 1700\nclick buttonPlayRewards\n"
            "wait 1\nexpect text lbAvailPoints 200\nexpect text lbTotalPoints 1700\n"
            "tap 240 109\nwait 1\nexpect enabled ReViewComics\nexpect disabled ReUnlockComics\n"
            "dump\n");
        ASSERT_EQ(again.exitCode, 0) << again.output;
        // The list as it stood, the first comic opened.
        const std::vector<std::string> before = LinesWith(first.output, "ListView listViewComics ");
        const std::vector<std::string> after = LinesWith(again.output, "ListView listViewComics ");
        ASSERT_EQ(before.size(), 1u) << first.output;
        ASSERT_EQ(after.size(), 1u) << again.output;
        EXPECT_NE(before[0].find("\"Large\"|\"opened\""), std::string::npos) << before[0];
        EXPECT_EQ(after[0], before[0]);
    }
}

TEST(Cogitarn, AGarbageOrCutSettingsFileStartsFreshAndIsKeptAside) {
    // Two damaged files: a 34-byte string and a valid record cut to 3000 bytes.
    for (const std::string& damaged : {std::string("garbage that is no settings record"),
                                       ShellPack::SettingsWithPoints(900, 900).substr(0, 3000)}) {
        TempFolder folder;
        ShellPack::Make(folder.Path());
        WriteFile(folder / "settings.dat", damaged);
        const std::string exe = StageProgram(COGITARN_EXE, folder);
        const ProgramResult r = RunScript(folder, exe, "fresh.txt",
                                          "wait 2\nexpect state MenuState\nexpect points 0 0\n");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // The named part depends on size: the 34-byte string is below 1376 and blames the Sudoku
        // game, the 3000-byte cut blames the comic flags.
        EXPECT_EQ(r.output, "cogitarn: settings.dat is damaged (" +
                                std::string(damaged.size() < 1376 ? "Sudoku game" : "comic flags") +
                                "); kept what could be read, the original is saved as "
                                "settings.dat.bad\n");
        EXPECT_EQ(ReadText(folder.Path() / "settings.dat.bad"), damaged);
        // Both cases leave a full 6176-byte settings file next to the untouched copy.
        EXPECT_EQ(std::filesystem::file_size(folder.Path() / "settings.dat"), 6176u);
    }
}

TEST(Cogitarn, ShiftTabAndEnterReachAGameWithoutAMouse) {
    TempFolder folder;
    ShellPack::Make(folder.Path());
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    // Shift is held over two tabs and Enter presses the focused button; reaching RewardsState
    // shows where focus landed. Escape leaves the rewards screen, and a second Escape follows at
    // the menu.
    const ProgramResult r = RunScript(folder, exe, "keys.txt",
                                      "wait 2\nkeydown 16\nkey 9\nkey 9\nkeyup 16\nkey 13\nwait 1\n"
                                      "expect state RewardsState\nkey 27\nwait 1\n"
                                      "expect state MenuState\nkey 27\nwait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "settings.dat"));
}

TEST(Cogitarn, HelpVersionAndBadOptions) {
    TempFolder folder;
    // The unstaged executable is used; these options need no pack.
    ProgramResult r = RunProgram({COGITARN_EXE, "--version"}, HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.rfind("cogitarn ", 0), 0u);
    r = RunProgram({COGITARN_EXE, "--help"}, HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    // A scale that is not a number is an option error, exit 2.
    r = RunProgram({COGITARN_EXE, "--scale", "nine"}, HeadlessDrivers(), folder);
    EXPECT_EQ(r.exitCode, 2);
}

TEST(Cogitarn, SecondStartExitsOneAndAsksTheFirstToComeForward) {
    TempFolder folder;
    MakeMinimalPack(folder, false);
    const std::string exe = StageProgram(COGITARN_EXE, folder);
    // Each run gets its own lock folder, so tests may run side by side.
    std::vector<std::string> env = HeadlessDrivers();
    // The lock socket is created under XDG_RUNTIME_DIR, so pointing it at the test folder keeps
    // parallel runs apart.
    env.push_back("XDG_RUNTIME_DIR=" + folder.Path().string());
    Process first({exe, "--frames", "1500"}, {.env = env}, folder / "first.txt");
    const std::string socket = folder / "Vantorel_00000000.sock";
    // Polls every 10 ms, at most 1000 times, until the socket appears or the first process exits.
    for (int i = 0; i < 1000 && !std::filesystem::exists(socket) && first.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(socket)) << first.Output();

    // The second start finds the socket, exits 1 and leaves the first running.
    const ProgramResult second = RunProgram({exe, "--frames", "10"}, env, folder);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.output, "cogitarn: already running; asked it to come to the front\n");
    EXPECT_TRUE(first.Running());
}

} // namespace
