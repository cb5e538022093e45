#pragma once

#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentomino/PentominoShapes.h"

#include <array>
#include <cstdint>
#include <string>

// Where one piece lies: the top-left corner of its 5 x 5 shape grid in squares of the figure grid
// (it may lie partly or wholly off the figure, even at negative positions) and its orientation,
// 0 .. count - 1 within the piece's run of shapes.
struct PentominoPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t orientation = 0;

    bool operator==(const PentominoPlacement&) const = default;
};

// How a square of a piece looks: off the figure, on a square of the figure, or on a screen cell
// that another piece covers too.
enum class PmSquareLook : uint8_t {
    Off,
    OnFigure,
    Overlap
};

// The twelve pieces over one target figure: placing, turning and flipping them, the look of each
// square and the covering test. Pieces are numbered 0-11 in the order of PM_PIECES.
class PentominoBoard {
public:
    PentominoBoard() = default;
    explicit PentominoBoard(const PentominoGrid& figure) : figure(figure) {}

    [[nodiscard]] const PentominoGrid& Figure() const { return figure; }
    [[nodiscard]] const PentominoPlacement& Placement(int32_t piece) const {
        return placements[static_cast<size_t>(piece)];
    }
    // The shape index of the piece's current orientation.
    [[nodiscard]] int32_t ShapeOf(int32_t piece) const;

    // Moves a piece; an orientation outside the piece's run becomes 0.
    void Place(int32_t piece, const PentominoPlacement& placement);
    void MoveTo(int32_t piece, int32_t x, int32_t y);
    // A tap: the next orientation of the run.
    void Turn(int32_t piece);
    // The mirror image (left-right) of the current orientation, in place.
    void Flip(int32_t piece);

    // The look of the square at cell (column, row) of the piece's 5 x 5 grid, which must be
    // filled in its current shape.
    [[nodiscard]] PmSquareLook Look(int32_t piece, int32_t column, int32_t row) const;
    // Squares of all pieces that lie on the figure without another piece on them.
    [[nodiscard]] int32_t CoveredSquares() const;
    // The figure is complete: every square of every piece lies on the figure and no two pieces
    // share a square. With a figure of exactly 60 squares every figure square is then covered.
    [[nodiscard]] bool IsComplete() const {
        return CoveredSquares() == PM_PIECE_COUNT * PM_PIECE_SQUARES;
    }

    // One line per piece, "F x=3 y=-2 orientation=5 turns=1 flipped=yes", then
    // "covered=45/60 complete=no". For scripted runs and tests.
    [[nodiscard]] std::string Describe() const;

private:
    // How many pieces cover the figure-grid square (column, row), counting squares off the grid
    // too.
    [[nodiscard]] int32_t PiecesOn(int32_t column, int32_t row) const;

    PentominoGrid figure{};
    std::array<PentominoPlacement, PM_PIECE_COUNT> placements{};
};

// One line describing a piece as it lies: "F x=3 y=-2 orientation=5 turns=1 flipped=yes".
[[nodiscard]] std::string DescribePentominoPiece(int32_t piece,
                                                 const PentominoPlacement& placement);
