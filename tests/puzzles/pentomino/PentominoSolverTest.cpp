/*
 * Checks PentominoSolver against known covering counts. All 6 x 10 coverings are enumerated, each
 * is verified by placing it on a PentominoBoard, and they are counted both as letter layouts and
 * up to the rectangle's symmetries. Other tests cover counts for other figures, the limit on
 * Count, repeatable results from Solve and text output. The last test takes figures that have no
 * covering.
 */
#include "puzzles/pentomino/PentominoSolver.h"
#include "puzzles/pentomino/PentominoBoard.h"
#include "tests/puzzles/pentomino/PentominoTestFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The covering as letters, row by row over the rectangle width x height.
std::vector<std::string> LetterRows(const PentominoSolution& s, int32_t width, int32_t height) {
    // Unfilled squares stay '.'; at() throws if a placement reaches outside the rectangle, which
    // fails the test.
    std::vector<std::string> rows(static_cast<size_t>(height),
                                  std::string(static_cast<size_t>(width), '.'));
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p) {
        const PentominoPiece& piece = PM_PIECES[static_cast<size_t>(p)];
        const PentominoPlacement& at = s[static_cast<size_t>(p)];
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t column = 0; column < 5; ++column)
                if (PmShapeFilled(piece.num + at.orientation, column, row))
                    rows.at(static_cast<size_t>(at.y + row))
                        .at(static_cast<size_t>(at.x + column)) = piece.letter;
    }
    return rows;
}

// The smallest of the covering's images under the rectangle's four symmetries.
std::string Canonical(std::vector<std::string> rows) {
    std::string best;
    for (int k = 0; k < 4; ++k) {
        std::vector<std::string> image = rows;
        // Bit 1 mirrors left to right and bit 2 top to bottom, so k = 3 is the half turn. These
        // are the four symmetries of a non-square rectangle.
        if (k & 1)
            for (std::string& r : image)
                std::reverse(r.begin(), r.end());
        if (k & 2)
            std::reverse(image.begin(), image.end());
        std::string joined;
        for (const std::string& r : image)
            joined += r + '/';
        if (best.empty() || joined < best)
            best = joined;
    }
    return best;
}

bool CoversOnTheBoard(const PentominoGrid& figure, const PentominoSolution& s) {
    PentominoBoard board(figure);
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p)
        board.Place(p, s[static_cast<size_t>(p)]);
    return board.IsComplete();
}

TEST(PentominoSolver, SixByTenHas9356CoveringsAnd2339UpToSymmetry) {
    const PentominoGrid figure = RectangleGrid(10, 6);
    PentominoSolver solver(figure);
    std::set<std::string> seen;
    std::set<std::string> classes;
    int64_t invalid = 0;
    const int64_t visited = solver.Enumerate([&](const PentominoSolution& s) {
        if (!CoversOnTheBoard(figure, s))
            ++invalid;
        std::vector<std::string> rows = LetterRows(s, 10, 6);
        std::string flat;
        for (const std::string& r : rows)
            flat += r;
        seen.insert(flat);
        classes.insert(Canonical(rows));
        // Returning true lets enumeration run to every covering, and the count of 9356 depends on
        // that.
        return true;
    });
    EXPECT_EQ(visited, 9356);
    EXPECT_EQ(seen.size(), 9356u);
    // 9356 = 4 x 2339, so every symmetry class holds four distinct coverings.
    EXPECT_EQ(classes.size(), 2339u);
    EXPECT_EQ(invalid, 0);
}

TEST(PentominoSolver, CountsOtherKnownFiguresAndStopsAtItsLimit) {
    struct Case {
        const char* name;
        PentominoGrid figure;
        int64_t coverings;
    };
    PentominoGrid holed = RectangleGrid(8, 8);
    // Grid rows are 19 cells apart, so these indexes are the centre squares (3,3), (4,3), (3,4)
    // and (4,4), leaving 60 squares.
    for (size_t k : {3 * 19 + 3, 3 * 19 + 4, 4 * 19 + 3, 4 * 19 + 4})
        holed[k] = 0;
    // 368 and 65 distinct coverings, times the four and eight symmetries of the figure.
    const Case cases[] = {{"4 x 15", RectangleGrid(15, 4), 1472},
                          {"8 x 8 less the centre", holed, 520}};
    for (const Case& c : cases) {
        PentominoSolver solver(c.figure);
        EXPECT_EQ(solver.Count(), c.coverings) << c.name;
        // With a limit, Count stops at 7 even though more coverings exist.
        EXPECT_EQ(solver.Count(7), 7) << c.name;
    }
}

TEST(PentominoSolver, SolveGivesAValidCoveringTheSameEveryRun) {
    // 4 + 6 + 5 x 8 + 6 + 4 = 60 squares in nine rows, hence nine newlines in the printed
    // covering.
    const PentominoGrid figure = DrawnGrid({
        "  ####  ",
        " ###### ",
        "########",
        "########",
        "########",
        "########",
        "########",
        " ###### ",
        "  ####  ",
    });
    PentominoSolver solver(figure);
    PentominoSolution a, b;
    ASSERT_TRUE(solver.Solve(a));
    EXPECT_GT(solver.Nodes(), 0);
    ASSERT_TRUE(PentominoSolver(figure).Solve(b));
    // A second solver on the same figure must find the identical covering.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(CoversOnTheBoard(figure, a));
    const std::string text = PentominoSolutionText(figure, a);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
    for (const PentominoPiece& piece : PM_PIECES)
        EXPECT_EQ(std::count(text.begin(), text.end(), piece.letter), 5) << piece.letter;
}

TEST(PentominoSolver, ProvesFiguresWithoutCovering) {
    struct Case {
        const char* name;
        PentominoGrid figure;
    };
    PentominoGrid wide = RectangleGrid(10, 6);
    // Index 0 is the top-left square.
    wide[0] = 0; // 59 squares
    PentominoGrid more = RectangleGrid(10, 6);
    // Index 6 x 19 is column 0 of row 6, just below the six-row rectangle.
    more[6 * 19] = 1; // 61 squares
    const Case cases[] = {
        {"59 squares", wide},
        {"61 squares", more},
        {"empty", PentominoGrid{}},
        // 60 squares in pieces of 7 and 53.
        {"split", DrawnGrid({"####### #########", "        #########", "        #########",
                             "        #########", "        #########", "        ########"})},
        // Two squares wide everywhere: the X piece fits nowhere.
        {"narrow",
         DrawnGrid({"##################", "##################", "##      ##", "##      ##",
                    "##      ##", "##      ##", "##      ##", "##      ##"})},
    };
    for (const Case& c : cases) {
        PentominoSolver solver(c.figure);
        PentominoSolution s{};
        EXPECT_FALSE(solver.Solve(s)) << c.name;
        // Count agrees with Solve and finds zero coverings.
        EXPECT_EQ(solver.Count(), 0) << c.name;
    }
}

} // namespace
