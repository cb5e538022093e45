// Feeds arbitrary bytes to the logic grid's saved-game reader. A record that reads must write
// back byte for byte; a puzzle built from it must be playable: its status and solvability can
// be asked, it can be restarted and saved again without leaving its size.

#include "engine/core/Bytes.h"
#include "engine/core/Clock.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "puzzles/logicgrid/LogicGridSave.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    LogicGridSave save;
    if (!LogicGridSave::Read(in, save))
        return 0;

    std::vector<uint8_t> written;
    ByteWriter out(written);
    save.Write(out);
    if (written.size() != in.Position() || !std::equal(written.begin(), written.end(), data))
        std::abort();

    ManualClock clock;
    auto puzzle = LogicGridPuzzle::FromSave(save, clock);
    if (!puzzle)
        return 0;
    (void)puzzle->Check();
    (void)puzzle->IsSolvable();
    puzzle->Restart();
    puzzle->ApplyOpenings();
    LogicGridSave again;
    puzzle->Save(again);
    if (again.size != puzzle->Size())
        std::abort();
    return 0;
}
