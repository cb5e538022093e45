// Feeds arbitrary bytes to the cube's three readers: as a figure table (each figure is then
// played), as the cube's settings items (a record that reads must write back byte for byte and
// is then restored and undone), and as a move string.

#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeModel.h"
#include "puzzles/cube/CubeSettings.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

void Drain(CubeModel& model) {
    while (model.Queue().Count() > 0)
        model.FinishQueuedMove();
}

void CheckStickers(const CubeStickers& stickers) {
    for (uint8_t sticker : stickers) {
        if (sticker > 5)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Array<CubeFigure> figures;
    if (ParseCubeFigures(data, size, figures)) {
        for (const CubeFigure& figure : figures) {
            CubeModel model;
            model.NewPuzzle(figure);
            CheckStickers(model.Target());
        }
    }

    ByteReader reader(data, size);
    CubeSettings settings;
    if (ReadCubeSettings(reader, settings)) {
        std::vector<uint8_t> written;
        ByteWriter writer(written);
        WriteCubeSettings(writer, settings);
        if (written.size() != reader.Position() ||
            std::memcmp(written.data(), data, written.size()) != 0)
            std::abort();
        CubeModel model;
        if (model.Restore(settings)) {
            model.Undo();
            Drain(model);
            CheckStickers(model.Current());
            CubeSettings stored;
            model.Store(stored);
        }
    }

    Array<uint32_t> codes;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (CubeModel::ParseMoves(String::FromUtf8(text).View(), codes)) {
        CubeStickers stickers = CubeModel::Solved();
        for (uint32_t code : codes) {
            if (!CubeMove::IsValid(code))
                std::abort();
            CubeModel::ApplyMove(stickers, code);
        }
        CheckStickers(stickers);
    }
    return 0;
}
