#include "puzzles/sudoku/SudokuGenerator.h"

#include "puzzles/sudoku/SudokuPuzzleStore.h"

#include <array>
#include <bit>
#include <cassert>
#include <string>

namespace {

// One fixed seed per difficulty; changing one changes only that file.
constexpr uint64_t SEEDS[4] = {0x5EED0001A11CE5ULL, 0x5EED0002B0B5ULL, 0x5EED0003CAFEULL,
                               0x5EED0004D00DULL};
// Givens of an easy puzzle (at least; a puzzle that needs more keeps them).
constexpr int32_t EASY_GIVENS = 32;
// Most givens a medium, hard or expert puzzle may keep.
constexpr int32_t MAX_GIVENS = 36;

// Fills the grid cell by cell in row-major order with the digits in a per-cell random order;
// true when the grid is complete. A random order per cell makes every complete grid reachable.
bool Fill(SudokuDigits& g, int cell, const std::array<std::array<uint8_t, 9>, 81>& order) {
    if (cell == 81)
        return true;
    int r = cell / 9;
    int c = cell % 9;
    for (uint8_t d : order[static_cast<size_t>(cell)]) {
        bool ok = true;
        for (int k = 0; k < 9 && ok; ++k) {
            if (g[static_cast<size_t>(r * 9 + k)] == d || g[static_cast<size_t>(k * 9 + c)] == d)
                ok = false;
            int bc = (r / 3 * 3 + k / 3) * 9 + c / 3 * 3 + k % 3;
            if (g[static_cast<size_t>(bc)] == d)
                ok = false;
        }
        if (!ok)
            continue;
        g[static_cast<size_t>(cell)] = d;
        if (Fill(g, cell + 1, order))
            return true;
        g[static_cast<size_t>(cell)] = 0;
    }
    return false;
}

} // namespace

SudokuGenerator::SudokuGenerator(int32_t difficulty)
    : difficulty(difficulty), state(SEEDS[difficulty & 3]) {
    assert(difficulty >= 0 && difficulty <= 3);
}

// splitmix64: small, fast and identical on every platform.
uint32_t SudokuGenerator::Below(uint32_t n) {
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<uint32_t>((z >> 32) % n);
}

SudokuDigits SudokuGenerator::RandomGrid() {
    std::array<std::array<uint8_t, 9>, 81> order{};
    for (auto& o : order) {
        for (uint8_t i = 0; i < 9; ++i)
            o[i] = static_cast<uint8_t>(i + 1);
        for (uint32_t i = 8; i > 0; --i)
            std::swap(o[i], o[Below(i + 1)]);
    }
    SudokuDigits g{};
    bool ok = Fill(g, 0, order);
    assert(ok);
    (void)ok;
    return g;
}

SudokuGenerator::Puzzle SudokuGenerator::Next() {
    for (;;) {
        Puzzle p;
        p.solution = RandomGrid();
        p.givens = p.solution;
        std::array<uint8_t, 81> cells{};
        for (uint8_t i = 0; i < 81; ++i)
            cells[i] = i;
        for (uint32_t i = 80; i > 0; --i)
            std::swap(cells[i], cells[Below(i + 1)]);
        // A minimal puzzle: remove givens in random order while the exact solver still finds
        // exactly one solution.
        for (uint8_t cell : cells) {
            uint8_t keep = p.givens[cell];
            p.givens[cell] = 0;
            if (SudokuSolver::CountSolutions(p.givens, 2, nullptr) != 1)
                p.givens[cell] = keep;
        }
        SudokuGrader::Result g = SudokuGrader::Grade(p.givens);
        if (difficulty < 3 && (g.level == SudokuGrader::UNRATED || g.level > difficulty)) {
            // Too hard: give back removed cells, in the same random order, until the
            // difficulty's own techniques finish the puzzle. A cell whose return would make the
            // puzzle easier than wanted is skipped. The grader limited to a level follows the
            // same steps as a full grading, so its result is the puzzle's level.
            for (uint8_t cell : cells) {
                if (p.givens[cell] != 0)
                    continue;
                p.givens[cell] = p.solution[cell];
                if (difficulty > 0 && SudokuGrader::Grade(p.givens, difficulty - 1).solved) {
                    p.givens[cell] = 0;
                    continue;
                }
                g = SudokuGrader::Grade(p.givens, difficulty);
                if (g.solved)
                    break;
            }
        }
        int32_t givens = 0;
        for (uint8_t v : p.givens)
            givens += v != 0 ? 1 : 0;
        // A puzzle that needed many cells back to come down to its level is mostly filled in and
        // plays like an easier one; leave it.
        if (g.level != difficulty || (difficulty > 0 && givens > MAX_GIVENS)) {
            ++rejected;
            continue;
        }
        if (difficulty == 0) {
            // Easy puzzles get a few more givens than singles strictly need, so a first game
            // opens gently; more givens never make singles insufficient.
            for (uint8_t cell : cells) {
                if (givens >= EASY_GIVENS)
                    break;
                if (p.givens[cell] == 0) {
                    p.givens[cell] = p.solution[cell];
                    ++givens;
                }
            }
            g = SudokuGrader::Grade(p.givens);
        }
        // Belt and braces: the record must be unique by the exact solver and keep its grade.
        if (g.level == difficulty && SudokuSolver::CountSolutions(p.givens, 2, nullptr) == 1) {
            p.hardest = g.hardest;
            return p;
        }
        ++rejected;
    }
}

void SudokuGenerator::AppendRecord(std::vector<uint8_t>& out, const Puzzle& p) {
    for (int block = 0; block < 2; ++block) {
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                auto k = static_cast<size_t>(r * 9 + c);
                uint8_t v = block == 0 ? p.solution[k] : (p.givens[k] != 0 ? 1 : 0);
                out.push_back(static_cast<uint8_t>('0' + v));
            }
            out.push_back('\r');
            out.push_back('\n');
        }
        out.push_back('\r');
        out.push_back('\n');
    }
}

std::vector<uint8_t> SudokuGenerator::FileBytes(int32_t difficulty, int32_t count) {
    SudokuGenerator gen(difficulty);
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(count) * 202);
    for (int32_t i = 0; i < count; ++i)
        AppendRecord(out, gen.Next());
    return out;
}

bool SudokuGenerator::CheckFile(int32_t difficulty, std::span<const uint8_t> bytes,
                                std::string& error) {
    constexpr size_t RECORD = SudokuPuzzleStore::RECORD_BYTES;
    if (bytes.empty() || bytes.size() % RECORD != 0) {
        error = "size " + std::to_string(bytes.size()) + " is not a whole number of records";
        return false;
    }
    for (size_t r = 0; r < bytes.size() / RECORD; ++r) {
        const uint8_t* rec = bytes.data() + r * RECORD;
        auto fail = [&](const std::string& why) {
            error = "record " + std::to_string(r) + ": " + why;
            return false;
        };
        SudokuGrid solution{};
        SudokuDigits givens{};
        for (size_t block = 0; block < 2; ++block) {
            const uint8_t* b = rec + block * 101;
            for (size_t row = 0; row < 9; ++row) {
                const uint8_t* line = b + row * 11;
                if (line[9] != '\r' || line[10] != '\n')
                    return fail("line without CR LF");
                for (size_t col = 0; col < 9; ++col) {
                    uint8_t ch = line[col];
                    size_t k = row * 9 + col;
                    if (block == 0) {
                        if (ch < '1' || ch > '9')
                            return fail("solution character is not 1-9");
                        solution[k] = ch - '0';
                    } else {
                        if (ch != '0' && ch != '1')
                            return fail("mask character is not 0 or 1");
                        givens[k] = static_cast<uint8_t>(ch == '1' ? solution[k] : 0);
                    }
                }
            }
            if (b[99] != '\r' || b[100] != '\n')
                return fail("block not followed by an empty line");
        }
        if (!SudokuPuzzleStore::IsValidSolution(solution))
            return fail("invalid solution grid");
        SudokuDigits found{};
        if (SudokuSolver::CountSolutions(givens, 2, &found) != 1)
            return fail("givens do not have exactly one solution");
        for (size_t k = 0; k < 81; ++k) {
            if (found[k] != solution[k])
                return fail("givens solve to another grid");
        }
        SudokuGrader::Result g = SudokuGrader::Grade(givens);
        if (g.level != difficulty)
            return fail("graded " + std::to_string(g.level) + ", expected " +
                        std::to_string(difficulty));
    }
    return true;
}
