/*
 * Checks the piece table and the shape table against orientations computed here. Cells are read
 * from a shape's 5 x 5 box, normalised, and expanded by mirroring and clockwise turns into every
 * fixed orientation. Each piece's run of shapes must equal that set exactly, with no shape shared
 * between pieces. Further tests check the turn, flip and pose lookups and the guards against
 * out-of-range queries.
 */
#include "puzzles/pentomino/PentominoShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>; // (column, row), moved to the origin and sorted

Cells Normal(Cells c) {
    // 99 starts above any coordinate a 5 x 5 box or its mirror can hold.
    int minX = 99, minY = 99;
    for (auto [x, y] : c) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    for (auto& [x, y] : c) {
        x -= minX;
        y -= minY;
    }
    // Sorting makes the same set of cells compare equal as vectors.
    std::sort(c.begin(), c.end());
    return c;
}

Cells ShapeCells(int32_t shape) {
    Cells c;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            if (PmShapeFilled(shape, column, row))
                c.push_back({column, row});
    return Normal(c);
}

Cells Mirror(Cells c) {
    for (auto& [x, y] : c)
        x = -x;
    return Normal(c);
}

// Clockwise on a screen whose rows grow downwards.
Cells Clockwise(Cells c) {
    for (auto& [x, y] : c) {
        // Maps (x, y) to (-y, x): (1, 0), one step right, becomes (0, 1), one step down.
        const int turned = -y;
        y = x;
        x = turned;
    }
    return Normal(c);
}

// Every fixed orientation of a free shape.
std::set<Cells> AllOrientations(const Cells& base) {
    std::set<Cells> all;
    // Four turns of the shape and four of its mirror give up to eight cell lists; the set merges
    // repeats, leaving one for X and two for I.
    for (Cells c : {base, Mirror(base)})
        for (int t = 0; t < 4; ++t, c = Clockwise(c))
            all.insert(c);
    return all;
}

TEST(PentominoShapes, EachPieceRunHoldsExactlyItsFixedOrientations) {
    struct Expected {
        char letter;
        int32_t count;
    };
    // The number of distinct orientations of each pentomino under turns and flips.
    const Expected table[] = {{'X', 1}, {'W', 4}, {'F', 8}, {'Z', 4}, {'U', 4}, {'T', 4},
                              {'V', 4}, {'P', 8}, {'Y', 8}, {'L', 8}, {'N', 8}, {'I', 2}};
    int32_t next = 0;
    std::set<Cells> seenShapes;
    for (size_t p = 0; p < PM_PIECES.size(); ++p) {
        const PentominoPiece& piece = PM_PIECES[p];
        SCOPED_TRACE(piece.letter);
        EXPECT_EQ(piece.letter, table[p].letter);
        EXPECT_EQ(piece.count, table[p].count);
        // Filled cells of a shape hold the piece's number, p + 2, and empty cells hold 0, so a
        // 25-cell box has 5 of one and 20 of the other.
        EXPECT_EQ(piece.number, static_cast<int32_t>(p) + 2);
        // Runs are contiguous: each piece's first shape index follows the previous run. For
        // example, X starts at 0, W at 1 and F at 5.
        EXPECT_EQ(piece.num, next);
        next += piece.count;
        std::set<Cells> run;
        for (int32_t o = 0; o < piece.count; ++o) {
            const PentominoShape& shape = PmShape(piece.num + o);
            EXPECT_EQ(std::count(shape.begin(), shape.end(), piece.number), 5);
            EXPECT_EQ(std::count(shape.begin(), shape.end(), 0), 20);
            run.insert(ShapeCells(piece.num + o));
        }
        EXPECT_EQ(run, AllOrientations(ShapeCells(piece.num)));
        for (const Cells& c : run)
            EXPECT_TRUE(seenShapes.insert(c).second) << "shape shared by two pieces";
    }
    // 1 + 4 + 8 + 4 + 4 + 4 + 4 + 8 + 8 + 8 + 8 + 2 = 63 shapes in all.
    EXPECT_EQ(next, PM_SHAPE_COUNT);
}

TEST(PentominoShapes, TurningWalksTheRunAndWraps) {
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p) {
        const int32_t count = PM_PIECES[static_cast<size_t>(p)].count;
        int32_t o = 0;
        for (int32_t tap = 1; tap <= count; ++tap) {
            o = PmTurnedOrientation(p, o);
            // After count turns the orientation is back at 0.
            EXPECT_EQ(o, tap % count) << PM_PIECES[static_cast<size_t>(p)].letter;
        }
    }
}

TEST(PentominoShapes, FlipGivesTheMirrorImageAndUndoesItself) {
    for (int32_t p = 0; p < PM_PIECE_COUNT; ++p) {
        const PentominoPiece& piece = PM_PIECES[static_cast<size_t>(p)];
        for (int32_t o = 0; o < piece.count; ++o) {
            const int32_t f = PmFlippedOrientation(p, o);
            ASSERT_GE(f, 0);
            ASSERT_LT(f, piece.count);
            EXPECT_EQ(ShapeCells(piece.num + f), Mirror(ShapeCells(piece.num + o)))
                << piece.letter << o;
            // Flipping twice returns the starting orientation.
            EXPECT_EQ(PmFlippedOrientation(p, f), o);
        }
    }
}

TEST(PentominoShapes, PosesNameTheTurnsAndTheFlip) {
    struct Case {
        char letter;
        int32_t orientation;
        int32_t turns;
        bool flipped;
    };
    // Worked from the drawings: each run turns clockwise, and F's second half is its mirror image.
    const Case cases[] = {{'X', 0, 0, false}, {'F', 0, 0, false}, {'F', 1, 1, false},
                          {'F', 3, 3, false}, {'F', 4, 0, true},  {'F', 5, 1, true},
                          {'Z', 1, 1, false}, {'Z', 2, 0, true},  {'W', 1, 1, false},
                          {'L', 1, 1, false}, {'I', 1, 1, false}};
    for (const Case& c : cases) {
        const PentominoPose pose = PmOrientationPose(PmPieceByLetter(c.letter), c.orientation);
        EXPECT_EQ(pose.turns, c.turns) << c.letter << c.orientation;
        EXPECT_EQ(pose.flipped, c.flipped) << c.letter << c.orientation;
    }
}

TEST(PentominoShapes, OutOfRangeQueriesAreHarmless) {
    EXPECT_FALSE(PmShapeFilled(-1, 2, 2));
    // Shape 63 is one past the last shape index; (0, 2, 2) is the centre of the X, which is
    // filled.
    EXPECT_FALSE(PmShapeFilled(63, 2, 2));
    EXPECT_FALSE(PmShapeFilled(0, 5, 2));
    EXPECT_FALSE(PmShapeFilled(0, 2, -1));
    EXPECT_TRUE(PmShapeFilled(0, 2, 2));
    EXPECT_EQ(PmPieceByLetter('Q'), -1);
    // Piece 12 is past the last piece, and X has no orientation 3; both queries yield 0.
    EXPECT_EQ(PmTurnedOrientation(12, 0), 0);
    EXPECT_EQ(PmFlippedOrientation(0, 3), 0);
}

} // namespace
