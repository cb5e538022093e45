/*
 * Checks the generated sudoku files end to end. A shared fixture builds each of the four
 * difficulties' files once and loads them into one store. The tests read both the raw bytes and
 * the loaded records. The raw bytes must keep their fixed 202-byte CRLF layout, and damaged copies
 * must be rejected by CheckFile. Every record must have exactly one solution and grade at its
 * file's difficulty, the built puzzlecli tool must agree with the library on grades and picks, and
 * the last tests probe the solver's counting and line parsing on small hand-made boards.
 */
#include "engine/core/Random.h"
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/sudoku/SudokuGrader.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSolver.h"
#include "tests/common/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Few records keep the test quick under the sanitizers; the generator makes each difficulty's
// records one after another, so these are the first records of the pack's files.
constexpr int32_t RECORDS = 4;

// Blanks each cell whose mask entry is 0 and keeps the solution digit elsewhere, giving the puzzle
// as a player first sees it.
SudokuDigits Givens(const SudokuGrid& solution, const SudokuGrid& mask) {
    SudokuDigits p{};
    for (size_t k = 0; k < 81; ++k)
        p[k] = static_cast<uint8_t>(mask[k] != 0 ? solution[k] : 0);
    return p;
}

// Writes the 81 cells as one line of digit characters, '0' for an empty cell; this is the form fed
// to the solver checks and to puzzlecli.
std::string Line(const SudokuDigits& p) {
    std::string s;
    for (uint8_t d : p)
        s += static_cast<char>('0' + d);
    return s;
}

// Holds each difficulty's generated bytes next to a store loaded from those same bytes, so the
// byte-level and record-level tests see the same puzzles. The load result is dropped here because
// the record test asserts the counts itself.
struct Content {
    std::vector<uint8_t> files[4];
    SudokuPuzzleStore store;

    Content() {
        for (int32_t d = 0; d < 4; ++d) {
            files[d] = SudokuGenerator::FileBytes(d, RECORDS);
            (void)store.LoadPuzzleBytes(d, files[d]);
        }
    }
};

// Built on the first call and then shared by every test in this file, so generation runs once per
// test program.
const Content& Generated() {
    static const Content content;
    return content;
}

TEST(SudokuContent, FilesAreWholeCrLfRecords) {
    for (int32_t d = 0; d < 4; ++d) {
        const std::vector<uint8_t>& f = Generated().files[d];
        // Each record is nine solution lines and nine mask lines of nine digits plus CRLF, with an
        // empty CRLF line after each block: 9*11 + 2 + 9*11 + 2 = 202 bytes.
        ASSERT_EQ(f.size(), RECORDS * SudokuPuzzleStore::RECORD_BYTES);
        for (size_t i = 0; i < f.size(); i += 11) {
            size_t inRecord = i % 202;
            // Offsets 99 and 200 within a record are the empty lines. Stepping back 9 makes the
            // loop's += 11 land two bytes on: at 101 for the first mask line, or at 202 for the
            // next record's start.
            if (inRecord == 99 || inRecord == 200) {
                // The empty line after each block shifts the 11-byte lines by two.
                EXPECT_EQ(f[i], '\r');
                EXPECT_EQ(f[i + 1], '\n');
                i -= 9;
                continue;
            }
            EXPECT_EQ(f[i + 9], '\r') << d << " " << i;
            EXPECT_EQ(f[i + 10], '\n') << d << " " << i;
        }
    }
}

TEST(SudokuContent, EveryRecordLoadsIsUniqueAndHasItsGrade) {
    const SudokuPuzzleStore& store = Generated().store;
    for (int32_t d = 0; d < 4; ++d) {
        ASSERT_EQ(store.Count(d), RECORDS);
        for (int32_t i = 0; i < RECORDS; ++i) {
            SudokuDigits p = Givens(store.Solution(d, i), store.Mask(d, i));
            SudokuDigits solved{};
            // A limit of 2 lets the solver stop at a second solution, so a result of 1 means the
            // givens fix exactly one grid, and that grid must be the stored solution.
            ASSERT_EQ(SudokuSolver::CountSolutions(p, 2, &solved), 1) << d << " " << i;
            for (size_t k = 0; k < 81; ++k)
                EXPECT_EQ(solved[k], store.Solution(d, i)[k]);
            SudokuGrader::Result g = SudokuGrader::Grade(p);
            // The difficulty index and the grader level are compared directly: file d may hold
            // only puzzles the grader rates at level d.
            EXPECT_EQ(g.level, d) << d << " " << i << " " << Line(p);
            EXPECT_TRUE(g.solved);
            EXPECT_EQ(g.grid, solved);
        }
    }
}

TEST(SudokuContent, CheckFileFindsDamage) {
    std::string error;
    for (int32_t d = 0; d < 4; ++d)
        EXPECT_TRUE(SudokuGenerator::CheckFile(d, Generated().files[d], error)) << d << error;

    const std::vector<uint8_t>& expert = Generated().files[3];
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t difficulty;
    };
    // Each damaged copy changes the first record of the expert file. The first line's CR becomes a
    // space, the first mask character becomes a '2', and the first two solution digits swap, which
    // keeps row 1 whole but repeats both digits in their columns.
    std::vector<uint8_t> lf = expert;
    lf[9] = ' ';
    std::vector<uint8_t> badMask = expert;
    badMask[101] = '2';
    std::vector<uint8_t> badSolution = expert;
    std::swap(badSolution[0], badSolution[1]);
    std::vector<uint8_t> fewerGivens = expert;
    // An expert puzzle is minimal: dropping any given leaves more than one solution.
    for (size_t i = 101; i < 200; ++i) {
        // Only the first 1 in the first record's mask is cleared, turning one given into an open
        // cell.
        if (fewerGivens[i] == '1') {
            fewerGivens[i] = '0';
            break;
        }
    }
    // Every case must fail and leave a message. The first case keeps the bytes intact but checks
    // them as difficulty 2, and the cut record loses only its final CRLF.
    const Case cases[] = {
        {"wrong difficulty", expert, 2},
        {"line end", lf, 3},
        {"mask character", badMask, 3},
        {"solution grid", badSolution, 3},
        {"ambiguous givens", fewerGivens, 3},
        {"cut record", std::vector<uint8_t>(expert.begin(), expert.end() - 2), 3},
        {"empty", {}, 3},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(SudokuGenerator::CheckFile(c.difficulty, c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(SudokuContent, GenerationIsDeterministic) {
    // Four difficulty-2 records were made for the fixture. Asking for two must give the same bytes
    // as their first two 202-byte records, so a shorter run reproduces the start of a longer one.
    EXPECT_EQ(
        SudokuGenerator::FileBytes(2, 2),
        std::vector<uint8_t>(Generated().files[2].begin(), Generated().files[2].begin() + 2 * 202));
    // Different difficulties must give different files.
    EXPECT_NE(Generated().files[0], Generated().files[1]);
}

TEST(SudokuContent, PuzzlecliAgreesWithTheFiles) {
    if (!std::filesystem::exists(TestSupport::BuiltProgram("puzzlecli")))
        GTEST_SKIP() << "puzzlecli not built";
    const TestSupport::TempFolder dir;
    const SudokuPuzzleStore& store = Generated().store;
    std::string input;
    std::string expected;
    // The expected grades are the difficulties in input order, each followed by a space, as the
    // parsing loop below builds them: "0 0 0 0 1 1 1 1 ..." and so on.
    for (int32_t d = 0; d < 4; ++d) {
        for (int32_t i = 0; i < RECORDS; ++i) {
            input += Line(Givens(store.Solution(d, i), store.Mask(d, i))) + "\n";
            expected += std::to_string(d) + " ";
        }
    }
    std::ofstream(dir / "in.txt") << input;
    // The tool's messages go into the captured text too; it must at least have run to its end.
    auto run = [](const std::vector<std::string>& args, const std::string& inputFile = {}) {
        const TestSupport::ProcessResult r =
            TestSupport::RunBuiltProgram("puzzlecli", args, {.input = inputFile});
        EXPECT_NE(r.exitCode, -1) << args[0];
        return r.output;
    };
    // The grade column of every line is the file's difficulty.
    std::string graded = run({"sudoku-grade"}, dir / "in.txt");
    std::string levels;
    size_t start = 0;
    // Keeps the text before the first space of each output line. A last line without a newline is
    // still taken, and a trailing newline ends the loop without an extra entry.
    while (start < graded.size()) {
        size_t end = graded.find('\n', start);
        std::string line = graded.substr(start, end - start);
        levels += line.substr(0, line.find(' ')) + " ";
        start = end == std::string::npos ? graded.size() : end + 1;
    }
    EXPECT_EQ(levels, expected) << graded;

    // sudoku-pick prints what PickPuzzle picks for the same seed.
    std::ofstream(dir / "easy.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(Generated().files[0].data()),
               static_cast<std::streamsize>(Generated().files[0].size()));
    std::string picked = run({"sudoku-pick", "--seed", "77", "--file", dir / "easy.txt"});
    // Seeding the shared generator with the tool's seed before PickPuzzle repeats the draws the
    // tool made, because the store was loaded from the same easy bytes written above.
    Random::Seed(77);
    SudokuGrid sol{};
    SudokuGrid mask{};
    ASSERT_TRUE(store.PickPuzzle(0, sol, mask));
    std::string want;
    // The tool's output is expected to be the solution and then the mask, each as nine lines of
    // nine digits.
    for (const SudokuGrid* g : {&sol, &mask}) {
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c)
                want += static_cast<char>('0' + (*g)[static_cast<size_t>(r * 9 + c)]);
            want += "\n";
        }
    }
    EXPECT_EQ(picked, want);
}

TEST(SudokuSolver, CountsNoneOneAndMany) {
    SudokuDigits full{};
    const SudokuPuzzleStore& store = Generated().store;
    for (size_t k = 0; k < 81; ++k)
        full[k] = static_cast<uint8_t>(store.Solution(0, 0)[k]);
    SudokuDigits out{};
    EXPECT_EQ(SudokuSolver::CountSolutions(full, 2, &out), 1);
    EXPECT_EQ(out, full);

    SudokuDigits empty{};
    // An empty board has many solutions, so the count stops at the limit of 2.
    EXPECT_EQ(SudokuSolver::CountSolutions(empty, 2, nullptr), 2);

    SudokuDigits clash{};
    clash[0] = 5;
    clash[8] = 5;
    // Two 5s in row 0 (cells 0 and 8) leave no solution, and the grader gives such a board no
    // level.
    EXPECT_EQ(SudokuSolver::CountSolutions(clash, 2, nullptr), 0);
    EXPECT_EQ(SudokuGrader::Grade(clash).level, SudokuGrader::UNRATED);

    // A digit with no place left in a row: 1-8 in row 0 and a 9 below the last cell.
    SudokuDigits stuck{};
    for (uint8_t c = 0; c < 8; ++c)
        stuck[c] = static_cast<uint8_t>(c + 1);
    // Index 44 is row 4, column 8. The 9 that row 0 needs in its last cell therefore already sits
    // in that column.
    stuck[9 * 4 + 8] = 9;
    EXPECT_EQ(SudokuSolver::CountSolutions(stuck, 2, nullptr), 0);
    EXPECT_EQ(SudokuGrader::Grade(stuck).level, SudokuGrader::UNRATED);
    // Multiple solutions cannot be finished by logic either.
    EXPECT_EQ(SudokuGrader::Grade(empty).level, SudokuGrader::UNRATED);
}

TEST(SudokuSolver, ParsesPuzzleLines) {
    SudokuDigits p{};
    std::string line(81, '.');
    line[3] = '7';
    // A trailing CR is accepted and '.' reads as an empty cell. An 80-character line and a
    // non-digit character are both rejected.
    EXPECT_TRUE(SudokuSolver::ParseLine(line + "\r", p));
    EXPECT_EQ(p[3], 7);
    EXPECT_EQ(p[0], 0);
    EXPECT_FALSE(SudokuSolver::ParseLine(line.substr(1), p));
    line[5] = 'x';
    EXPECT_FALSE(SudokuSolver::ParseLine(line, p));
}

} // namespace
