/*
 * Runs the bowling program end to end in two ways. CBowling runs in-process with a manual clock,
 * silent sound and an offscreen window, and the built tolvarin executable runs headless under
 * SDL's dummy drivers. The child runs are driven by scripts written to run.script and checked by
 * exit code, printed output and the Settings.dat left in the folder. Tolvarin runs over the test
 * fixture pack, while TolvarinPack runs over a copy of the pack the build generates, so its
 * scripts use that pack's captions and help. Runs within one test share their folder, so settings
 * saved at one exit are what the next run starts from.
 */
#include "bowling/app/CBowling.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/Settings.h"
#include "platform/Png.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "tests/bowling/app/BowlingPack.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

namespace {

using namespace TestSupport;

// The dummy drivers let the program open video and audio with no display or sound device.
const std::vector<std::string> HeadlessEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// A file that does not parse fails the test, but the function still returns the settings object as
// FromBytes left it.
Settings ReadSettings(const std::filesystem::path& path) {
    const std::string bytes = BowlingPack::ReadWhole(path);
    Settings settings;
    EXPECT_TRUE(settings.FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    return settings;
}

class Tolvarin : public ::testing::Test {
protected:
    void SetUp() override {
        BowlingPack::Write(folder.Path());
        exe = StageProgram(TOLVARIN_EXE, folder);
    }
    ProgramResult RunScript(const std::string& script) {
        WriteFile(folder / "run.script", script);
        return RunProgram({exe, "--headless", "--script", folder / "run.script"}, HeadlessEnv,
                          folder);
    }

    TempFolder folder;
    std::string exe;
};

// The observer records the clock on each frame and posts a close on the third, so Run returns
// after exactly three frames. The gap of 33'334 between the first two frames is 1,000,000 / 30 =
// 33,333.3 rounded up.
TEST(CBowlingApp, TakesItsSizeFromTheDriverAndStartsOnTheMainMenu) {
    ManualClock clock;
    Platform::SilentSound sound;
    Platform::OffscreenWindow window(240, 320, &clock);
    TempFolder folder;
    BowlingPack::Write(folder.Path());
    {
        CBowling app(clock, sound);
        app.SetProgramFolder(String::FromUtf8(folder.Path().string()));
        app.SetWindow(&window);
        ASSERT_TRUE(app.CreateDisplay());
        EXPECT_EQ(app.Width(), 240);
        EXPECT_EQ(app.Height(), 320);
        EXPECT_EQ(app.FrameRate(), 30);
        ASSERT_TRUE(app.Init()) << app.FailureReason();
        std::vector<int64_t> frames;
        app.SetFrameObserver([&] {
            frames.push_back(clock.PerformanceCounter());
            if (frames.size() == 3)
                window.PostMessage({Platform::MSG_CLOSE, 0, 0});
        });
        app.Run();
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[1] - frames[0], 33'334);
        EXPECT_TRUE(app.IsQuitRequested());
        // The menu background of the fixture is dark blue.
        ASSERT_FALSE(window.GetScreen().LastFrame().empty());
        EXPECT_EQ(window.GetScreen().LastFrame()[0], 0x0010);
    }
    // Closing wrote the default settings.
    EXPECT_EQ(ReadSettings(folder.Path() / "Settings.dat").volume, 192);
}

TEST_F(Tolvarin, MissingSettingsStartWithTheDefaultsAndAreWrittenAtExit) {
    // With --frames 5 the program runs five frames and exits with 0, printing nothing. The file it
    // wrote at exit holds the 288-byte defaults.
    const ProgramResult r = RunProgram({exe, "--headless", "--frames", "5"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Settings.dat"), 288u);
    const Settings settings = ReadSettings(folder.Path() / "Settings.dat");
    EXPECT_EQ(settings.volume, 192);
    EXPECT_EQ(settings.pinSize, 8);
    EXPECT_TRUE(settings.soundOn);
}

TEST_F(Tolvarin, ATenByteSettingsFileIsKeptAsideWithOneLine) {
    WriteFile(folder / "Settings.dat", "0123456789");
    // The script checks the defaults while the program runs. The single printed line gives both
    // sizes and the new name, and exiting writes a fresh 288-byte file.
    const ProgramResult r = RunScript("expect volume 192\nexpect sound on\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "tolvarin: \"Settings.dat\" has 10 bytes instead of 288; kept it as "
                        "\"Settings.dat.bad\" and started with the default settings\n");
    EXPECT_EQ(BowlingPack::ReadWhole(folder.Path() / "Settings.dat.bad"), "0123456789");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Settings.dat"), 288u);
}

// Without the texts the program stops with exit code 1 before writing any settings. Its one line
// names the file and the folder, the folder with a trailing '/'.
TEST_F(Tolvarin, MissingTextsEndStartUpWithExitOneAndOneLine) {
    std::filesystem::remove(folder.Path() / "eng.loc");
    const ProgramResult r = RunProgram({exe, "--headless", "--frames", "5"}, HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "tolvarin: data pack incomplete: \"eng.loc\" is missing in " +
                            folder.Path().string() + "/\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Settings.dat"));
}

TEST_F(Tolvarin, FailedCheckExitsThreeNamingTheLine) {
    // "click High scores" opens HighScoreViewer, so the second script check fails: the exit code
    // is 3, and the output names that script line and the screen actually shown.
    const ProgramResult r = RunScript("click High scores\nexpect screen HelpViewer\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("HighScoreViewer"), std::string::npos) << r.output;
}

// The program over the data pack the build generates, copied so that each test starts afresh.
class TolvarinPack : public ::testing::Test {
protected:
    // The copy drops any tolvarin and Settings.dat found in the pack folder, so the staged program
    // is the one that runs and every test starts from the default settings.
    void SetUp() override {
        std::filesystem::copy(TOLVARIN_PACK_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / "tolvarin");
        std::filesystem::remove(folder.Path() / "Settings.dat");
        exe = StageProgram(TOLVARIN_EXE, folder);
    }
    ProgramResult RunScript(const std::string& script) {
        WriteFile(folder / "run.script", script);
        return RunProgram({exe, "--headless", "--script", folder / "run.script"}, HeadlessEnv,
                          folder);
    }

    TempFolder folder;
    std::string exe;
};

TEST_F(TolvarinPack, ScriptOpensEveryEntryPagesTheHelpAndKeepsTheSoundSettings) {
    // In the generated pack the help has seven pages, (214, 251) is the next arrow and (26, 251)
    // the previous one. Six taps reach page 7, and a seventh leaves it there. The sound is
    // switched off and on, the volume is set to 40 by a slider tap, the sound is switched off
    // again, and Exit saves it all.
    ProgramResult r = RunScript(R"(expect screen Menu
expect text Main menu
click New game
expect screen BackGroundChoice
expect text Pin size
click Back
expect screen Menu
click Multiplayer
expect screen BTConnectorMenu
click Back
click High scores
expect screen HighScoreViewer
expect text - - -
click Back
click Help
expect screen HelpViewer
expect text Page 1 of 7
expect text Bowl ten frames and knock
tap 214 251
tap 214 251
tap 214 251
tap 214 251
tap 214 251
tap 214 251
expect text Page 7 of 7
expect text The best five games of each pin
tap 214 251
expect text Page 7 of 7
tap 26 251
expect text Page 6 of 7
click Back
click Options
expect text Volume
tap 30 100
expect sound off
tap 30 100
tap 60 170
expect volume 40
tap 30 100
expect sound off
click Back
expect screen Menu
expect text New game
click Exit
wait 5
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // A second run in the same folder reads the Settings.dat written at the first exit, so the
    // switch and the volume persist.
    r = RunScript("expect sound off\nexpect volume 40\nwait 2\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(TolvarinPack, NamesEnteredByKeyboardAndByTypingAreKeptAcrossARestart) {
    // A perfect game, then the name typed on the on-screen keyboard: "q-" and Enter.
    ProgramResult r = RunScript(R"(bowl 10 10 10 10 10 10 10 10 10 10 10 10
expect screen EnterHighScoreForm
expect text A new high score!
tap 33 231
tap 33 259
tap 193 231
expect screen HighScoreViewer
expect text q-
expect text 300
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // A second game typed on the desktop keys: ten letters and a digit keep the first nine.
    r = RunScript(R"(bowl 10 10 10 10 10 10 10 10 10 10 10 9
expect screen EnterHighScoreForm
key 65
key 66
key 67
key 68
key 69
key 70
key 71
key 72
key 73
key 74
key 49
key 13
expect screen HighScoreViewer
expect text abcdefghi
expect text 299
)");
    // In the second run a last ball of 9 gives 299. Key codes 65 to 74 are typed as lowercase a to
    // j and 49 as '1', and only the first nine characters are kept when Enter (13) is pressed.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // A third run sees both names from the earlier runs, and dump prints the current screen and
    // the Back button's caption and origin.
    r = RunScript("click High scores\nexpect text q-\nexpect text abcdefghi\ndump\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("screen HighScoreViewer"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"Back\" at 155,273"), std::string::npos) << r.output;
}

TEST_F(TolvarinPack, EscapeBacksOutOneScreenAndOnlyTheMainMenuClosesTheProgram) {
    // Escape leaves the options screen, opens and closes the game's question, and returns from
    // help and options to the menu. Only the last Escape, on the main menu, ends the program.
    const ProgramResult r = RunScript(R"(click New game
key 27
expect screen Menu
click New game
click Start
expect screen SingleGame
key 27
expect screen SingleGame
expect text Leave this game?
click Stay
expect screen SingleGame
key 27
key 27
expect screen SingleGame
key 27
click Leave
expect screen Menu
click Help
key 27
expect screen Menu
click Options
key 27
expect screen Menu
expect text New game
key 27
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(TolvarinPack, ClosingAfterTheLastBallOrInTheNameEntryKeepsTheScore) {
    // The last ball is down; the program is closed before the touch that ends the game.
    ProgramResult r = RunScript(R"(click New game
click Start
bowl 10 10 10 10 10 10 10 10 10 10 10
await turn
throw 53 0 900 0
await over yes
expect total 1 300
expect screen SingleGame
)");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = RunScript("click High scores\nexpect text Player\nexpect text 300\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Closed in the name entry with a name half typed: kept under that name.
    r = RunScript("bowl 10 10 10 10 10 10 10 10 10 10 10 9\nexpect screen EnterHighScoreForm\n"
                  "key 81\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = RunScript("click High scores\nexpect text q\nexpect text 299\nexpect text Player\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(TolvarinHelp, TheShippedHelpTellsHowTheBallHooksAndHowAGameEnds) {
    TextTable table;
    // Every paragraph of block 30 of the shipped texts is joined with "\n" and each '\r' is
    // removed, so phrases wrapped across lines can be searched with a plain "\n".
    ASSERT_TRUE(BowlingPack::LoadTexts(TOLVARIN_PACK_DIR, table));
    std::u16string help;
    for (int32_t page = 0; page < table.ParagraphCount(30); ++page)
        help += std::u16string(table.Paragraph(30, page).value_or(u"")) + u"\n";
    std::erase(help, u'\r');
    // The hook comes from the stroke's bow against the line from its start to its end, not
    // from a curve at its end; and the touch after the last ball ends the game.
    EXPECT_EQ(help.find(u"curve\nat the end"), std::u16string::npos);
    EXPECT_NE(help.find(u"bows"), std::u16string::npos);
    EXPECT_NE(help.find(u"straight line from its start"), std::u16string::npos);
    EXPECT_NE(help.find(u"After your last ball, touch the\nlane to end the game."),
              std::u16string::npos);
}

} // namespace
