#pragma once

#include <array>
#include <cstdint>

// The twelve pentominoes and their fixed orientations: a built-in table of 63 shapes, each a 5 x 5
// grid in row-major order (index row * 5 + column). A filled cell holds the piece number 2-13, an
// empty one 0. A piece is a run of consecutive shapes; turning a piece steps through its run.

inline constexpr int32_t PM_SHAPE_SIDE = 5;
inline constexpr int32_t PM_SHAPE_CELLS = PM_SHAPE_SIDE * PM_SHAPE_SIDE;
inline constexpr int32_t PM_SHAPE_COUNT = 63;
inline constexpr int32_t PM_PIECE_COUNT = 12;
inline constexpr int32_t PM_PIECE_SQUARES = 5;

using PentominoShape = std::array<int32_t, PM_SHAPE_CELLS>;

// One piece: its number (the value of its filled cells), its letter, and its run of shapes: the
// first shape index ("num" of the piece window) and the number of orientations ("count").
struct PentominoPiece {
    int32_t number;
    char letter;
    int32_t num;
    int32_t count;
};

// The pieces in table order: X W F Z U T V P Y L N I.
extern const std::array<PentominoPiece, PM_PIECE_COUNT> PM_PIECES;

// The shape at index 0-62.
[[nodiscard]] const PentominoShape& PmShape(int32_t shapeIndex);

// True when the cell (column, row) of the 5 x 5 shape is filled; false outside the grid.
[[nodiscard]] bool PmShapeFilled(int32_t shapeIndex, int32_t column, int32_t row);

// Index 0-11 of the piece with that letter (upper case), or -1.
[[nodiscard]] int32_t PmPieceByLetter(char letter);

// A piece's orientation as a person sees it: the first shape of the run mirrored left-right when
// flipped, then turned clockwise by quarter turns. A shape that several poses produce (the
// symmetric pieces) takes the one with the fewest changes: unflipped before flipped, then the
// smallest number of turns.
struct PentominoPose {
    int32_t turns = 0;
    bool flipped = false;
};

// The pose of orientation 0 .. count - 1 of a piece.
[[nodiscard]] PentominoPose PmOrientationPose(int32_t piece, int32_t orientation);

// The orientation after a tap: the next shape of the run, wrapping to the first.
[[nodiscard]] int32_t PmTurnedOrientation(int32_t piece, int32_t orientation);

// The orientation whose shape is the current one mirrored left-right (the same shape for a piece
// that is its own mirror image in that orientation).
[[nodiscard]] int32_t PmFlippedOrientation(int32_t piece, int32_t orientation);
