#pragma once

#include "puzzles/sudoku/SudokuPuzzleStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SudokuTestData {

// A valid solution grid, row by row.
inline const char* const SOLUTION[9] = {
    "534678912", "672195348", "198342567", "859761423", "426853791",
    "713924856", "961537284", "287419635", "345286179",
};

inline SudokuGrid SolutionGrid() {
    SudokuGrid g{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            g[static_cast<size_t>(r * 9 + c)] = SOLUTION[r][c] - '0';
    return g;
}

// One 202-byte record: the solution lines, an empty line, the mask lines, an empty line.
inline std::string Record(const SudokuGrid& solution, const SudokuGrid& mask) {
    std::string out;
    for (const SudokuGrid* g : {&solution, &mask}) {
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c)
                out += static_cast<char>('0' + (*g)[static_cast<size_t>(r * 9 + c)]);
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A mask with every cell given except the listed ones.
inline SudokuGrid MaskWithout(std::initializer_list<int> open) {
    SudokuGrid m{};
    m.fill(1);
    for (int k : open)
        m[static_cast<size_t>(k)] = 0;
    return m;
}

} // namespace SudokuTestData
