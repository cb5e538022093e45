// Where a program finds its data pack and keeps the player's files: the program's own folder, an
// installed tree's share/NAME, --data and --user-dir, the XDG folders and their fallbacks, the
// private user folder and the one-time copy of a settings file left beside the program.
#include "engine/app/GameFolders.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using namespace TestSupport;
namespace fs = std::filesystem;

constexpr const char* Pack = "XML/resources.xml";

// An installed tree (PREFIX/bin/game, PREFIX/share/game/XML/resources.xml) or a build tree (the
// pack beside the program), with a home folder next to it.
class GameFoldersTest : public ::testing::Test {
protected:
    GameFolders::Request Request(const fs::path& executable) const {
        GameFolders::Request r;
        r.name = "game";
        r.packFile = Pack;
        r.executable = executable.string();
        r.home = (root.Path() / "home").string();
        return r;
    }
    fs::path Installed() const {
        WriteFile(root.Path() / "usr/share/game" / Pack, "<Resources/>");
        fs::create_directories(root.Path() / "usr/bin");
        return root.Path() / "usr/bin/game";
    }
    fs::path Built() const {
        WriteFile(root.Path() / "out" / Pack, "<Resources/>");
        return root.Path() / "out/game";
    }
    std::string Dir(const std::string& relative) const {
        return (root.Path() / relative).string() + "/";
    }

    TempFolder root;
};

TEST_F(GameFoldersTest, AnInstalledGameReadsShareAndKeepsProgressInTheXdgFolder) {
    struct Case {
        std::string dataHome, user;
    };
    const std::string xdg = (root.Path() / "xdg").string();
    const Case cases[] = {
        // Unset: the defaults below HOME.
        {"", Dir("home/.local/share/game")},
        // Set: used as they are, with or without a trailing slash.
        {xdg, Dir("xdg/game")},
        {xdg + "/", Dir("xdg/game")},
        // Relative values are not XDG folders: ignored, as if unset.
        {"rel/data", Dir("home/.local/share/game")},
    };
    const fs::path exe = Installed();
    for (const Case& c : cases) {
        GameFolders::Request r = Request(exe);
        r.xdgDataHome = c.dataHome;
        GameFolders folders;
        std::string error;
        ASSERT_TRUE(folders.Resolve(r, error)) << error;
        EXPECT_EQ(folders.Data(), Dir("usr/share/game")) << c.dataHome;
        EXPECT_EQ(folders.User(), c.user) << c.dataHome;
        EXPECT_FALSE(folders.UserIsData());
    }
}

TEST_F(GameFoldersTest, ABuildTreeKeepsProgressBesideTheProgramAndOptionsOverrideBoth) {
    const fs::path exe = Built();
    GameFolders folders;
    std::string error;
    ASSERT_TRUE(folders.Resolve(Request(exe), error)) << error;
    EXPECT_EQ(folders.Data(), Dir("out"));
    EXPECT_TRUE(folders.UserIsData());

    WriteFile(root.Path() / "other" / Pack, "<Resources/>");
    GameFolders::Request r = Request(exe);
    r.dataOption = (root.Path() / "other").string();
    r.userOption = (root.Path() / "mine").string();
    ASSERT_TRUE(folders.Resolve(r, error)) << error;
    EXPECT_EQ(folders.Data(), Dir("other"));
    EXPECT_EQ(folders.User(), Dir("mine"));

    // --data away from the program: progress no longer goes beside the program.
    r.userOption.clear();
    ASSERT_TRUE(folders.Resolve(r, error)) << error;
    EXPECT_EQ(folders.User(), Dir("home/.local/share/game"));
}

TEST_F(GameFoldersTest, AMissingPackOrHomeIsOneLineNamingWhereItLooked) {
    GameFolders folders;
    std::string error;
    fs::create_directories(root.Path() / "usr/bin");
    EXPECT_FALSE(folders.Resolve(Request(root.Path() / "usr/bin/game"), error));
    EXPECT_EQ(error, "no data pack found: looked in " + Dir("usr/bin") + " and " +
                         Dir("usr/share/game") + " (--data DIR names another folder)");

    GameFolders::Request r = Request(Installed());
    r.dataOption = (root.Path() / "nowhere").string();
    EXPECT_FALSE(folders.Resolve(r, error));
    EXPECT_EQ(error, "no data pack in " + Dir("nowhere") + " (XML/resources.xml is missing)");

    r = Request(Installed());
    r.home.clear();
    EXPECT_FALSE(folders.Resolve(r, error));
    EXPECT_NE(error.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << error;
}

TEST_F(GameFoldersTest, TheUserFolderIsMadePrivateWithTheFoldersAboveIt) {
    GameFolders folders;
    std::string error;
    ASSERT_TRUE(folders.Resolve(Request(Installed()), error)) << error;
    ASSERT_TRUE(folders.PrepareUser(error)) << error;
    for (const char* folder : {"home/.local", "home/.local/share", "home/.local/share/game"}) {
        struct stat info {};
        ASSERT_EQ(::stat((root.Path() / folder).c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    // A home whose ~/.local is a link to another folder, as many are, is followed.
    fs::create_directories(root.Path() / "elsewhere");
    fs::create_directories(root.Path() / "linked");
    fs::create_directory_symlink(root.Path() / "elsewhere", root.Path() / "linked/.local");
    GameFolders::Request r = Request(Installed());
    r.home = (root.Path() / "linked").string();
    ASSERT_TRUE(folders.Resolve(r, error)) << error;
    ASSERT_TRUE(folders.PrepareUser(error)) << error;
    EXPECT_TRUE(fs::is_directory(root.Path() / "elsewhere/share/game"));

    // A file where the folder should be is refused, not written through.
    r = Request(Installed());
    r.xdgDataHome = (root.Path() / "file").string();
    WriteFile(root.Path() / "file/game", "not a folder");
    ASSERT_TRUE(folders.Resolve(r, error)) << error;
    EXPECT_FALSE(folders.PrepareUser(error));
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

TEST_F(GameFoldersTest, ASettingsFileBesideTheProgramIsCopiedOnceAndNeverOverAnother) {
    const fs::path exe = Installed();
    WriteFile(root.Path() / "usr/bin/settings.dat", "old progress");
    GameFolders folders;
    std::string error;
    ASSERT_TRUE(folders.Resolve(Request(exe), error)) << error;
    ASSERT_TRUE(folders.PrepareUser(error)) << error;
    EXPECT_EQ(folders.AdoptFromProgramFolder("settings.dat"),
              "copied the settings.dat found beside the program to " +
                  Dir("home/.local/share/game") + "; progress is kept there from now on");
    const fs::path copy = root.Path() / "home/.local/share/game/settings.dat";
    EXPECT_EQ(ReadText(copy), "old progress");
    EXPECT_FALSE(fs::exists(copy.string() + ".tmp"));

    // Played on since: the next start copies nothing over it.
    WriteFile(copy, "new progress");
    EXPECT_EQ(folders.AdoptFromProgramFolder("settings.dat"), "");
    EXPECT_EQ(ReadText(copy), "new progress");

    // A folder named with --user-dir starts as it is.
    GameFolders::Request r = Request(exe);
    r.userOption = (root.Path() / "mine").string();
    ASSERT_TRUE(folders.Resolve(r, error)) << error;
    ASSERT_TRUE(folders.PrepareUser(error)) << error;
    EXPECT_EQ(folders.AdoptFromProgramFolder("settings.dat"), "");
    EXPECT_FALSE(fs::exists(root.Path() / "mine/settings.dat"));
}

} // namespace
