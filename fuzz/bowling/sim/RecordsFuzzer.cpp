#include "bowling/sim/Settings.h"
#include "bowling/sim/TrigTables.h"

#include <cstdlib>

// The settings record and the trig tables from arbitrary bytes: refused or decoded, never read
// out of bounds; a decoded settings record writes back to the same size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Settings settings;
    if (settings.FromBytes(bytes)) {
        if (settings.ToBytes().size() != Settings::RecordSize)
            std::abort();
        if (settings.Entry(0, 0).Name().size() > HighScoreEntry::MaxNameLength)
            std::abort();
        static_cast<void>(settings.InsertHighScore(150, settings.pinSize, u"fuzz"));
    }
    TrigTables trig;
    if (trig.Load(bytes) != (size == TrigTables::FileSize))
        std::abort();
    for (float p : {-1.0f, -0.3f, 0.0f, 0.7f, 1.0f})
        static_cast<void>(trig.Acos(p));
    static_cast<void>(trig.Atan2(3.0f, -4.0f));
    return 0;
}
