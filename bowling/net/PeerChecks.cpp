/*
 * Unpacks the five floats in wire order and lets ThrowLimits judge whether that throw can be
 * played.
 */
#include "bowling/net/PeerChecks.h"

#include "bowling/sim/ThrowLimits.h"

namespace PeerChecks {

bool IsThrow(const std::array<float, 5>& values) {
    const auto [x0, y0, vx0, vy, ax] = values;
    return ThrowLimits::IsPlayableThrow(ThrowParams{x0, y0, vx0, vy, ax});
}

} // namespace PeerChecks
