/*
 * Runs the datapack tool once for the whole suite to write the pentomino figure pack into a
 * temporary folder. The tests then inspect the written files: their count, names, line endings,
 * parse results and distinct identities. They also require byte-for-byte agreement with the
 * in-process BuildPentominoFigures and an easy-to-hard order. Further checks cover the checker
 * mode, puzzlecli's pentomino-solve and the art rules that BuildPentominoFigures enforces. The
 * folder and the tool's result are static fixture state shared by every TEST_F, and each test
 * asserts that the tool succeeded before it reads the folder.
 */
#include "puzzles/pentomino/PentominoFigure.h"
#include "tests/common/Process.h"
#include "tests/common/TempFolder.h"
#include "tools/datapack/PentominoFigures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::RunBuiltProgram;

// Sorted by path so that index i lines up with built[i] and the "01-" file comes first.
std::vector<std::filesystem::path> FigureFiles(const TestSupport::TempFolder& pack) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(pack / "figures"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The pack's figures, written once by the real tool for the tests below.
class PentominoPack : public testing::Test {
protected:
    static void SetUpTestSuite() {
        pack = new TestSupport::TempFolder;
        // A stale file is planted before the tool runs; the first test expects the tool to have
        // removed it.
        TestSupport::WriteFile(*pack / "figures/zz-left-over.txt", "OLD!\r\n#");
        written = RunBuiltProgram("datapack", {"pentomino", pack->Path().string()}, {});
    }
    static void TearDownTestSuite() {
        delete pack;
        pack = nullptr;
    }

    static TestSupport::TempFolder* pack;
    static TestSupport::ProcessResult written;
};

TestSupport::TempFolder* PentominoPack::pack = nullptr;
TestSupport::ProcessResult PentominoPack::written;

TEST_F(PentominoPack, WritesAtLeast48FiguresInPagesOfFourAndNothingElse) {
    ASSERT_EQ(written.exitCode, 0) << written.output;
    const std::vector<std::filesystem::path> files = FigureFiles(*pack);
    // Figures come in pages of four, so the count must be a multiple of 4, and there are at least
    // 48.
    EXPECT_GE(files.size(), 48u);
    EXPECT_EQ(files.size() % 4, 0u);
    EXPECT_FALSE(std::filesystem::exists(*pack / "figures/zz-left-over.txt"));
    EXPECT_EQ(files.front().filename().string().substr(0, 3), "01-");

    std::set<int32_t> identities;
    for (const std::filesystem::path& file : files) {
        const std::string text = TestSupport::ReadText(file);
        PentominoFigure figure;
        ASSERT_TRUE(ParsePentominoFigure(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                         figure));
        // Twelve pieces of five squares each make 60 squares.
        EXPECT_EQ(figure.SquareCount(), 60) << file;
        // insert reports false for an identity already seen, which fails the check for that file.
        EXPECT_TRUE(identities.insert(figure.identity).second) << file;
        // Each file starts with a four-character identity field followed by CRLF, so bytes 4 and 5
        // must be "\r\n".
        EXPECT_EQ(text.substr(4, 2), "\r\n") << file;
    }
}

TEST_F(PentominoPack, TheSameBytesEveryRunAndTheCheckerAgrees) {
    ASSERT_EQ(written.exitCode, 0) << written.output;
    std::vector<BuiltPentominoFigure> built;
    std::string error;
    // The tool's output is rebuilt in process from the same art. Matching names and bytes show
    // that a run produces the same pack every time.
    ASSERT_TRUE(BuildPentominoFigures(PENTOMINO_FIGURE_ART, built, error)) << error;
    const std::vector<std::filesystem::path> files = FigureFiles(*pack);
    ASSERT_EQ(files.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(files[i].filename(), built[i].fileName);
        EXPECT_EQ(TestSupport::ReadText(files[i]),
                  std::string(built[i].bytes.begin(), built[i].bytes.end()));
        // Easy to hard: never more coverings than the figure before, and among equals never less
        // search effort.
        if (i > 0) {
            // Figures are ordered by non-increasing covering count. On ties, the search nodes
            // needed to reach the first covering must not go down.
            EXPECT_LE(built[i].coverings, built[i - 1].coverings) << built[i].name;
            if (built[i].coverings == built[i - 1].coverings) {
                EXPECT_GE(built[i].firstNodes, built[i - 1].firstNodes) << built[i].name;
            }
        }
    }
    const TestSupport::ProcessResult check =
        RunBuiltProgram("datapack", {"pentomino-check", pack->Path().string()}, {});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(PentominoPack, SolverPrintsACoveringOrUnsolvable) {
    ASSERT_EQ(written.exitCode, 0) << written.output;
    std::filesystem::path rectangle;
    for (const std::filesystem::path& file : FigureFiles(*pack))
        if (file.filename().string().ends_with("-rectangle-6x10.txt"))
            rectangle = file;
    ASSERT_FALSE(rectangle.empty());
    const TestSupport::ProcessResult solved =
        RunBuiltProgram("puzzlecli", {"pentomino-solve", rectangle.string()});
    EXPECT_EQ(solved.exitCode, 0);
    // Six rows of ten letters, each of the twelve letters five times.
    ASSERT_EQ(solved.output.size(), 6u * 11u) << solved.output;
    for (char letter : std::string("XWFZUTVPYLNI"))
        EXPECT_EQ(std::count(solved.output.begin(), solved.output.end(), letter), 5) << letter;

    TestSupport::TempFolder dir;
    // Sixty squares two wide: the X piece fits nowhere.
    TestSupport::WriteFile(dir / "narrow.txt",
                           "NARR\r\n##################\r\n##################\r\n"
                           "##      ##\r\n##      ##\r\n##      ##\r\n##      ##\r\n"
                           "##      ##\r\n##      ##");
    const TestSupport::ProcessResult none =
        RunBuiltProgram("puzzlecli", {"pentomino-solve", dir / "narrow.txt"});
    // Exit code 2 means unsolvable; 1 means a file that is missing or too short to read.
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.output, "unsolvable\n");

    TestSupport::WriteFile(dir / "short.txt", "AB");
    EXPECT_EQ(RunBuiltProgram("puzzlecli", {"pentomino-solve", dir / "short.txt"}).exitCode, 1);
    EXPECT_EQ(RunBuiltProgram("puzzlecli", {"pentomino-solve", dir / "missing.txt"}).exitCode, 1);
}

TEST_F(PentominoPack, CheckNamesEveryBrokenFigure) {
    ASSERT_EQ(written.exitCode, 0) << written.output;
    TestSupport::TempFolder broken;
    std::filesystem::create_directories(broken / "figures");
    for (const std::filesystem::path& file : FigureFiles(*pack))
        std::filesystem::copy_file(file,
                                   std::filesystem::path(broken / "figures") / file.filename());
    // Files 1 to 4 of the copy are damaged below, and file 0 is left intact for its identity.
    const std::vector<std::filesystem::path> files = FigureFiles(broken);
    // One square short; a second file with the first one's identity; a covering that cannot exist;
    // a file too short for an identity.
    std::string text = TestSupport::ReadText(files[1]);
    text.erase(text.find('#'), 1);
    TestSupport::WriteFile(files[1], text);
    text = TestSupport::ReadText(files[2]);
    // File 2 keeps its own body but takes file 0's four-character identity.
    TestSupport::WriteFile(files[2], TestSupport::ReadText(files[0]).substr(0, 4) + text.substr(4));
    TestSupport::WriteFile(files[3],
                           "NARR\r\n##################\r\n##################\r\n##      ##\r\n"
                           "##      ##\r\n##      ##\r\n##      ##\r\n##      ##\r\n##      ##");
    TestSupport::WriteFile(files[4], "AB");

    std::vector<std::string> errors;
    EXPECT_FALSE(CheckPentominoFigures(broken.Path().string(), errors));
    std::string all;
    for (const std::string& e : errors)
        all += e + "\n";
    // Messages are expected to number figures by their position in the sorted list, so files[1] is
    // figure 1 and files[3] is figure 3.
    EXPECT_NE(all.find("figure 1 ("), std::string::npos) << all;
    EXPECT_NE(all.find("59 squares"), std::string::npos) << all;
    EXPECT_NE(all.find("identity used by an earlier figure"), std::string::npos) << all;
    EXPECT_NE(all.find("figure 3 (NARR): the twelve pieces cannot cover it"), std::string::npos)
        << all;
    EXPECT_NE(all.find("too short for an identity"), std::string::npos) << all;
    // Dropping the short file leaves a count that is not a multiple of 4.
    EXPECT_NE(all.find("multiple of 4"), std::string::npos) << all;
    // Run as a program, the checker reports these failures with exit code 1.
    EXPECT_EQ(RunBuiltProgram("datapack", {"pentomino-check", broken.Path().string()}).exitCode, 1);
}

std::string Rows(const std::string& row, int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += row + "\n";
    return rows;
}

TEST(PentominoFigureArt, RefusesDrawingsThatBreakTheRules) {
    // Six rows of ten make 60 squares; each row takes 11 characters with its newline.
    const std::string sixty = Rows("##########", 6);
    struct Case {
        std::string art;
        const char* message;
    };
    const Case cases[] = {
        {"== short\n#########\n" + sixty.substr(11), "59 squares"},
        {"== wide\n" + std::string(20, '#') + "\n", "more than 19 columns"},
        {"== tall\n" + Rows("###", 20), "more than 19 rows"},
        {"== bad name\n" + sixty, "the name must be"},
        {"== same\n" + sixty + "== same\n" + sixty, "the name must be"},
        {"== narrow\n##################\n##################\n##      ##\n##      ##\n##      ##\n"
         "##      ##\n##      ##\n##      ##\n",
         "cannot cover it"},
        {"== one\n" + sixty + "== two\n" + sixty, "drawn twice"},
        {"== alone\n" + sixty, "a multiple of 4"},
    };
    for (const Case& c : cases) {
        std::vector<BuiltPentominoFigure> figures;
        std::string error;
        EXPECT_FALSE(BuildPentominoFigures(c.art.c_str(), figures, error)) << c.art;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
