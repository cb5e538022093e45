/*
 * Reads and writes pentomino target figures. A file holds a four-byte little-endian identity and
 * two skipped bytes, then a text drawing whose non-space characters are figure squares.
 * ParsePentominoFigure centres that drawing in the square grid, and PentominoFigureBytes writes
 * the same form back, trimmed to the figure's bounds. LoadPentominoFigures parses every file of
 * the figures folder. The writer, the re-centring and the text dump all work from the bounding box
 * found by PentominoGridBounds.
 */
#include "puzzles/pentomino/PentominoFigure.h"

#include "engine/io/FileSystem.h"

#include <algorithm>

namespace {

// A figure file is a few hundred bytes; a file far larger is no figure and is not read into memory.
constexpr int32_t MAX_FIGURE_FILE_SIZE = 64 * 1024;

} // namespace

PentominoBounds PentominoGridBounds(const PentominoGrid& grid) {
    PentominoBounds b;
    for (int32_t row = 0; row < PM_GRID_SIZE; ++row)
        for (int32_t column = 0; column < PM_GRID_SIZE; ++column)
            if (grid[static_cast<size_t>(row * PM_GRID_SIZE + column)] != 0) {
                // Each filled square widens the box. An empty grid leaves the box as
                // PentominoBounds starts it, which CentredPentominoGrid tests with Empty.
                b.left = std::min(b.left, column);
                b.right = std::max(b.right, column);
                b.top = std::min(b.top, row);
                b.bottom = std::max(b.bottom, row);
            }
    return b;
}

int32_t PentominoFigure::SquareCount() const {
    return static_cast<int32_t>(
        std::count_if(grid.begin(), grid.end(), [](int32_t v) { return v != 0; }));
}

bool ParsePentominoFigure(const uint8_t* data, size_t size, PentominoFigure& figure) {
    // Only the identity needs bytes. The drawing may be empty, so a file of 4 or 5 bytes parses to
    // an empty grid.
    if (data == nullptr || size < 4)
        return false;
    PentominoFigure staged;
    staged.identity = static_cast<int32_t>(
        static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
        static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
    // The drawing as read, before centring: only the kept lines and columns are stored.
    std::array<std::array<bool, PM_GRID_SIZE>, PM_GRID_SIZE> drawn{};
    int64_t lineEnds = 0;
    int32_t widest = 0;
    int64_t line = 0;
    // Line and column are 64-bit, so a very long file cannot overflow the counters.
    int64_t column = 0;
    // Bytes 4 and 5 are skipped whatever they hold. The min keeps the start inside the buffer when
    // size is 4 or 5.
    for (size_t i = std::min<size_t>(size, 6); i < size; ++i) {
        const uint8_t byte = data[i];
        if (byte == '\n') {
            ++lineEnds;
            ++line;
            column = 0;
            continue;
        }
        if (byte == '\r')
            continue;
        // Characters past the grid's width or height are counted but not stored. widest grows only
        // from stored cells, so it never exceeds PM_GRID_SIZE and left stays at zero or above.
        if (line < PM_GRID_SIZE && column < PM_GRID_SIZE) {
            drawn[static_cast<size_t>(line)][static_cast<size_t>(column)] = byte != ' ';
            widest = std::max(widest, static_cast<int32_t>(column + 1));
        }
        ++column;
    }
    // The last line counts even without a line end, so n = lineEnds and the lines are 0..n. A
    // drawing of more than 19 lines is moved up as the formula says; cells that land outside the
    // grid are dropped.
    const int64_t top = (18 - lineEnds) / 2;
    // Example: a drawing 5 characters wide gives left = (PM_GRID_SIZE - 5) / 2; the division
    // rounds down, so an odd spare column goes to the right.
    const int32_t left = (PM_GRID_SIZE - widest) / 2;
    // Example for top: five lines that end in a line end give lineEnds 5 and top = (18 - 5) / 2 =
    // 6, so a trailing line end counts as one more empty line. At 19 line ends top is still 0,
    // since the division truncates. From 20 line ends top is negative and the first lines drop
    // off.
    for (int32_t l = 0; l < PM_GRID_SIZE; ++l) {
        const int64_t row = top + l;
        if (row < 0 || row >= PM_GRID_SIZE)
            continue;
        for (int32_t c = 0; c < widest; ++c)
            if (drawn[static_cast<size_t>(l)][static_cast<size_t>(c)])
                staged.grid[static_cast<size_t>(row * PM_GRID_SIZE + left + c)] = 1;
    }
    // figure is written only here, so a parse that fails leaves the caller's figure untouched.
    figure = staged;
    return true;
}

std::vector<uint8_t> PentominoFigureBytes(const PentominoFigure& figure) {
    const auto id = static_cast<uint32_t>(figure.identity);
    // The identity goes out little-endian, followed by \r\n, which fills the two bytes the parser
    // skips.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(id),
                                  static_cast<uint8_t>(id >> 8),
                                  static_cast<uint8_t>(id >> 16),
                                  static_cast<uint8_t>(id >> 24),
                                  '\r',
                                  '\n'};
    const PentominoBounds b = PentominoGridBounds(figure.grid);
    for (int32_t row = b.top; row <= b.bottom; ++row) {
        // Line ends go only between rows, so no line end follows the last row.
        if (row > b.top) {
            bytes.push_back('\r');
            bytes.push_back('\n');
        }
        // last starts before the box, so a row with no squares writes nothing. Spaces after a
        // row's last square are never written.
        int32_t last = b.left - 1;
        for (int32_t column = b.left; column <= b.right; ++column)
            if (figure.Square(column, row))
                last = column;
        for (int32_t column = b.left; column <= last; ++column)
            bytes.push_back(figure.Square(column, row) ? '#' : ' ');
    }
    return bytes;
}

PentominoGrid CentredPentominoGrid(const PentominoGrid& grid) {
    const PentominoBounds b = PentominoGridBounds(grid);
    PentominoGrid centred{};
    // An empty grid returns all zeros and never indexes from unset bounds.
    if (b.Empty())
        return centred;
    const int32_t width = b.right - b.left + 1;
    const int32_t height = b.bottom - b.top + 1;
    // Example: a box 3 wide starts at column (PM_GRID_SIZE - 3) / 2, the same rounding the parser
    // uses. The copied values become 1.
    const int32_t left = (PM_GRID_SIZE - width) / 2;
    const int32_t top = (PM_GRID_SIZE - height) / 2;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            centred[static_cast<size_t>((top + row) * PM_GRID_SIZE + left + column)] =
                grid[static_cast<size_t>((b.top + row) * PM_GRID_SIZE + b.left + column)] != 0 ? 1
                                                                                               : 0;
    return centred;
}

void LoadPentominoFigures(FileSystem& files, std::vector<PentominoFigure>& figures,
                          std::vector<std::string>* skipped) {
    // The list is emptied first, so with no root or no figures folder the caller gets no figures.
    figures.clear();
    Folder* folder =
        files.Root() ? files.FindFolder(files.Root(), String(PM_FIGURES_FOLDER)) : nullptr;
    if (folder == nullptr)
        return;
    for (int32_t i = 0; i < folder->FileCount(); ++i) {
        const FileEntry* entry = folder->FileAt(i);
        std::vector<uint8_t> bytes;
        PentominoFigure figure;
        // The read is capped at MAX_FIGURE_FILE_SIZE. A failed read or parse skips only that file,
        // and the reason is added to skipped when one is given.
        if (!files.ReadAll(folder, entry->name, MAX_FIGURE_FILE_SIZE, bytes)) {
            if (skipped)
                skipped->push_back(entry->name.ToUtf8() + ": cannot be read or is too large");
            continue;
        }
        // Parsing fails only when there are fewer than four bytes, which is the reason given.
        if (!ParsePentominoFigure(bytes.data(), bytes.size(), figure)) {
            if (skipped)
                skipped->push_back(entry->name.ToUtf8() + ": too short for an identity");
            continue;
        }
        // Figures keep the order in which the folder lists its files.
        figures.push_back(figure);
    }
}

std::string PentominoGridText(const PentominoGrid& grid, char fill) {
    const PentominoBounds b = PentominoGridBounds(grid);
    std::string text;
    for (int32_t row = b.top; row <= b.bottom; ++row) {
        for (int32_t column = b.left; column <= b.right; ++column)
            text += grid[static_cast<size_t>(row * PM_GRID_SIZE + column)] != 0 ? fill : '.';
        text += '\n';
    }
    return text;
}
