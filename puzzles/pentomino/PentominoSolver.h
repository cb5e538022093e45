#pragma once

#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoFigure.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One way to cover a figure: where each of the twelve pieces lies (PM_PIECES order).
using PentominoSolution = std::array<PentominoPlacement, PM_PIECE_COUNT>;

// An exact-cover search over a figure of 60 squares: every square covered by exactly one piece and
// every piece used once. The squares are numbered in a scan order along the figure's shorter side,
// so a square set is one 64-bit word; each step covers the first empty square with every unused
// piece placement that fits there. Regions of empty squares whose size is not a multiple of five
// are cut off as soon as they appear. The search is complete: it finds a covering when one exists
// and counts every covering, so "none" is a proof.
class PentominoSolver {
public:
    explicit PentominoSolver(const PentominoGrid& figure);

    // The first covering found, in a fixed order (same answer every run). False when there is none.
    [[nodiscard]] bool Solve(PentominoSolution& solution);
    // Counts coverings, stopping at limit. Coverings that are images of one another under the
    // figure's symmetries count separately.
    [[nodiscard]] int64_t Count(int64_t limit = INT64_MAX);
    // Calls visit with every covering in turn until it returns false; gives the number visited.
    int64_t Enumerate(const std::function<bool(const PentominoSolution&)>& visit);
    // Search steps (placements tried that fit) of the last Solve or Count: the search effort.
    [[nodiscard]] int64_t Nodes() const { return nodes; }

private:
    struct Move {
        uint64_t squares;
        // Figure squares next to the move's squares.
        uint64_t border;
        int32_t piece;
        PentominoPlacement placement;
    };

    void Search(uint64_t filled, uint32_t usedPieces);
    // False when a region of empty squares reached from seeds has a size that is not a multiple of
    // five, so no pieces can fill it. Regions larger than largest squares are not measured.
    [[nodiscard]] bool RegionsDivisible(uint64_t filled, uint64_t seeds, int32_t largest) const;

    bool coverable = false;
    uint64_t full = 0;
    // Every move, grouped by the first square it covers in scan order and then by piece: the
    // moves of piece p at square k are moves[first[k][p]] up to moves[first[k][p + 1]].
    std::vector<Move> moves;
    std::array<std::array<uint16_t, PM_PIECE_COUNT + 1>, PM_FIGURE_SQUARES> first{};
    // Neighbours of square k as a bit set of squares.
    std::array<uint64_t, PM_FIGURE_SQUARES> neighbours{};
    int64_t nodes = 0;
    int64_t found = 0;
    int64_t limit = 0;
    std::array<const Move*, PM_PIECE_COUNT> stack{};
    int32_t depth = 0;
    // Where each covering is reported, when anyone listens.
    const std::function<bool(const PentominoSolution&)>* visitor = nullptr;
    bool stopped = false;
};

// The figure's bounding box as text rows, each square showing the letter of the piece that covers
// it and each empty square a '.'.
[[nodiscard]] std::string PentominoSolutionText(const PentominoGrid& figure,
                                                const PentominoSolution& solution);
