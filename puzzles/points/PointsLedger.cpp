/*
 * Pays and spends points through counters held by pointer, with additions that stop at the largest
 * uint32_t.
 */
#include "puzzles/points/PointsLedger.h"

#include <limits>

namespace {

uint32_t SaturatingAdd(uint32_t a, uint32_t b) {
    // Example: a = max - 3 and b = 5 leave room 3, so the sum is max.
    const uint32_t room = std::numeric_limits<uint32_t>::max() - a;
    return b > room ? std::numeric_limits<uint32_t>::max() : a + b;
}

} // namespace

uint32_t PointsLedger::Award(PrizeClaim& claim, uint32_t points) {
    if (claim.paid)
        return 0;
    // Marked before the counters change, so a second Award on the same claim pays 0.
    claim.paid = true;
    *available = SaturatingAdd(*available, points);
    *total = SaturatingAdd(*total, points);
    return points;
}

bool PointsLedger::Spend(uint32_t points) {
    if (points > *available)
        return false;
    *available -= points;
    return true;
}
