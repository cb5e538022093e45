#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileSystem;

// A target figure of the Pentomino game and its text file.
//
// The file holds four identity bytes (a little-endian 32-bit value, only compared for equality),
// two skipped bytes (the first line's end), then the figure drawn line by line: a space is an
// empty square, LF ends a line, CR is ignored and any other byte is a square. Only 19 columns and
// 19 lines are kept, and the drawing is centred in a 19 x 19 grid.

inline constexpr int32_t PM_GRID_SIZE = 19;
inline constexpr int32_t PM_GRID_CELLS = PM_GRID_SIZE * PM_GRID_SIZE;
// Twelve pieces of five squares cover exactly this many squares.
inline constexpr int32_t PM_FIGURE_SQUARES = 60;

// Row-major, 1 = a square to cover, 0 = empty.
using PentominoGrid = std::array<int32_t, PM_GRID_CELLS>;

// One record of the figure table.
struct PentominoFigure {
    PentominoGrid grid{};
    int32_t identity = 0;
    uint8_t solved = 0;

    // The cell (column, row); a cell outside the grid counts as empty.
    [[nodiscard]] bool Square(int32_t column, int32_t row) const {
        return column >= 0 && column < PM_GRID_SIZE && row >= 0 && row < PM_GRID_SIZE &&
               grid[static_cast<size_t>(row * PM_GRID_SIZE + column)] != 0;
    }
    [[nodiscard]] int32_t SquareCount() const;
};

// Where the figures live in the file tree.
inline constexpr const char16_t* PM_FIGURES_FOLDER = u"figures";

// Reads one figure file of size bytes. False only when the file is too short to hold the four
// identity bytes; anything after them is a drawing, however odd, and is read as the game reads
// it. figure is replaced only on success (its solved flag cleared).
[[nodiscard]] bool ParsePentominoFigure(const uint8_t* data, size_t size, PentominoFigure& figure);

// The file text of a figure: its identity, CR LF, then the rows that hold squares, trimmed to the
// columns that hold squares, '#' for a square, lines joined by CR LF and the last one without a
// line end, so the drawing centres the same way across and down. Reading the bytes back gives the
// grid centred (see CentredPentominoGrid).
[[nodiscard]] std::vector<uint8_t> PentominoFigureBytes(const PentominoFigure& figure);

// The smallest rectangle holding every square of a grid, in cells; Empty() when there is none.
struct PentominoBounds {
    int32_t left = PM_GRID_SIZE, top = PM_GRID_SIZE, right = -1, bottom = -1;
    [[nodiscard]] bool Empty() const { return right < 0; }
};
[[nodiscard]] PentominoBounds PentominoGridBounds(const PentominoGrid& grid);

// The grid with its squares moved to where reading a figure file puts them.
[[nodiscard]] PentominoGrid CentredPentominoGrid(const PentominoGrid& grid);

// Reads every file of the folder "figures" below the root of the file tree, in the folder's order,
// one record each. Files that cannot be read or are too short for an identity are left out and
// named in skipped (one line each), so a damaged file never shifts the others silently. A missing
// folder gives an empty table.
void LoadPentominoFigures(FileSystem& files, std::vector<PentominoFigure>& figures,
                          std::vector<std::string>* skipped = nullptr);

// The grid as text rows over its bounding box: square squares as fill, empty ones as '.'.
[[nodiscard]] std::string PentominoGridText(const PentominoGrid& grid, char fill = '#');
