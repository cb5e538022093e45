/*
 * Runs the built datapack program as a child process and checks its printed output, exit status
 * and the files it leaves behind. The first test packs a small tree, lists and extracts it, then
 * mounts the archive through the engine FileSystem next to a loose file. The second checks that
 * every failing call prints exactly one "datapack: " line on stderr and exits non-zero. The third
 * checks the icons command's PNGs at each hicolor size and its SVG. Each test works in its own
 * TempFolder.
 */
#include "engine/core/NumberText.h"
#include "engine/io/FileSystem.h"
#include "platform/Png.h"
#include "tests/common/Process.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/io/StreamText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

using namespace IO;
using TestSupport::ReadText;
using TestSupport::SetAge;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace {

using TestSupport::ProcessResult;

// Runs the build's datapack tool with the arguments; its error messages kept apart.
ProcessResult Datapack(const std::vector<std::string>& args) {
    return TestSupport::RunBuiltProgram("datapack", args);
}

// Splits on newlines with getline, so a trailing newline adds no empty last element and empty text
// gives no lines; the one-line check on stderr relies on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Datapack, PackListExtractAndMount) {
    TempFolder scratch;
    const std::string picture(3000, 'p');
    WriteFile(scratch.Path() / "src" / "Images" / "pic.mgf", picture);
    WriteFile(scratch.Path() / "src" / "Images" / "sub" / "raw.bin", "r");
    WriteFile(scratch.Path() / "src" / "a.txt", "hi");
    std::filesystem::create_directories(scratch.Path() / "src" / "EmptyFolder");
    // The archive goes in the game folder so that the FileSystem rooted there later finds it
    // beside the loose a.txt.
    const std::string archive = (scratch.Path() / "game" / "data.mdf").string();
    std::filesystem::create_directories(scratch.Path() / "game");

    // 3000 copies of one byte compress well, so pic.mgf should be stored compressed and flagged z.
    ProcessResult pack =
        Datapack({"pack", (scratch.Path() / "src").string(), "-o", archive, "--compress"});
    ASSERT_EQ(pack.exitCode, 0) << pack.errors;

    ProcessResult ls = Datapack({"ls", archive});
    ASSERT_EQ(ls.exitCode, 0) << ls.errors;
    std::vector<std::string> lines = Lines(ls.output);
    // Only file entries are listed, so EmptyFolder adds no line; the three lines come in this
    // order.
    ASSERT_EQ(lines.size(), 3u) << ls.output;
    std::smatch m;
    // Each line is the backslash-joined path, size, stored length and z or -, separated by tabs;
    // the doubled escaping in the C++ literal makes the regex match one backslash.
    ASSERT_TRUE(std::regex_match(lines[0], m, std::regex("Images\\\\pic\\.mgf\t3000\t([0-9]+)\tz")))
        << lines[0];
    int32_t compressed = -1;
    // The stored length is read back as a number in 0..3000 and must be smaller than the 3000-byte
    // original.
    ASSERT_TRUE(ParseWholeNumber(m[1].str(), 0, 3000, compressed)) << m[1];
    EXPECT_LT(compressed, 3000);
    // The one- and two-byte files are listed with '-', their stored length equal to their size.
    EXPECT_EQ(lines[1], "Images\\sub\\raw.bin\t1\t1\t-");
    EXPECT_EQ(lines[2], "a.txt\t2\t2\t-");

    ProcessResult extract = Datapack({"extract", archive, (scratch.Path() / "out").string()});
    ASSERT_EQ(extract.exitCode, 0) << extract.errors;
    EXPECT_EQ(ReadText(scratch.Path() / "out" / "Images" / "pic.mgf"), picture);
    EXPECT_EQ(ReadText(scratch.Path() / "out" / "Images" / "sub" / "raw.bin"), "r");
    EXPECT_EQ(ReadText(scratch.Path() / "out" / "a.txt"), "hi");
    // The empty folder survives the round trip as a folder of its own.
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() / "out" / "EmptyFolder"));

    // Mounted beside a newer loose twin, the loose file wins; the rest come from the archive.
    WriteFile(scratch.Path() / "game" / "a.txt", "loose");
    // The archive is given the older age of the two, so the loose a.txt is the newer twin.
    SetAge(scratch.Path() / "game" / "data.mdf", -100);
    SetAge(scratch.Path() / "game" / "a.txt", -10);
    FileSystem files(String::FromUtf8((scratch.Path() / "game").string()));
    ASSERT_EQ(files.Init(), IO_OK);
    auto a = files.OpenForRead(files.Root(), u"a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(ReadAll(*a), "loose");
    // Paths inside the archive are written with backslashes, as ls prints them.
    auto pic = files.OpenForRead(files.Root(), u"Images\\pic.mgf");
    ASSERT_TRUE(pic);
    EXPECT_EQ(ReadAll(*pic), picture);
}

// Each case fails in its own way: a missing file, a file that is not an archive, ls with no
// archive, pack without -o, pack of a folder that does not exist, extract of a non-archive, icons
// for a program name outside the two used below, and icons without --id.
TEST(Datapack, FailuresExitNonZeroWithOneLine) {
    TempFolder scratch;
    WriteFile(scratch.Path() / "notarchive.mdf", "hello");
    WriteFile(scratch.Path() / "src" / "x.txt", "x");
    const std::vector<std::vector<std::string>> cases = {
        {"ls", (scratch.Path() / "missing.mdf").string()},
        {"ls", (scratch.Path() / "notarchive.mdf").string()},
        {"ls"},
        {"pack", (scratch.Path() / "src").string()},
        {"pack", (scratch.Path() / "nope").string(), "-o", (scratch.Path() / "o.mdf").string()},
        {"extract", (scratch.Path() / "notarchive.mdf").string(),
         (scratch.Path() / "out").string()},
        {"icons", "chess", (scratch.Path() / "icons").string(), "--id", "org.example.Chess"},
        {"icons", "cogitarn", (scratch.Path() / "icons").string()},
    };
    for (const auto& args : cases) {
        ProcessResult run = Datapack(args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_EQ(Lines(run.errors).size(), 1u) << run.errors;
        // rfind with position 0 checks only for the prefix at the start of the text.
        EXPECT_EQ(run.errors.rfind("datapack: ", 0), 0u) << run.errors;
    }
}

// Each program's icon at every hicolor size a desktop asks for, each a picture of its size with
// the art on it, and as SVG.
TEST(Datapack, IconsAreDrawnAtEveryHicolorSizeAndAsSvg) {
    TempFolder scratch;
    for (const char* program : {"cogitarn", "tolvarin"}) {
        // The id names the PNG and SVG files under hicolor/<size>/apps and hicolor/scalable/apps.
        const std::string id = std::string("org.example.") + program;
        const ProcessResult run =
            Datapack({"icons", program, (scratch.Path() / program).string(), "--id", id});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const std::filesystem::path hicolor = scratch.Path() / program / "hicolor";
        for (const int32_t size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string dim = std::to_string(size) + "x" + std::to_string(size);
            std::vector<uint16_t> pixels;
            int32_t w = 0, h = 0;
            std::string error;
            ASSERT_TRUE(Platform::ReadPng565((hicolor / dim / "apps" / (id + ".png")).string(),
                                             pixels, w, h, error))
                << program << " " << dim << ": " << error;
            EXPECT_EQ(w, size);
            EXPECT_EQ(h, size);
            // Drawn, not blank: the tile, its border and the art give many colours.
            EXPECT_GE(std::set<uint16_t>(pixels.begin(), pixels.end()).size(), 3u) << dim;
        }
        const std::string svg = ReadText(hicolor / "scalable/apps" / (id + ".svg"));
        EXPECT_NE(svg.find("<svg"), std::string::npos) << program;
        // The SVG must declare a 256-pixel size and a matching viewBox.
        EXPECT_NE(svg.find("width=\"256px\" height=\"256px\" viewBox=\"0 0 256 256\""),
                  std::string::npos)
            << svg.substr(0, 300);
    }
}

} // namespace
