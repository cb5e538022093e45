#include "bowling/sim/ThrowLimits.h"

#include <cmath>
#include <initializer_list>

namespace ThrowLimits {

bool IsPlayableThrow(const ThrowParams& p) {
    for (float v : {p.x0, p.y0, p.vx0, p.vy, p.ax})
        if (!std::isfinite(v))
            return false;
    // A throw with no speed along the lane would never reach its end, and the game would wait
    // for it for ever.
    return p.vy >= MinSpeedAlongLane && p.vy <= MaxSpeedAlongLane &&
           std::fabs(p.vx0) <= MaxSidewaysSpeed && std::fabs(p.ax) <= MaxHook &&
           std::fabs(p.x0) <= MaxStartX && p.y0 >= 0.0f && p.y0 <= MaxStartY;
}

} // namespace ThrowLimits
