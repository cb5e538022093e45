/*
 * Builds the shape table at compile time from text drawings. On first use it derives each
 * orientation's pose and its mirror partner by comparing normalised cell lists, so the drawings
 * are the only data about the pieces. PM_PIECES maps each piece to its run of shapes in that
 * table. The public lookups check piece and orientation before indexing and give 0 or a default
 * pose for anything out of range.
 */
#include "puzzles/pentomino/PentominoShapes.h"

#include <algorithm>
#include <cassert>

namespace {

struct ShapeText {
    int32_t piece;
    const char* rows; // five rows of five cells, top to bottom, separated by one space
};

// '#' marks a filled cell.
constexpr ShapeText SHAPE_TEXT[PM_SHAPE_COUNT] = {
    {2, "..... ..#.. .###. ..#.. ....."},  {3, "..... ..##. .##.. .#... ....."},
    {3, "..... .##.. ..##. ...#. ....."},  {3, "..... ...#. ..##. .##.. ....."},
    {3, "..... .#... .##.. ..##. ....."},  {4, "..... .##.. ..##. ..#.. ....."},
    {4, "..... ...#. .###. ..#.. ....."},  {4, "..... ..#.. .##.. ..##. ....."},
    {4, "..... ..#.. .###. .#... ....."},  {4, "..... ..##. .##.. ..#.. ....."},
    {4, "..... ..#.. .###. ...#. ....."},  {4, "..... ..#.. ..##. .##.. ....."},
    {4, "..... .#... .###. ..#.. ....."},  {5, "..... .#... .###. ...#. ....."},
    {5, "..... ..##. ..#.. .##.. ....."},  {5, "..... ...#. .###. .#... ....."},
    {5, "..... .##.. ..#.. ..##. ....."},  {6, "..... ..... .###. .#.#. ....."},
    {6, "..... .##.. ..#.. .##.. ....."},  {6, "..... .#.#. .###. ..... ....."},
    {6, "..... ..##. ..#.. ..##. ....."},  {7, "..... .###. ..#.. ..#.. ....."},
    {7, "..... ...#. .###. ...#. ....."},  {7, "..... ..#.. ..#.. .###. ....."},
    {7, "..... .#... .###. .#... ....."},  {8, "..... .###. ...#. ...#. ....."},
    {8, "..... ...#. ...#. .###. ....."},  {8, "..... .#... .#... .###. ....."},
    {8, "..... .###. .#... .#... ....."},  {9, "..... .##.. .##.. .#... ....."},
    {9, "..... .###. ..##. ..... ....."},  {9, "..... ...#. ..##. ..##. ....."},
    {9, "..... ..... .##.. .###. ....."},  {9, "..... ..##. ..##. ...#. ....."},
    {9, "..... ..... ..##. .###. ....."},  {9, "..... .#... .##.. .##.. ....."},
    {9, "..... .###. .##.. ..... ....."},  {10, "..... ..#.. ####. ..... ....."},
    {10, "..#.. ..#.. ..##. ..#.. ....."}, {10, "..... ..... .#### ..#.. ....."},
    {10, "..... ..#.. .#### ..... ....."}, {10, "..... ..#.. ..##. ..#.. ..#.."},
    {10, "..... ..... ####. ..#.. ....."}, {10, "..#.. ..#.. .##.. ..#.. ....."},
    {10, "..... ..#.. .##.. ..#.. ..#.."}, {11, "..... ..... ####. ...#. ....."},
    {11, "..#.. ..#.. ..#.. .##.. ....."}, {11, "..... .#... .#### ..... ....."},
    {11, "..... .##.. ..#.. ..#.. ..#.."}, {11, "..... ...#. ####. ..... ....."},
    {11, "..#.. ..#.. ..#.. ..##. ....."}, {11, "..... ..... .#### .#... ....."},
    {11, "..... ..##. ..#.. ..#.. ..#.."}, {12, "..... .##.. ..### ..... ....."},
    {12, "..... ...#. ..##. ..#.. ..#.."}, {12, "..... ..... ###.. ..##. ....."},
    {12, "..#.. ..#.. .##.. .#... ....."}, {12, "..... ..... ..### .##.. ....."},
    {12, "..... .#... .##.. ..#.. ..#.."}, {12, "..... ..##. ###.. ..... ....."},
    {12, "..#.. ..#.. ..##. ...#. ....."}, {13, "..... ..... ##### ..... ....."},
    {13, "..#.. ..#.. ..#.. ..#.. ..#.."},
};

// Row r, column c of a drawing sits at character r * 6 + c, because each row of five is followed
// by one separator; '#' becomes the piece number, anything else 0. For row 2, column 3 that is
// character 15.
constexpr std::array<PentominoShape, PM_SHAPE_COUNT> BuildShapes() {
    std::array<PentominoShape, PM_SHAPE_COUNT> shapes{};
    for (int32_t s = 0; s < PM_SHAPE_COUNT; ++s)
        for (int32_t row = 0; row < PM_SHAPE_SIDE; ++row)
            for (int32_t column = 0; column < PM_SHAPE_SIDE; ++column)
                shapes[s][row * PM_SHAPE_SIDE + column] =
                    SHAPE_TEXT[s].rows[row * (PM_SHAPE_SIDE + 1) + column] == '#'
                        ? SHAPE_TEXT[s].piece
                        : 0;
    return shapes;
}

// Being constexpr, the shapes are computed at compile time and exist before any code runs.
constexpr std::array<PentominoShape, PM_SHAPE_COUNT> SHAPES = BuildShapes();

// A shape's squares as (column, row) pairs moved so that the smallest column and row are 0 and
// sorted, so two shapes that differ only by their place in the 5 x 5 grid compare equal.
using Cells = std::array<std::array<int32_t, 2>, PM_PIECE_SQUARES>;

// Shifting by the smallest column and row, then sorting, gives one canonical form: cells
// (4,2),(3,2) become (0,0),(1,0). The minimum starts from the first cell, so no sentinel value is
// needed.
Cells Normalised(Cells cells) {
    int32_t minColumn = cells[0][0];
    int32_t minRow = cells[0][1];
    for (const auto& c : cells) {
        minColumn = std::min(minColumn, c[0]);
        minRow = std::min(minRow, c[1]);
    }
    for (auto& c : cells) {
        c[0] -= minColumn;
        c[1] -= minRow;
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Collects the filled cells in scan order; the n bound keeps a shape with more than five cells
// from writing past the array, and the assert fails when the count is not five.
Cells CellsOf(int32_t shapeIndex) {
    Cells cells{};
    size_t n = 0;
    for (int32_t k = 0; k < PM_SHAPE_CELLS; ++k)
        if (SHAPES[shapeIndex][k] != 0 && n < cells.size())
            cells[n++] = {k % PM_SHAPE_SIDE, k / PM_SHAPE_SIDE};
    assert(n == cells.size());
    return Normalised(cells);
}

// A quarter turn clockwise on screen, where rows grow downwards: (column, row) -> (-row, column).
Cells TurnedClockwise(Cells cells) {
    // Example: the cell right of the origin, (1,0), goes to (0,1), below it, which on a screen
    // with rows growing downwards is a clockwise quarter turn; normalising removes the negative
    // columns.
    for (auto& c : cells)
        c = {-c[1], c[0]};
    return Normalised(cells);
}

Cells Mirrored(Cells cells) {
    // Negating the column mirrors left-right; normalising brings the columns back to start at 0.
    for (auto& c : cells)
        c[0] = -c[0];
    return Normalised(cells);
}

// Poses and flip partners of every orientation, worked out once from the shapes themselves so
// the table stays the only statement of the pieces.
struct OrientationTables {
    std::array<PentominoPose, PM_SHAPE_COUNT> pose{};
    std::array<int32_t, PM_SHAPE_COUNT> flipped{};

    // Each orientation tries the unflipped first shape, then the mirrored one, each at 0 to 3
    // turns, and keeps the first match; that search order gives the pose with the fewest changes.
    // The flip partner starts as the orientation itself and is replaced by any run member whose
    // cells equal the mirror, so a shape that is its own mirror keeps its own index.
    OrientationTables() {
        for (const PentominoPiece& piece : PM_PIECES) {
            const Cells base = CellsOf(piece.num);
            for (int32_t o = 0; o < piece.count; ++o) {
                const Cells cells = CellsOf(piece.num + o);
                bool found = false;
                for (int32_t f = 0; f < 2 && !found; ++f) {
                    Cells candidate = f != 0 ? Mirrored(base) : base;
                    for (int32_t t = 0; t < 4 && !found; ++t) {
                        if (candidate == cells) {
                            pose[piece.num + o] = PentominoPose{t, f != 0};
                            found = true;
                        }
                        candidate = TurnedClockwise(candidate);
                    }
                }
                // Every drawing in a run must be a turn or mirror of the run's first shape.
                assert(found);
                const Cells mirror = Mirrored(cells);
                flipped[piece.num + o] = o;
                for (int32_t m = 0; m < piece.count; ++m)
                    if (CellsOf(piece.num + m) == mirror)
                        flipped[piece.num + o] = m;
            }
        }
    }
};

const OrientationTables& Orientations() {
    // Built on the first pose or flip lookup and reused afterwards.
    static const OrientationTables tables;
    return tables;
}

// Shared by the lookups below so a bad piece index never reaches PM_PIECES.
bool ValidOrientation(int32_t piece, int32_t orientation) {
    return piece >= 0 && piece < PM_PIECE_COUNT && orientation >= 0 &&
           orientation < PM_PIECES[static_cast<size_t>(piece)].count;
}

} // namespace

// num and count must match the drawings: each run starts where the previous one ends (0, 1, 5, 13
// and so on) and the counts add up to 63, PM_SHAPE_COUNT.
const std::array<PentominoPiece, PM_PIECE_COUNT> PM_PIECES = {{
    {2, 'X', 0, 1},
    {3, 'W', 1, 4},
    {4, 'F', 5, 8},
    {5, 'Z', 13, 4},
    {6, 'U', 17, 4},
    {7, 'T', 21, 4},
    {8, 'V', 25, 4},
    {9, 'P', 29, 8},
    {10, 'Y', 37, 8},
    {11, 'L', 45, 8},
    {12, 'N', 53, 8},
    {13, 'I', 61, 2},
}};

const PentominoShape& PmShape(int32_t shapeIndex) {
    assert(shapeIndex >= 0 && shapeIndex < PM_SHAPE_COUNT);
    return SHAPES[static_cast<size_t>(shapeIndex)];
}

bool PmShapeFilled(int32_t shapeIndex, int32_t column, int32_t row) {
    if (shapeIndex < 0 || shapeIndex >= PM_SHAPE_COUNT || column < 0 || column >= PM_SHAPE_SIDE ||
        row < 0 || row >= PM_SHAPE_SIDE)
        return false;
    return SHAPES[static_cast<size_t>(shapeIndex)]
                 [static_cast<size_t>(row * PM_SHAPE_SIDE + column)] != 0;
}

// Compares exactly, so a lower-case letter gives -1.
int32_t PmPieceByLetter(char letter) {
    for (size_t p = 0; p < PM_PIECES.size(); ++p)
        if (PM_PIECES[p].letter == letter)
            return static_cast<int32_t>(p);
    return -1;
}

PentominoPose PmOrientationPose(int32_t piece, int32_t orientation) {
    if (!ValidOrientation(piece, orientation))
        return {};
    return Orientations()
        .pose[static_cast<size_t>(PM_PIECES[static_cast<size_t>(piece)].num + orientation)];
}

// Steps to the next shape of the run: for F, whose run has 8 shapes, orientation 7 wraps to 0, and
// for X, with one, every turn gives 0.
int32_t PmTurnedOrientation(int32_t piece, int32_t orientation) {
    if (!ValidOrientation(piece, orientation))
        return 0;
    return orientation + 1 < PM_PIECES[static_cast<size_t>(piece)].count ? orientation + 1 : 0;
}

int32_t PmFlippedOrientation(int32_t piece, int32_t orientation) {
    if (!ValidOrientation(piece, orientation))
        return 0;
    return Orientations()
        .flipped[static_cast<size_t>(PM_PIECES[static_cast<size_t>(piece)].num + orientation)];
}
