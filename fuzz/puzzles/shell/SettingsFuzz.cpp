// Feeds arbitrary bytes to the puzzle program's "settings.dat" reader over a small figure table.
// Whatever it reads must encode again, and that encoding must read back whole and encode to the
// same bytes: a file the program writes is always one it reads as it was.

#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/shell/SettingsRecord.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<PentominoFigure> Figures() {
    std::vector<PentominoFigure> figures(3);
    for (size_t i = 0; i < figures.size(); ++i)
        figures[i].identity = static_cast<int32_t>(11 * (i + 1));
    return figures;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    SettingsRecord record;
    std::vector<PentominoFigure> figures = Figures();
    RewardProgress rewards;
    static_cast<void>(DecodeSettings({data, size}, record, figures, rewards));
    const std::vector<uint8_t> written = EncodeSettings(record, figures, rewards);

    SettingsRecord again;
    std::vector<PentominoFigure> figuresAgain = Figures();
    RewardProgress rewardsAgain;
    if (!DecodeSettings(written, again, figuresAgain, rewardsAgain).complete)
        std::abort();
    if (EncodeSettings(again, figuresAgain, rewardsAgain) != written)
        std::abort();
    return 0;
}
