/*
 * Finds coverings of a 60-square figure by the twelve pieces with a depth-first exact-cover search
 * on 64-bit masks. The constructor numbers the figure squares in a fill order and precomputes each
 * square's neighbours and every fitting placement, grouped by its first square and piece. Search
 * always covers the first empty square, and RegionsDivisible prunes states that leave a closed
 * empty pocket whose size is not a multiple of five. Count, Enumerate and Solve reset the state
 * and drive Search with a limit or a visitor.
 */
#include "puzzles/pentomino/PentominoSolver.h"

#include <algorithm>
#include <bit>

namespace {

// After each placement only the regions next to the new piece are measured, and only up to this
// size: small pockets are what a new piece cuts off, and bounding the fill keeps each step cheap.
// Larger regions are left to the search itself.
constexpr int32_t SMALL_REGION = 9;

struct Square {
    int32_t column;
    int32_t row;
};

} // namespace

PentominoSolver::PentominoSolver(const PentominoGrid& figure) {
    std::vector<Square> squares;
    for (int32_t row = 0; row < PM_GRID_SIZE; ++row)
        for (int32_t column = 0; column < PM_GRID_SIZE; ++column)
            if (figure[static_cast<size_t>(row * PM_GRID_SIZE + column)] != 0)
                squares.push_back({column, row});
    if (squares.size() != static_cast<size_t>(PM_FIGURE_SQUARES))
        return; // twelve pieces cover exactly 60 squares; any other figure has no covering
    coverable = true;
    // Bit k stands for the k-th figure square in fill order; the top four of the 64 bits stay
    // outside full.
    full = (uint64_t{1} << PM_FIGURE_SQUARES) - 1;

    // Filling across the shorter side first keeps the frontier of the search short, which is where
    // dead ends show early: a 6 x 10 rectangle is filled column by column.
    const PentominoBounds bounds = PentominoGridBounds(figure);
    // Example: a figure 10 wide and 6 high has right - left = 9 and bottom - top = 5, so squares
    // are ordered by column, then by row.
    const bool acrossColumns = bounds.right - bounds.left > bounds.bottom - bounds.top;
    auto before = [acrossColumns](const Square& a, const Square& b) {
        return acrossColumns ? (a.column != b.column ? a.column < b.column : a.row < b.row)
                             : (a.row != b.row ? a.row < b.row : a.column < b.column);
    };
    std::sort(squares.begin(), squares.end(), before);
    std::array<int32_t, PM_GRID_CELLS> index{};
    index.fill(-1);
    for (size_t k = 0; k < squares.size(); ++k)
        index[static_cast<size_t>(squares[k].row * PM_GRID_SIZE + squares[k].column)] =
            static_cast<int32_t>(k);
    // Gives -1 both off the grid and on grid cells outside the figure, so a placement fits only on
    // figure squares.
    auto indexAt = [&index](int32_t column, int32_t row) {
        if (column < 0 || column >= PM_GRID_SIZE || row < 0 || row >= PM_GRID_SIZE)
            return -1;
        return index[static_cast<size_t>(row * PM_GRID_SIZE + column)];
    };

    for (size_t k = 0; k < squares.size(); ++k) {
        const Square s = squares[k];
        const Square around[4] = {{s.column - 1, s.row},
                                  {s.column + 1, s.row},
                                  {s.column, s.row - 1},
                                  {s.column, s.row + 1}};
        for (const Square& n : around)
            if (const int32_t j = indexAt(n.column, n.row); j >= 0)
                neighbours[k] |= uint64_t{1} << j;
    }

    std::array<std::array<std::vector<Move>, PM_PIECE_COUNT>, PM_FIGURE_SQUARES> grouped;
    for (int32_t piece = 0; piece < PM_PIECE_COUNT; ++piece) {
        const PentominoPiece& p = PM_PIECES[static_cast<size_t>(piece)];
        for (int32_t o = 0; o < p.count; ++o) {
            // The shape's squares, the first in scan order taken as the anchor.
            std::vector<Square> cells;
            for (int32_t row = 0; row < PM_SHAPE_SIDE; ++row)
                for (int32_t column = 0; column < PM_SHAPE_SIDE; ++column)
                    if (PmShapeFilled(p.num + o, column, row))
                        cells.push_back({column, row});
            // Sorting the shape cells in the same order makes the anchor the earliest cell;
            // translation keeps that order, so the anchor's square is the lowest bit of every mask
            // built from it.
            std::sort(cells.begin(), cells.end(), before);
            const Square anchor = cells.front();
            for (const Square& s : squares) {
                uint64_t mask = 0;
                bool fits = true;
                for (const Square& c : cells) {
                    const int32_t j =
                        indexAt(s.column + c.column - anchor.column, s.row + c.row - anchor.row);
                    if (j < 0) {
                        fits = false;
                        break;
                    }
                    mask |= uint64_t{1} << j;
                }
                if (!fits)
                    continue;
                uint64_t border = 0;
                for (uint64_t b = mask; b != 0; b &= b - 1)
                    border |= neighbours[static_cast<size_t>(std::countr_zero(b))];
                // The placement is the top-left corner of the 5 x 5 shape grid, the target square
                // minus the anchor's offset; border holds the figure squares touching the piece
                // but not under it.
                const Move move{
                    mask, border & ~mask, piece,
                    PentominoPlacement{s.column - anchor.column, s.row - anchor.row, o}};
                // Grouping by the lowest bit lets Search fetch only the moves that cover the first
                // empty square.
                grouped[static_cast<size_t>(std::countr_zero(mask))][static_cast<size_t>(piece)]
                    .push_back(move);
            }
        }
    }
    for (size_t k = 0; k < grouped.size(); ++k) {
        for (size_t piece = 0; piece < PM_PIECE_COUNT; ++piece) {
            // For square k the moves of piece p run from first[k][p] to first[k][p + 1]; the extra
            // entry closes the last piece.
            first[k][piece] = static_cast<uint16_t>(moves.size());
            moves.insert(moves.end(), grouped[k][piece].begin(), grouped[k][piece].end());
        }
        first[k][PM_PIECE_COUNT] = static_cast<uint16_t>(moves.size());
    }
}

bool PentominoSolver::RegionsDivisible(uint64_t filled, uint64_t seeds, int32_t largest) const {
    const uint64_t empty = full & ~filled;
    uint64_t unchecked = seeds & empty;
    while (unchecked != 0) {
        // ~unchecked + 1 is the two's complement, so this isolates the lowest unchecked empty
        // square as the start of a flood fill.
        uint64_t region = unchecked & (~unchecked + 1);
        uint64_t frontier = region;
        // The fill stops once it passes largest squares, and a region still growing gives no
        // verdict. Example: a closed pocket of 3 empty squares ends with frontier 0, and 3 % 5 !=
        // 0 rejects the state.
        while (frontier != 0 && std::popcount(region) <= largest) {
            uint64_t grown = 0;
            for (uint64_t f = frontier; f != 0; f &= f - 1)
                grown |= neighbours[static_cast<size_t>(std::countr_zero(f))];
            frontier = grown & empty & ~region;
            region |= frontier;
        }
        if (frontier == 0 && std::popcount(region) % PM_PIECE_SQUARES != 0)
            return false;
        unchecked &= ~region;
    }
    return true;
}

void PentominoSolver::Search(uint64_t filled, uint32_t usedPieces) {
    if (filled == ~uint64_t{0}) {
        ++found;
        if (visitor != nullptr) {
            PentominoSolution solution{};
            for (int32_t d = 0; d < depth; ++d)
                solution[static_cast<size_t>(stack[static_cast<size_t>(d)]->piece)] =
                    stack[static_cast<size_t>(d)]->placement;
            // A visitor returning false sets stopped, which unwinds every level through the check
            // after the recursive call.
            stopped = !(*visitor)(solution);
        }
        return;
    }
    // The lowest zero bit is the first uncovered square in fill order; every earlier square is
    // filled, so only moves whose first square is this one can cover it.
    const auto square = static_cast<size_t>(std::countr_zero(~filled));
    const std::array<uint16_t, PM_PIECE_COUNT + 1>& at = first[square];
    for (uint32_t free = ~usedPieces & ((1u << PM_PIECE_COUNT) - 1); free != 0; free &= free - 1) {
        const auto piece = static_cast<size_t>(std::countr_zero(free));
        for (uint32_t m = at[piece]; m < at[piece + 1]; ++m) {
            const Move& move = moves[m];
            if ((move.squares & filled) != 0)
                continue;
            ++nodes;
            const uint64_t next = filled | move.squares;
            if (!RegionsDivisible(next, move.border, SMALL_REGION))
                continue;
            stack[static_cast<size_t>(depth++)] = &move;
            Search(next, usedPieces | 1u << piece);
            --depth;
            if (found >= limit || stopped)
                return;
        }
    }
}

bool PentominoSolver::Solve(PentominoSolution& solution) {
    bool solved = false;
    const std::function<bool(const PentominoSolution&)> keep = [&](const PentominoSolution& s) {
        solution = s;
        solved = true;
        return false;
    };
    (void)Enumerate(keep);
    return solved;
}

int64_t PentominoSolver::Enumerate(const std::function<bool(const PentominoSolution&)>& visit) {
    visitor = &visit;
    // Count with its default limit; the visitor pointer refers to the caller's visit argument, so
    // it is set only for the length of this call.
    const int64_t visited = Count();
    visitor = nullptr;
    return visited;
}

int64_t PentominoSolver::Count(int64_t countLimit) {
    nodes = 0;
    found = 0;
    depth = 0;
    stopped = false;
    limit = countLimit;
    // The first check floods the whole empty figure without a size bound, so a figure split into
    // parts whose sizes are not multiples of five is refused before any search.
    if (!coverable || limit <= 0 || !RegionsDivisible(0, full, PM_FIGURE_SQUARES))
        return 0;
    // filled carries the unused high bits set, so the first empty square is always a figure square.
    Search(~full, 0);
    return found;
}

std::string PentominoSolutionText(const PentominoGrid& figure, const PentominoSolution& solution) {
    PentominoGrid letters{};
    for (int32_t piece = 0; piece < PM_PIECE_COUNT; ++piece) {
        const PentominoPiece& p = PM_PIECES[static_cast<size_t>(piece)];
        const PentominoPlacement& at = solution[static_cast<size_t>(piece)];
        for (int32_t row = 0; row < PM_SHAPE_SIDE; ++row)
            for (int32_t column = 0; column < PM_SHAPE_SIDE; ++column) {
                const int32_t x = at.x + column;
                const int32_t y = at.y + row;
                if (PmShapeFilled(p.num + at.orientation, column, row) && x >= 0 &&
                    x < PM_GRID_SIZE && y >= 0 && y < PM_GRID_SIZE)
                    letters[static_cast<size_t>(y * PM_GRID_SIZE + x)] = p.letter;
            }
    }
    const PentominoBounds b = PentominoGridBounds(figure);
    std::string text;
    for (int32_t row = b.top; row <= b.bottom; ++row) {
        for (int32_t column = b.left; column <= b.right; ++column) {
            const int32_t v = letters[static_cast<size_t>(row * PM_GRID_SIZE + column)];
            // A figure square shows the letter of the piece over it, or '?' where no placed piece
            // lands; cells outside the figure are '.'. An empty figure gives an empty string
            // because its bounds have bottom -1.
            text += figure[static_cast<size_t>(row * PM_GRID_SIZE + column)] == 0 ? '.'
                    : v != 0 ? static_cast<char>(v)
                             : '?';
        }
        text += '\n';
    }
    return text;
}
