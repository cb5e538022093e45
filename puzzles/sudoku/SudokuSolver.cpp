/*
 * Counts a grid's solutions by backtracking. Each row, column and box keeps a bit set of its
 * placed digits, with bit d-1 standing for digit d. CountSolutions seeds these sets from the
 * givens and refuses clashing or out-of-range digits. Run then chooses a branch, and Try places a
 * digit, recurses and undoes the placement. The first solution found is copied out, and the search
 * stops once the count reaches the limit.
 */
#include "puzzles/sudoku/SudokuSolver.h"

#include <bit>

namespace {

constexpr uint32_t ALL = 0x1FF;

// The cells of the 27 units: rows, columns, boxes.
constexpr auto MakeUnits() {
    std::array<std::array<uint8_t, 9>, 27> u{};
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            u[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<uint8_t>(i * 9 + j);
            u[static_cast<size_t>(9 + i)][static_cast<size_t>(j)] = static_cast<uint8_t>(j * 9 + i);
            // Gives the j-th cell of box i. For box 4 and j 5 this is (3 + 1) * 9 + 3 + 2 = 41,
            // which is 0-based row 4, column 5.
            u[static_cast<size_t>(18 + i)][static_cast<size_t>(j)] =
                static_cast<uint8_t>((i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3);
        }
    }
    return u;
}
constexpr std::array<std::array<uint8_t, 9>, 27> UNIT_TABLE = MakeUnits();
struct UnitView {
    const uint8_t* operator[](int u) const { return UNIT_TABLE[static_cast<size_t>(u)].data(); }
};
constexpr UnitView UNITS{};

struct Search {
    std::array<uint32_t, 9> rows{};
    std::array<uint32_t, 9> cols{};
    std::array<uint32_t, 9> boxes{};
    SudokuDigits grid{};
    int32_t count = 0;
    int32_t limit = 1;
    SudokuDigits* solution = nullptr;

    // Cell 41 lies in box 1 * 3 + 5 / 3 = 4.
    static int Box(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

    uint32_t Free(int cell) const {
        return ALL & ~(rows[static_cast<size_t>(cell / 9)] | cols[static_cast<size_t>(cell % 9)] |
                       boxes[static_cast<size_t>(Box(cell))]);
    }

    // XOR toggles the bit, so a second call with the same bit undoes the first, and Try relies on
    // this. Callers must only set a bit that is still free.
    void Set(int cell, uint32_t bit) {
        rows[static_cast<size_t>(cell / 9)] ^= bit;
        cols[static_cast<size_t>(cell % 9)] ^= bit;
        boxes[static_cast<size_t>(Box(cell))] ^= bit;
    }

    // Returns true when the search should stop (limit reached). Branches on whichever is
    // narrower: the empty cell with the fewest candidates, or the digit of a row, column or box
    // with the fewest places left. The second choice finds hidden singles at once, which keeps
    // the search small on puzzles built to defeat cell-only branching.
    bool Run() {
        std::array<uint32_t, 81> free{};
        int best = -1;
        int bestCount = 10;
        for (int k = 0; k < 81; ++k) {
            if (grid[static_cast<size_t>(k)] != 0)
                continue;
            uint32_t f = Free(k);
            free[static_cast<size_t>(k)] = f;
            int n = std::popcount(f);
            // An empty cell with no candidates ends this branch without stopping the search.
            if (n == 0)
                return false;
            if (n < bestCount) {
                best = k;
                bestCount = n;
            }
        }
        // No empty cell is left, so the grid is a full solution. Only the first one found is
        // copied out.
        if (best < 0) {
            if (count == 0 && solution)
                *solution = grid;
            ++count;
            return count >= limit;
        }
        if (bestCount > 1) {
            // Per unit, which missing digits have no place, exactly one, or exactly two: counted
            // for all nine digits at once with running "seen once / twice / three times" sets.
            int unitBest = -1;
            uint32_t unitDigit = 0;
            for (int u = 0; u < 27; ++u) {
                const uint8_t* cells = UNITS[u];
                uint32_t once = 0;
                uint32_t twice = 0;
                uint32_t thrice = 0;
                for (int i = 0; i < 9; ++i) {
                    uint32_t f = free[cells[i]];
                    // Updating thrice before twice and twice before once keeps one cell from
                    // counting twice. A digit that is free in two cells ends up in once and twice
                    // but not in thrice.
                    thrice |= twice & f;
                    twice |= once & f;
                    once |= f;
                }
                uint32_t placed = u < 9    ? rows[static_cast<size_t>(u)]
                                  : u < 18 ? cols[static_cast<size_t>(u - 9)]
                                           : boxes[static_cast<size_t>(u - 18)];
                uint32_t missing = ALL & ~placed;
                // A missing digit with no free cell in the unit makes this branch dead.
                if (missing & ~once)
                    return false;
                // Missing digits that are free in exactly one cell are hidden singles. x & (0 - x)
                // keeps the lowest set bit, so 0b10100 gives 0b00100, and the scan ends at once.
                if (uint32_t single = missing & ~twice) {
                    unitBest = u;
                    unitDigit = single & (0u - single);
                    break;
                }
                // A digit with two places is only narrower than a cell with three or more
                // candidates. The first such unit is kept, but a later hidden single still
                // replaces it.
                if (bestCount > 2 && unitBest < 0) {
                    if (uint32_t pair = missing & twice & ~thrice) {
                        unitBest = u;
                        unitDigit = pair & (0u - pair);
                    }
                }
            }
            if (unitBest >= 0) {
                const uint8_t* cells = UNITS[unitBest];
                uint8_t d = static_cast<uint8_t>(std::countr_zero(unitDigit) + 1);
                for (int i = 0; i < 9; ++i) {
                    int k = cells[i];
                    if (!(free[static_cast<size_t>(k)] & unitDigit))
                        continue;
                    if (Try(k, d, unitDigit))
                        return true;
                }
                // Every solution puts the digit in one of these free cells, so once all of them
                // fail, the branch is exhausted.
                return false;
            }
        }
        uint32_t bestFree = free[static_cast<size_t>(best)];
        while (bestFree) {
            uint32_t bit = bestFree & (0u - bestFree);
            bestFree ^= bit;
            if (Try(best, static_cast<uint8_t>(std::countr_zero(bit) + 1), bit))
                return true;
        }
        return false;
    }

    bool Try(int cell, uint8_t d, uint32_t bit) {
        grid[static_cast<size_t>(cell)] = d;
        Set(cell, bit);
        bool stop = Run();
        Set(cell, bit);
        grid[static_cast<size_t>(cell)] = 0;
        return stop;
    }
};

} // namespace

namespace SudokuSolver {

int32_t CountSolutions(const SudokuDigits& puzzle, int32_t limit, SudokuDigits* solution) {
    Search s;
    // The count grows by one at a time and the search stops at the limit. The result is therefore
    // the number of solutions capped at limit, so a limit of 2 tells a unique puzzle from an
    // ambiguous one.
    s.limit = limit < 1 ? 1 : limit;
    s.solution = solution;
    for (int k = 0; k < 81; ++k) {
        uint8_t d = puzzle[static_cast<size_t>(k)];
        if (d == 0)
            continue;
        if (d > 9)
            return 0;
        uint32_t bit = 1u << (d - 1);
        if ((s.Free(k) & bit) == 0)
            return 0;
        s.Set(k, bit);
        s.grid[static_cast<size_t>(k)] = d;
    }
    // The stop flag is not needed here, since count carries the result. solution is left untouched
    // when no solution exists.
    s.Run();
    return s.count;
}

bool ParseLine(std::string_view line, SudokuDigits& puzzle) {
    // One trailing carriage return is stripped, and then exactly 81 characters are required, with
    // '0' or '.' for an empty cell. puzzle is written only on success.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() != 81)
        return false;
    SudokuDigits p{};
    for (size_t k = 0; k < 81; ++k) {
        char ch = line[k];
        if (ch == '0' || ch == '.')
            p[k] = 0;
        else if (ch >= '1' && ch <= '9')
            p[k] = static_cast<uint8_t>(ch - '0');
        else
            return false;
    }
    puzzle = p;
    return true;
}

} // namespace SudokuSolver
