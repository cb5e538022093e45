/*
 * Builds PentominoGrid values for tests, with 1 marking a square and cells stored row by row,
 * PM_GRID_SIZE to a row.
 */
#pragma once

#include "puzzles/pentomino/PentominoFigure.h"

#include <initializer_list>
#include <string>

// Figures for the tests, drawn as rows of text ('#' a square) from the grid's top-left corner.
inline PentominoGrid DrawnGrid(std::initializer_list<std::string> rows) {
    PentominoGrid grid{};
    int32_t row = 0;
    for (const std::string& line : rows) {
        // Characters past PM_GRID_SIZE columns and rows past PM_GRID_SIZE are dropped, and any
        // character but '#' leaves its cell empty.
        for (size_t column = 0; column < line.size() && column < PM_GRID_SIZE; ++column)
            if (line[column] == '#' && row < PM_GRID_SIZE)
                grid[static_cast<size_t>(row * PM_GRID_SIZE) + column] = 1;
        ++row;
    }
    return grid;
}

inline PentominoGrid RectangleGrid(int32_t width, int32_t height) {
    PentominoGrid grid{};
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            grid[static_cast<size_t>(row * PM_GRID_SIZE + column)] = 1;
    return grid;
}
