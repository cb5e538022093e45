#include "bowling/sim/CalculateSystemStatus.h"
#include "fuzz/bowling/sim/GeneratedTables.h"

#include "engine/core/Bytes.h"

#include <cstdlib>

// Any five floats, a standing mask and a pin size: the simulation must end, stay in bounds and
// keep its invariants, whatever the numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    const float x0 = r.F32(), y0 = r.F32(), vx0 = r.F32(), vy = r.F32(), ax = r.F32();
    const uint16_t mask = r.U16();
    const uint8_t pinSize = r.U8();
    if (!r.Ok())
        return 0;
    bool standing[10];
    for (int i = 0; i < 10; ++i)
        standing[i] = (mask >> i) & 1;
    CCalculateSystemStatus sim(GeneratedTables());
    sim.SetPinRadius((pinSize & 1) != 0 ? 7 : 8);
    sim.PrepareThrow(x0, y0, vx0, vy, ax, standing);
    sim.Simulate();
    const int32_t down = sim.KnockedDownCount();
    if (down < 0 || down > 10)
        std::abort();
    for (int32_t b = 0; b < CCalculateSystemStatus::BodyCount; ++b) {
        // Each pin is struck at most once, so no body can collect more than a few dozen pieces.
        if (sim.Element(b).SegmentCount() < 1 || sim.Element(b).SegmentCount() > 32)
            std::abort();
        for (float t : {-1.0f, 0.0f, 0.5f, 2.0f, 10.0f})
            static_cast<void>(sim.PositionAt(b, t));
    }
    return 0;
}
