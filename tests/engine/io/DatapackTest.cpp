/*
 * Runs the datapack command-line tool as a child process and checks both what it prints and the
 * archives it writes. Datapack sends stdout and stderr to fixed files in the scratch folder and
 * reads them back, so each run overwrites the last capture. One test packs, lists, extracts and
 * then mounts an archive through FileSystem; the other checks that bad invocations fail.
 */
#include "engine/io/FileSystem.h"

#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

using namespace IO;

namespace {

// Result of one tool run; status keeps -1 unless the process exited normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs build/bin/datapack with the arguments (each quoted), capturing both outputs.
ToolRun Datapack(const TempDir& scratch, const std::vector<std::string>& args) {
    // Each piece is wrapped in single quotes so a path with spaces reaches the tool as one
    // argument.
    std::string command = std::string("'") + VANTOREL_BIN_DIR + "/datapack'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    const std::string outFile = (scratch / "stdout.txt").string();
    const std::string errFile = (scratch / "stderr.txt").string();
    command += " >'" + outFile + "' 2>'" + errFile + "'";
    ToolRun run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status; a run ended by a signal fails WIFEXITED and leaves -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(outFile);
    run.err = ReadText(errFile);
    return run;
}

// A trailing newline yields no empty last entry, so the count equals the number of printed lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Datapack, PackListExtractAndMount) {
    TempDir scratch;
    // 3000 identical bytes compress well, which the stored-size check below relies on.
    const std::string picture(3000, 'p');
    WriteText(scratch / "src" / "Images" / "pic.mgf", picture);
    WriteText(scratch / "src" / "Images" / "sub" / "raw.bin", "r");
    WriteText(scratch / "src" / "a.txt", "hi");
    // Holds no files, so it is absent from the listing but must still reappear on extract.
    std::filesystem::create_directories(scratch / "src" / "EmptyFolder");
    const std::string archive = (scratch / "game" / "data.mdf").string();
    std::filesystem::create_directories(scratch / "game");

    ToolRun pack =
        Datapack(scratch, {"pack", (scratch / "src").string(), "-o", archive, "--compress"});
    ASSERT_EQ(pack.status, 0) << pack.err;

    ToolRun ls = Datapack(scratch, {"ls", archive});
    ASSERT_EQ(ls.status, 0) << ls.err;
    std::vector<std::string> lines = Lines(ls.out);
    // Lines are name, original size, stored size and a flag, tab separated with backslash folders;
    // only files are listed, hence three.
    ASSERT_EQ(lines.size(), 3u) << ls.out;
    std::smatch m;
    // A trailing z marks a compressed entry, and its captured stored size must be under 3000.
    ASSERT_TRUE(std::regex_match(lines[0], m, std::regex("Images\\\\pic\\.mgf\t3000\t([0-9]+)\tz")))
        << lines[0];
    EXPECT_LT(std::stoi(m[1]), 3000);
    // One-byte and two-byte files keep equal sizes and the - flag despite --compress.
    EXPECT_EQ(lines[1], "Images\\sub\\raw.bin\t1\t1\t-");
    EXPECT_EQ(lines[2], "a.txt\t2\t2\t-");

    ToolRun extract = Datapack(scratch, {"extract", archive, (scratch / "out").string()});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(ReadText(scratch / "out" / "Images" / "pic.mgf"), picture);
    EXPECT_EQ(ReadText(scratch / "out" / "Images" / "sub" / "raw.bin"), "r");
    EXPECT_EQ(ReadText(scratch / "out" / "a.txt"), "hi");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "out" / "EmptyFolder"));

    // Mounted beside a newer loose twin, the loose file wins; the rest come from the archive.
    WriteText(scratch / "game" / "a.txt", "loose");
    SetAge(scratch / "game" / "data.mdf", -100);
    SetAge(scratch / "game" / "a.txt", -10);
    FileSystem files(String::FromUtf8((scratch / "game").string()));
    ASSERT_EQ(files.Init(), IO_OK);
    auto a = files.OpenForRead(files.Root(), u"a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(ReadAll(*a), "loose");
    auto pic = files.OpenForRead(files.Root(), u"Images\\pic.mgf");
    ASSERT_TRUE(pic);
    EXPECT_EQ(ReadAll(*pic), picture);
}

TEST(Datapack, FailuresExitNonZeroWithOneLine) {
    TempDir scratch;
    WriteText(scratch / "notarchive.mdf", "hello");
    WriteText(scratch / "src" / "x.txt", "x");
    // A missing file, a non-archive, a missing argument, pack without -o, a missing source folder
    // and extracting a non-archive.
    const std::vector<std::vector<std::string>> cases = {
        {"ls", (scratch / "missing.mdf").string()},
        {"ls", (scratch / "notarchive.mdf").string()},
        {"ls"},
        {"pack", (scratch / "src").string()},
        {"pack", (scratch / "nope").string(), "-o", (scratch / "o.mdf").string()},
        {"extract", (scratch / "notarchive.mdf").string(), (scratch / "out").string()},
    };
    for (const auto& args : cases) {
        ToolRun run = Datapack(scratch, args);
        EXPECT_NE(run.status, 0) << args[0];
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        // rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(run.err.rfind("datapack: ", 0), 0u) << run.err;
    }
}

} // namespace
