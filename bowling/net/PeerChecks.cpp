#include "bowling/net/PeerChecks.h"

#include <cmath>

namespace PeerChecks {

bool IsThrow(const std::array<float, 5>& values) {
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    const auto [x0, y0, vx0, vy, ax] = values;
    // A throw with no speed along the lane would never reach its end, and the game would wait
    // for it for ever.
    return vy >= MinSpeedAlongLane && vy <= MaxSpeedAlongLane &&
           std::fabs(vx0) <= MaxSidewaysSpeed && std::fabs(ax) <= MaxHook &&
           std::fabs(x0) <= MaxStartX && y0 >= 0.0f && y0 <= MaxStartY;
}

} // namespace PeerChecks
