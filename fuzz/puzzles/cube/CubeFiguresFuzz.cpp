// Feeds arbitrary bytes to the cube's figure table reader ("XML/figures.xml") alone, so that the
// fuzzer's corpus and dictionary stay XML and reach deep into it; every figure read is then set
// up as a puzzle and its target checked, as the chooser does.

#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeModel.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    Array<CubeFigure> figures;
    if (!ParseCubeFigures(data, size, figures))
        return 0;
    for (const CubeFigure& figure : figures) {
        CubeModel model;
        model.NewPuzzle(figure);
        for (uint8_t sticker : model.Target()) {
            if (sticker > 5)
                std::abort();
        }
    }
    return 0;
}
