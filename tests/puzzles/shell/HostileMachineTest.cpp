// The puzzle program on a hostile machine: its save folder full, read-only or removed while it
// runs, its settings file replaced by a folder, a link to elsewhere or a 2 GB file. Each gets
// one clear line, play goes on, and nothing already saved is lost or followed outside the folder.
#include "engine/io/FileSystem.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/shell/SettingsRecord.h"
#include "tests/common/DyingFiles.h"
#include "tests/common/HostileFolder.h"
#include "tests/common/PackRun.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace TestSupport;
namespace fs = std::filesystem;

class HostileMachine : public PackRun {
protected:
    HostileMachine() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    // A save of a player with 700 points to spend and 1700 earned, as the program writes it.
    std::string SavedGame() {
        FileSystem files(String::FromUtf8(folder.Base()));
        EXPECT_GE(files.Init(), 0);
        std::vector<PentominoFigure> figures;
        LoadPentominoFigures(files, figures);
        RewardProgress rewards;
        rewards.availablePoints = 700;
        rewards.totalPoints = 1700;
        const std::vector<uint8_t> bytes = EncodeSettings(SettingsRecord(), figures, rewards);
        return {bytes.begin(), bytes.end()};
    }

    // Runs a script in dir (the program staged there), output kept in this test's folder.
    ProgramResult RunIn(const fs::path& dir, const std::string& script) {
        return RunWithOwnHome((dir / "cogitarn").string(), script, outputs);
    }

    // One line about the settings file, from the program.
    static void ExpectOneLine(const ProgramResult& r) {
        ExpectOneLineNaming(r, "settings.dat", "cogitarn");
    }

    TempFolder outputs;
};

TEST_F(HostileMachine, AFullDiskKeepsThePreviousSaveWholeAndLeavesNoTemporaryFile) {
    const std::string saved = SavedGame();
    WriteFile(folder.Path() / "settings.dat", saved);
    const FullDiskCopy disk(folder.Path());
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the dying file backend test covers a full "
                        "disk";

    const ProgramResult r = RunIn(disk.Path(), "wait 2\nexpect points 700 1700\n"
                                               "click buttonPlaySudoku\nwait 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(ReadText(disk.Path() / "settings.dat"), saved);
    EXPECT_FALSE(fs::exists(disk.Path() / "settings.dat.tmp"));
}

TEST_F(HostileMachine, AWriteThatRunsOutOfRoomFailsAndThePreviousSaveStays) {
    const std::string saved = SavedGame();
    WriteFile(folder.Path() / "settings.dat", saved);
    FileSystem files(String::FromUtf8(folder.Base()));
    ASSERT_GE(files.Init(), 0);
    RewardProgress more;
    more.availablePoints = 900;
    more.totalPoints = 1900;
    for (int64_t room : {0, 1, 100, 4000}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        DyingFiles dying(room);
        ScopedFiles installed(dying);
        EXPECT_FALSE(SettingsFile::Write(files, SettingsRecord(), {}, more));
        EXPECT_GT(dying.FailedWrites(), 0);
        EXPECT_EQ(ReadText(folder.Path() / "settings.dat"), saved);
        EXPECT_FALSE(fs::exists(folder.Path() / "settings.dat.tmp"));
    }
    // Once there is room again, the next save goes through.
    ASSERT_TRUE(SettingsFile::Write(files, SettingsRecord(), {}, more));
    EXPECT_NE(ReadText(folder.Path() / "settings.dat"), saved);
}

// A program folder it may not write to is no place for progress: the save found there is copied
// to the player's XDG folder once, with one line, and play goes on from there.
TEST_F(HostileMachine, AReadOnlyFolderHandsItsSaveToTheXdgFolderOnceAndPlayGoesOn) {
    const std::string saved = SavedGame();
    WriteFile(folder.Path() / "settings.dat", saved);
    ReadOnlyFolder readOnly(folder.Path());
    ASSERT_TRUE(readOnly.Active());
    ProgramResult r =
        RunIn(folder.Path(), "wait 2\nexpect points 700 1700\nclick buttonPlaySudoku\nwait 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_NE(r.output.find("copied the settings.dat found beside the program"), std::string::npos)
        << r.output;
    EXPECT_EQ(ReadText(folder.Path() / "settings.dat"), saved);
    EXPECT_TRUE(fs::exists(outputs.Path() / "data/cogitarn/settings.dat"));
    r = RunIn(folder.Path(), "wait 2\nexpect points 700 1700\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

TEST_F(HostileMachine, AFolderRemovedWhileTheProgramRunsEndsItWithoutACrash) {
    WriteFile(folder.Path() / "settings.dat", SavedGame());
    // The program runs from a copy of its own, so removing the folder also takes its data away.
    WriteFile(outputs.Path() / "run.script",
              "wait 2\nshot " + outputs / "started.png" + "\nexpect points 700 1700\nwait 500\n");
    Process child({exe, "--headless", "--script", outputs / "run.script"},
                  {.env = HeadlessDrivers()}, outputs / "output.txt");
    for (int i = 0; i < 600 && !fs::exists(outputs.Path() / "started.png"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(child.Running()) << "the run ended before its folder could be removed";
    fs::remove_all(folder.Path());
    const int code = child.Wait(std::chrono::seconds(120));
    const std::string output = child.Output();
    EXPECT_EQ(code, 0) << output;
    EXPECT_LE(LinesNaming(output, "settings.dat").size(), 1u) << output;
}

TEST_F(HostileMachine, ASettingsFileThatIsAFolderIsLeftAloneAndPlayGoesOn) {
    fs::create_directory(folder.Path() / "settings.dat");
    WriteFile(folder.Path() / "settings.dat" / "keep.txt", "mine");
    const ProgramResult r =
        RunIn(folder.Path(), "wait 2\nexpect points 0 0\nclick buttonPlaySudoku\nwait 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(ReadText(folder.Path() / "settings.dat" / "keep.txt"), "mine");
}

TEST_F(HostileMachine, ASettingsFileThatLinksElsewhereIsNeitherReadNorWrittenThrough) {
    TempFolder elsewhere;
    const std::string saved = SavedGame();
    WriteFile(elsewhere.Path() / "settings.dat", saved);
    fs::create_symlink(elsewhere.Path() / "settings.dat", folder.Path() / "settings.dat");
    const ProgramResult r =
        RunIn(folder.Path(), "wait 2\nexpect points 0 0\nclick buttonPlaySudoku\nwait 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(ReadText(elsewhere.Path() / "settings.dat"), saved);
}

TEST_F(HostileMachine, ATwoGigabyteSettingsFileIsKeptAsideAndPlayStartsAfresh) {
    ASSERT_TRUE(MakeSparseFile(folder.Path() / "settings.dat", off_t(2) << 30));
    const ProgramResult r =
        RunIn(folder.Path(), "wait 2\nexpect points 0 0\nclick buttonPlaySudoku\nwait 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(fs::file_size(folder.Path() / "settings.dat.bad"), uintmax_t(2) << 30);
    // The progress of the run is saved in its place.
    EXPECT_LT(fs::file_size(folder.Path() / "settings.dat"), 1u << 20);
}

} // namespace
