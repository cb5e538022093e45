// Feeds arbitrary bytes to the Pentomino figure file reader. A figure that reads must write out
// as a file that reads back to the same squares, centred as the game centres them.

#include "puzzles/pentomino/PentominoFigure.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    PentominoFigure figure;
    if (!ParsePentominoFigure(data, size, figure)) {
        if (size >= 4)
            std::abort();
        return 0;
    }
    const std::vector<uint8_t> bytes = PentominoFigureBytes(figure);
    PentominoFigure again;
    if (!ParsePentominoFigure(bytes.data(), bytes.size(), again) ||
        again.identity != figure.identity || again.grid != CentredPentominoGrid(figure.grid) ||
        again.SquareCount() != figure.SquareCount())
        std::abort();
    static_cast<void>(PentominoGridText(figure.grid));
    return 0;
}
