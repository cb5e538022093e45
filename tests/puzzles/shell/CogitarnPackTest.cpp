// The program over the data pack the build generates: what a player sees after installing it.
#include "platform/Png.h"
#include "tests/common/PackRun.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

using namespace TestSupport;

// A copy of the built pack per test, so settings files written by one run never reach another.
class CogitarnPack : public PackRun {
protected:
    CogitarnPack() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    std::filesystem::path Settings() const { return folder.Path() / "settings.dat"; }

    // A saved game of this pack with the given points: the program writes a fresh player's file
    // itself, and the two point counters, its last eight bytes, are set.
    void SaveWithPoints(uint32_t available, uint32_t total) {
        const ProgramResult r = RunScript("wait 2\nclick buttonExit\nwait 1\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::string bytes = ReadText(Settings());
        ASSERT_GE(bytes.size(), 8u);
        std::memcpy(&bytes[bytes.size() - 8], &available, 4);
        std::memcpy(&bytes[bytes.size() - 4], &total, 4);
        WriteFile(Settings(), bytes);
    }
};

TEST_F(CogitarnPack, EveryGameButtonEntersItsScreenAndItsExitReturnsToTheMenu) {
    struct Game {
        const char* button;
        const char* state;
        const char* leave; // the clicks that leave the screen
    };
    const Game games[] = {
        // A fresh player meets the difficulty choice first; its Back opens the menu.
        {"buttonPlaySudoku", "GameSuState", "click buttonDifBack\nclick ExitSu\n"},
        {"buttonPlayPentamino", "GamePmState", "click buttonCancel\n"},
        // A fresh player meets the new-game choice first; its Back leaves.
        {"buttonPlayCube", "GameCuState", "click buttonBackToGame\n"},
        // A fresh player meets the size choice first; its Back leaves.
        {"buttonPlayEin", "GameEinState", "click buttonBackDiffEn\n"},
        {"buttonPlayRewards", "RewardsState", "click ReExit\n"},
    };
    for (const Game& game : games) {
        SCOPED_TRACE(game.button);
        const ProgramResult r = RunScript(
            std::string("wait 2\nexpect state MenuState\nexpect visible MainMenu\nclick ") +
            game.button + "\nwait 1\nexpect state " + game.state + "\n" + game.leave +
            "wait 1\nexpect state MenuState\nexpect visible " + game.button + "\n");
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
}

TEST_F(CogitarnPack, TheExitButtonEndsTheProgramAndWritesTheSettings) {
    ASSERT_FALSE(std::filesystem::exists(Settings()));
    // The script goes on after the exit: a program that ignored the button would fail its check.
    const ProgramResult r =
        RunScript("wait 2\nexpect text buttonExit Exit\nclick buttonExit\nwait 5\n"
                  "expect state NoSuchState\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    ASSERT_TRUE(std::filesystem::exists(Settings()));
    EXPECT_GT(std::filesystem::file_size(Settings()), 4008u);
    const ProgramResult again = RunScript("wait 2\nexpect points 0 0\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "settings.dat.bad"));
}

// The list has a header band; its first row under the band is comic 1, its second comic 2.
constexpr const char* FirstComic = "tap 240 180\n";
constexpr const char* SecondComic = "tap 240 210\n";

TEST_F(CogitarnPack, UnlockingWithTooFewPointsShowsTheMessageAndSpendsNothing) {
    SaveWithPoints(499, 1200);
    const ProgramResult r = RunScript(
        std::string("wait 2\nexpect points 499 1200\nclick buttonPlayRewards\nwait 1\n"
                    "expect text lbAvailPoints 499\nexpect text lbTotalPoints 1200\n"
                    "expect disabled ReUnlockComics\n") +
        FirstComic +
        "wait 1\nexpect enabled ReUnlockComics\nexpect disabled ReViewComics\n"
        "click ReUnlockComics\nexpect visible ReMsgBox\nexpect text ReMsgTitle WARNING\n"
        "expect text ReMsgMessage Not enough points\nexpect points 499 1200\n"
        "click ReMsgBoxButton\nexpect hidden ReMsgBox\nwait 1\nexpect enabled ReUnlockComics\n"
        "expect disabled ReViewComics\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(CogitarnPack, UnlockingCostsFiveHundredAndTheViewerPansAndCloses) {
    SaveWithPoints(1100, 2600);
    ProgramResult r = RunScript(
        std::string("wait 2\nclick buttonPlayRewards\nwait 1\n") + FirstComic +
        "wait 1\nclick ReUnlockComics\nexpect points 600 2600\nexpect text lbAvailPoints 600\n"
        "wait 1\nexpect enabled ReViewComics\nexpect disabled ReUnlockComics\n"
        "click ReViewComics\nexpect visible ReComics\ndump\n"
        "down 300 400\nmove 40 80\nup 40 80\ndump\n"
        "down 40 80\nmove 460 620\nup 460 620\ndump\n"
        "click ReComicsClose\nexpect hidden ReComics\n" +
        SecondComic +
        "wait 1\nexpect enabled ReUnlockComics\nexpect disabled ReViewComics\n"
        "click ReExit\nwait 1\nclick buttonExit\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The row under the header band is comic 1, and it is the one opened.
    EXPECT_NE(r.output.find(R"(selected=1: "No."|"Title"|"State"; "1"|"Lighthouse"|"opened"; )"
                            R"("2"|"Harbour"|"locked";)"),
              std::string::npos)
        << r.output;
    // The picture is larger than the viewer (16, 64, 448 x 568): dragged up and left it stops
    // where its far edge meets the viewer's, dragged back it stops at the viewer's corner.
    std::vector<std::string> images;
    for (size_t at = r.output.find("StaticImage ReComicsImage "); at != std::string::npos;
         at = r.output.find("StaticImage ReComicsImage ", at + 1))
        images.push_back(r.output.substr(at, r.output.find('\n', at) - at));
    ASSERT_EQ(images.size(), 3u) << r.output;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(
        std::sscanf(images[0].c_str(), "StaticImage ReComicsImage %d %d %d %d", &x, &y, &w, &h), 4)
        << images[0];
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 64);
    ASSERT_GT(w, 448);
    ASSERT_GT(h, 568);
    EXPECT_EQ(images[1].rfind("StaticImage ReComicsImage " + std::to_string(16 + 448 - w) + " " +
                                  std::to_string(64 + 568 - h) + " ",
                              0),
              0u)
        << images[1];
    EXPECT_EQ(images[2].rfind("StaticImage ReComicsImage 16 64 ", 0), 0u) << images[2];

    // The spent points and the opened comic are kept.
    r = RunScript(std::string("wait 2\nexpect points 600 2600\nclick buttonPlayRewards\nwait 1\n") +
                  FirstComic + "wait 1\nexpect enabled ReViewComics\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The README's pictures of the main menu and the rewards screen with one comic opened in the
// viewer, made again on every test run so they cannot drift from what the program shows.
TEST_F(CogitarnPack, AWindowABoundTableNeedsRemovedIsNamedByThePackCheckAndTheProgram) {
    // One window of each screen's table, each below a layer: the pack check names it, and the
    // program stops with one line naming it instead of showing a screen with a dead control.
    const struct {
        const char* window;
        const char* screen;
        const char* menuButton;
    } cases[] = {
        {"EnCheckResult", "GameEnMenu", "buttonPlayEin"},
        {"haveScoresPm", "GamePmMenu", "buttonPlayPentamino"},
        {"cuhelpscroller", "GameCuMenu", "buttonPlayCube"},
        {"mbSureNo", "GameSuMenu", "buttonPlaySudoku"},
        {"ReMsgBoxButton", "GameRewards", "buttonPlayRewards"},
    };
    const std::string layout = ReadText(COGITARN_LAYOUT_XML);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const size_t at = layout.find(std::string("name=\"") + c.window + "\"");
        ASSERT_NE(at, std::string::npos);
        const size_t start = layout.rfind('\n', at) + 1;
        const size_t end = layout.find('\n', at) + 1;
        ASSERT_NE(layout.substr(start, end - start).find("/>"), std::string::npos)
            << "the case removes a window that holds none";
        std::string damaged = layout;
        damaged.erase(start, end - start);
        WriteFile(folder / "damaged.xml", damaged);
        const std::string compiled = (folder.Path() / "XML" / "MainMenu.dat").string();
        ProgramResult r =
            RunProgram({DATAPACK_EXE, "layout", folder / "damaged.xml", compiled}, {}, folder);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::filesystem::remove(folder.Path() / "damaged.xml");

        r = RunProgram({DATAPACK_EXE, "check", "cogitarn", folder.Path().string()}, {}, folder);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find(std::string("\"") + c.window + "\""), std::string::npos)
            << r.output;

        // The screen loads when it is first entered.
        r = RunScript(std::string("wait 2\nclick ") + c.menuButton + "\nwait 1\n");
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find(c.screen), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(std::string("\"") + c.window + "\""), std::string::npos)
            << r.output;
    }
}

TEST_F(CogitarnPack, ReadmeScreenshotsOfTheMenuAndTheRewards) {
    SaveWithPoints(1350, 3850);
    const std::string menu = std::string(VANTOREL_DOCS_DIR) + "/cogitarn-menu.png";
    const std::string rewards = std::string(VANTOREL_DOCS_DIR) + "/cogitarn-rewards.png";
    // The fourth row, "Snowman": bought, then opened in the viewer.
    const ProgramResult r = RunScript(
        "wait 3\nshot " + menu +
        "\nclick buttonPlayRewards\nwait 1\ntap 240 270\n"
        "wait 1\nclick ReUnlockComics\nexpect points 850 3850\nwait 1\nclick ReViewComics\n"
        "expect visible ReComics\ndump\nwait 2\nshot " +
        rewards + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(R"("4"|"Snowman"|"opened")"), std::string::npos) << r.output;
    for (const std::string& file : {menu, rewards}) {
        SCOPED_TRACE(file);
        ExpectScreenPicture(file, 480, 640);
    }
}

} // namespace
