#include "puzzles/sudoku/SudokuSolver.h"

#include <bit>

namespace {

constexpr uint32_t ALL = 0x1FF;

struct Search {
    std::array<uint32_t, 9> rows{};
    std::array<uint32_t, 9> cols{};
    std::array<uint32_t, 9> boxes{};
    SudokuDigits grid{};
    int32_t count = 0;
    int32_t limit = 1;
    SudokuDigits* solution = nullptr;

    static int Box(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

    uint32_t Free(int cell) const {
        return ALL & ~(rows[static_cast<size_t>(cell / 9)] | cols[static_cast<size_t>(cell % 9)] |
                       boxes[static_cast<size_t>(Box(cell))]);
    }

    void Set(int cell, uint32_t bit) {
        rows[static_cast<size_t>(cell / 9)] ^= bit;
        cols[static_cast<size_t>(cell % 9)] ^= bit;
        boxes[static_cast<size_t>(Box(cell))] ^= bit;
    }

    // Returns true when the search should stop (limit reached).
    bool Run() {
        int best = -1;
        uint32_t bestFree = 0;
        int bestCount = 10;
        for (int k = 0; k < 81; ++k) {
            if (grid[static_cast<size_t>(k)] != 0)
                continue;
            uint32_t f = Free(k);
            int n = std::popcount(f);
            if (n < bestCount) {
                best = k;
                bestFree = f;
                bestCount = n;
                if (n <= 1)
                    break;
            }
        }
        if (best < 0) {
            if (count == 0 && solution)
                *solution = grid;
            ++count;
            return count >= limit;
        }
        while (bestFree) {
            uint32_t bit = bestFree & (0u - bestFree);
            bestFree ^= bit;
            grid[static_cast<size_t>(best)] = static_cast<uint8_t>(std::countr_zero(bit) + 1);
            Set(best, bit);
            bool stop = Run();
            Set(best, bit);
            grid[static_cast<size_t>(best)] = 0;
            if (stop)
                return true;
        }
        return false;
    }
};

} // namespace

namespace SudokuSolver {

int32_t CountSolutions(const SudokuDigits& puzzle, int32_t limit, SudokuDigits* solution) {
    Search s;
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
    s.Run();
    return s.count;
}

bool ParseLine(std::string_view line, SudokuDigits& puzzle) {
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
