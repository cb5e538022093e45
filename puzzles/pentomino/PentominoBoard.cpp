/*
 * Keeps one placement per piece over a target figure grid and works out how each piece square
 * looks. Place, MoveTo, Turn and Flip only write into placements. Look, CoveredSquares and
 * IsComplete recompute everything from the placements and the figure on every call, so no cached
 * state has to be kept in step. Look asks PiecesOn how many pieces lie on the same figure-grid
 * square, and CoveredSquares sums Look over every filled shape cell of every piece.
 */
#include "puzzles/pentomino/PentominoBoard.h"

#include <cassert>
#include <cstdlib>

namespace {

bool ValidPiece(int32_t piece) {
    return piece >= 0 && piece < PM_PIECE_COUNT;
}

const PentominoPiece& PieceAt(int32_t piece) {
    return PM_PIECES[static_cast<size_t>(piece)];
}

} // namespace

int32_t PentominoBoard::ShapeOf(int32_t piece) const {
    assert(ValidPiece(piece));
    // The shape index is the piece's num plus its orientation in the run; Place resets an
    // orientation outside the run to 0 so that this sum stays inside the piece's run.
    return PieceAt(piece).num + placements[static_cast<size_t>(piece)].orientation;
}

void PentominoBoard::Place(int32_t piece, const PentominoPlacement& placement) {
    // ShapeOf and Look assert on a bad piece, but the changing methods ignore an out-of-range
    // piece without a word.
    if (!ValidPiece(piece))
        return;
    PentominoPlacement p = placement;
    // A negative orientation, or one of count or more, would index past the piece's run in
    // ShapeOf.
    if (p.orientation < 0 || p.orientation >= PieceAt(piece).count)
        p.orientation = 0;
    placements[static_cast<size_t>(piece)] = p;
}

void PentominoBoard::MoveTo(int32_t piece, int32_t x, int32_t y) {
    if (!ValidPiece(piece))
        return;
    placements[static_cast<size_t>(piece)].x = x;
    placements[static_cast<size_t>(piece)].y = y;
}

void PentominoBoard::Turn(int32_t piece) {
    if (!ValidPiece(piece))
        return;
    int32_t& o = placements[static_cast<size_t>(piece)].orientation;
    o = PmTurnedOrientation(piece, o);
}

void PentominoBoard::Flip(int32_t piece) {
    if (!ValidPiece(piece))
        return;
    int32_t& o = placements[static_cast<size_t>(piece)].orientation;
    o = PmFlippedOrientation(piece, o);
}

int32_t PentominoBoard::PiecesOn(int32_t column, int32_t row) const {
    int32_t count = 0;
    for (int32_t q = 0; q < PM_PIECE_COUNT; ++q) {
        const PentominoPlacement& p = placements[static_cast<size_t>(q)];
        // Subtracting the piece's corner moves the figure-grid square into that piece's own shape
        // grid. The piece being asked about is counted too.
        if (PmShapeFilled(ShapeOf(q), column - p.x, row - p.y))
            ++count;
    }
    return count;
}

PmSquareLook PentominoBoard::Look(int32_t piece, int32_t column, int32_t row) const {
    assert(ValidPiece(piece));
    const PentominoPlacement& p = placements[static_cast<size_t>(piece)];
    const int32_t fx = p.x + column;
    const int32_t fy = p.y + row;
    // PiecesOn counts this piece as well, so more than one means a shared square. This test comes
    // before the figure test, so two pieces that overlap off the figure still show Overlap.
    // Example: corner x=3, y=-2 and cell (1, 4) give figure square (4, 2).
    if (PiecesOn(fx, fy) > 1)
        return PmSquareLook::Overlap;
    const bool onFigure = fx >= 0 && fx < PM_GRID_SIZE && fy >= 0 && fy < PM_GRID_SIZE &&
                          figure[static_cast<size_t>(fy * PM_GRID_SIZE + fx)] != 0;
    return onFigure ? PmSquareLook::OnFigure : PmSquareLook::Off;
}

int32_t PentominoBoard::CoveredSquares() const {
    int32_t covered = 0;
    for (int32_t q = 0; q < PM_PIECE_COUNT; ++q)
        for (int32_t row = 0; row < PM_SHAPE_SIDE; ++row)
            for (int32_t column = 0; column < PM_SHAPE_SIDE; ++column)
                if (PmShapeFilled(ShapeOf(q), column, row) &&
                    Look(q, column, row) == PmSquareLook::OnFigure)
                    ++covered;
    return covered;
}

std::string DescribePentominoPiece(int32_t piece, const PentominoPlacement& placement) {
    // A bad piece gives "?" instead of reading past PM_PIECES.
    if (!ValidPiece(piece))
        return "?";
    const PentominoPose pose = PmOrientationPose(piece, placement.orientation);
    std::string text(1, PieceAt(piece).letter);
    text += " x=" + std::to_string(placement.x) + " y=" + std::to_string(placement.y) +
            " orientation=" + std::to_string(placement.orientation) +
            " turns=" + std::to_string(pose.turns) + " flipped=" + (pose.flipped ? "yes" : "no");
    return text;
}

std::string PentominoBoard::Describe() const {
    std::string text;
    for (int32_t q = 0; q < PM_PIECE_COUNT; ++q)
        text += DescribePentominoPiece(q, placements[static_cast<size_t>(q)]) + '\n';
    // IsComplete calls CoveredSquares again, so the count is worked out twice here.
    text += "covered=" + std::to_string(CoveredSquares()) + "/" +
            std::to_string(PM_PIECE_COUNT * PM_PIECE_SQUARES) +
            " complete=" + (IsComplete() ? "yes" : "no") + '\n';
    return text;
}
