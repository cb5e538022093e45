/*
 * Runs datapack's layout command to compile a window-layout XML into a .dat file, then layout-dump
 * on both the XML and the compiled file, and expects the same indented tree text from each. A
 * compiled file with its last bytes cut, malformed or missing XML, and layout-dump with no file
 * must all exit with status 1.
 */
#include "tests/common/Process.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs datapack with the arguments written as one line; its error messages are not part of what
// is checked.
TestSupport::ProcessResult Datapack(const std::string& arguments) {
    return TestSupport::RunBuiltProgram("datapack", TestSupport::Words(arguments));
}

class LayoutCommandTest : public ::testing::Test {
protected:
    // Writes a file into the test's folder; its path.
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = folder / name;
        TestSupport::WriteFile(path, content);
        return path;
    }

    TestSupport::TempFolder folder;
};

TEST_F(LayoutCommandTest, CompilesAndDumpsBothFormsAlike) {
    const std::string xml = Write("menu.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Window className="Window" name="root" width="480" height="640">
  <Window className="Window" name="MenuSu" x="-3" y="7" clipChildren="1">
    <Window className="Window" alwaysOnTop="1" name="top"/>
    <Window className="NoSuchClass" name="gone"><Window className="Window" name="lost"/></Window>
    <Window className="Window" ghost="1" canActivate="1" captured="1" overlapped="0"/>
  </Window>
</Window>
)");
    // The compiled file is written to the test's folder next to the XML.
    const std::string dat = folder / "menu.dat";
    ASSERT_EQ(Datapack("layout " + xml + " " + dat).exitCode, 0);
    // The window of class NoSuchClass and its child "lost" are left out of the tree, the unnamed
    // window prints "-" as its name, and it is listed before "top" although written after it; both
    // dumps must match this text exactly.
    const std::string expected = "Window root 0 0 480 640 1 1 0 0 0 1 0 0\n"
                                 "  Window MenuSu -3 7 0 0 1 1 0 0 0 1 0 1\n"
                                 "    Window - 0 0 0 0 1 1 0 1 1 0 1 0\n"
                                 "    Window top 0 0 0 0 1 1 1 0 0 1 0 0\n";
    // The same expected text for the source XML and the compiled .dat shows the compiled form
    // keeps everything the dump shows.
    for (const std::string& file : {xml, dat}) {
        const TestSupport::ProcessResult r = Datapack("layout-dump " + file);
        EXPECT_EQ(r.output, expected) << file;
        EXPECT_EQ(r.exitCode, 0) << file;
    }

    // A cut compiled file is refused with a failure status and prints no tree.
    const std::string full = TestSupport::ReadText(dat);
    // More than 10 bytes, so that cutting 3 still leaves a non-empty file to refuse.
    ASSERT_GT(full.size(), 10u);
    const std::string cut = Write("cut.dat", full.substr(0, full.size() - 3));
    const TestSupport::ProcessResult refused = Datapack("layout-dump " + cut);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.exitCode, 1);
}

TEST_F(LayoutCommandTest, RefusesBadArguments) {
    // An XML cut off mid-attribute, a missing input file, and layout-dump with no file each exit
    // with status 1.
    EXPECT_EQ(
        Datapack("layout " + Write("bad.xml", "<Window className=") + " " + (folder / "x.dat"))
            .exitCode,
        1);
    EXPECT_EQ(Datapack("layout " + (folder / "missing.xml") + " " + (folder / "x.dat")).exitCode,
              1);
    EXPECT_EQ(Datapack("layout-dump").exitCode, 1);
}

} // namespace
