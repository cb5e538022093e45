// The bowling program on a hostile machine: its save folder full, read-only or removed while it
// runs, its settings file replaced by a folder, a link to elsewhere or a 2 GB file. Each gets
// one clear line, play goes on, and nothing already saved is lost or followed outside the folder.
#include "bowling/app/SettingsFile.h"
#include "bowling/sim/Settings.h"
#include "engine/io/FileSystem.h"
#include "tests/common/DyingFiles.h"
#include "tests/common/HostileFolder.h"
#include "tests/common/PackRun.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace TestSupport;
namespace fs = std::filesystem;

class BowlingHostileMachine : public PackRun {
protected:
    BowlingHostileMachine() : PackRun(TOLVARIN_PACK_DIR, TOLVARIN_EXE) {}
    void SetUp() override {
        PackRun::SetUp();
        fs::remove(folder.Path() / "Settings.dat");
    }

    // A save that holds one high score, by "keeper".
    static std::string SavedGame() {
        Settings settings = SettingsFile::Defaults();
        EXPECT_TRUE(settings.InsertHighScore(250, 8, u"keeper"));
        const std::vector<uint8_t> bytes = settings.ToBytes();
        return {bytes.begin(), bytes.end()};
    }

    ProgramResult RunIn(const fs::path& dir, const std::string& script) {
        WriteFile(outputs.Path() / "run.script", script);
        return RunProgram(
            {(dir / "tolvarin").string(), "--headless", "--script", outputs / "run.script"},
            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + (outputs / "home"),
             "XDG_DATA_HOME=" + (outputs / "data")},
            outputs);
    }

    static void ExpectOneLine(const ProgramResult& r) {
        const std::vector<std::string> lines = LinesNaming(r.output, "Settings.dat");
        ASSERT_EQ(lines.size(), 1u) << r.output;
        EXPECT_EQ(lines[0].rfind("tolvarin: ", 0), 0u) << lines[0];
    }

    TempFolder outputs;
};

// A game played to the end and entered in the table, so the save at the end has news.
const char* const PlayAGame =
    "click New game\nclick Start\nbowl 10 10 10 10 10 10 10 10 10 10 10 10\n"
    "wait 1\nkey 13\nwait 1\n";

TEST_F(BowlingHostileMachine, AFullDiskKeepsThePreviousSaveWholeAndLeavesNoTemporaryFile) {
    const std::string saved = SavedGame();
    WriteFile(folder.Path() / "Settings.dat", saved);
    const FullDiskCopy disk(folder.Path());
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the dying file backend test covers a full "
                        "disk";

    const ProgramResult r =
        RunIn(disk.Path(),
              std::string(PlayAGame) + "expect screen HighScoreViewer\nexpect text keeper\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(ReadText(disk.Path() / "Settings.dat"), saved);
    EXPECT_FALSE(fs::exists(disk.Path() / "Settings.dat.tmp"));
}

TEST_F(BowlingHostileMachine, AWriteThatRunsOutOfRoomFailsAndThePreviousSaveStays) {
    const std::string saved = SavedGame();
    WriteFile(folder.Path() / "Settings.dat", saved);
    FileSystem files(String::FromUtf8(folder.Base()));
    ASSERT_GE(files.Init(), 0);
    Settings more = SettingsFile::Defaults();
    ASSERT_TRUE(more.InsertHighScore(300, 8, u"later"));
    for (int64_t room : {0, 1, 100, 287}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        DyingFiles dying(room);
        ScopedFiles installed(dying);
        EXPECT_FALSE(SettingsFile::Save(files, more));
        EXPECT_GT(dying.FailedWrites(), 0);
        EXPECT_EQ(ReadText(folder.Path() / "Settings.dat"), saved);
        EXPECT_FALSE(fs::exists(folder.Path() / "Settings.dat.tmp"));
    }
    ASSERT_TRUE(SettingsFile::Save(files, more));
    EXPECT_NE(ReadText(folder.Path() / "Settings.dat"), saved);
}

// A program folder it may not write to is no place for progress: the save found there is copied
// to the player's XDG folder once, with one line, and the new high score is kept there.
TEST_F(BowlingHostileMachine, AReadOnlyFolderHandsItsSaveToTheXdgFolderOnceAndPlayGoesOn) {
    const std::string saved = SavedGame();
    WriteFile(folder.Path() / "Settings.dat", saved);
    ReadOnlyFolder readOnly(folder.Path());
    ASSERT_TRUE(readOnly.Active());
    ProgramResult r =
        RunIn(folder.Path(),
              std::string(PlayAGame) + "expect screen HighScoreViewer\nexpect text keeper\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_NE(r.output.find("copied the Settings.dat found beside the program"), std::string::npos)
        << r.output;
    EXPECT_EQ(ReadText(folder.Path() / "Settings.dat"), saved);
    const std::string kept = ReadText(outputs.Path() / "data/tolvarin/Settings.dat");
    EXPECT_FALSE(kept.empty());
    EXPECT_NE(kept, saved) << "the game just played is not in the save";
    r = RunIn(folder.Path(), "click High scores\nexpect text keeper\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

TEST_F(BowlingHostileMachine, AFolderRemovedWhileTheProgramRunsEndsItWithoutACrash) {
    WriteFile(folder.Path() / "Settings.dat", SavedGame());
    WriteFile(outputs.Path() / "run.script",
              // Long enough for the test to see the picture and remove the folder on a fast,
              // idle machine too (a headless frame takes well under a millisecond).
              "wait 2\nshot " + outputs / "started.png" + "\nwait 5000\n");
    Child child({exe, "--headless", "--script", outputs / "run.script"},
                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, outputs / "output.txt");
    for (int i = 0; i < 600 && !fs::exists(outputs.Path() / "started.png"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(child.Running()) << "the run ended before its folder could be removed";
    fs::remove_all(folder.Path());
    const int code = child.Wait(std::chrono::seconds(120));
    const std::string output = child.Output();
    EXPECT_EQ(code, 0) << output;
    EXPECT_LE(LinesNaming(output, "Settings.dat").size(), 1u) << output;
}

TEST_F(BowlingHostileMachine, ASettingsFileThatIsAFolderIsLeftAloneAndPlayGoesOn) {
    fs::create_directory(folder.Path() / "Settings.dat");
    WriteFile(folder.Path() / "Settings.dat" / "keep.txt", "mine");
    const ProgramResult r = RunIn(folder.Path(), PlayAGame);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(ReadText(folder.Path() / "Settings.dat" / "keep.txt"), "mine");
}

TEST_F(BowlingHostileMachine, ASettingsFileThatLinksElsewhereIsNeitherReadNorWrittenThrough) {
    TempFolder elsewhere;
    const std::string saved = SavedGame();
    WriteFile(elsewhere.Path() / "Settings.dat", saved);
    fs::create_symlink(elsewhere.Path() / "Settings.dat", folder.Path() / "Settings.dat");
    const ProgramResult r =
        RunIn(folder.Path(), std::string(PlayAGame) + "expect screen HighScoreViewer\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(r.output.find("keeper"), std::string::npos);
    EXPECT_EQ(ReadText(elsewhere.Path() / "Settings.dat"), saved);
}

TEST_F(BowlingHostileMachine, ATwoGigabyteSettingsFileIsKeptAsideAndPlayStartsAfresh) {
    ASSERT_TRUE(MakeSparseFile(folder.Path() / "Settings.dat", off_t(2) << 30));
    const ProgramResult r = RunIn(folder.Path(), PlayAGame);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectOneLine(r);
    EXPECT_EQ(fs::file_size(folder.Path() / "Settings.dat.bad"), uintmax_t(2) << 30);
    EXPECT_EQ(fs::file_size(folder.Path() / "Settings.dat"), Settings::RecordSize);
}

} // namespace
