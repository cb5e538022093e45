#include "bowling/sim/Replay.h"
#include "fuzz/bowling/sim/GeneratedTables.h"

#include <cstdlib>

// Any bytes as a replay file: a file the reader takes must play back to its end (or be refused
// with a line) and be written again byte for byte as it was read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    std::string error;
    if (!DecodeReplay({data, size}, replay, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const std::vector<uint8_t> again = EncodeReplay(replay);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    ReplayRun run(GeneratedTables());
    if (!run.Run(replay, error) && error.empty())
        std::abort();
    for (const CGameScore& score : run.Scores()) {
        if (score.ShownTotal() < 0 || score.ShownTotal() > 300)
            std::abort();
    }
    return 0;
}
