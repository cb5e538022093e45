#pragma once

#include "bowling/sim/Lane.h"

// The throws the game can play back. A stroke never produces more than these (the throw input
// clamps its speed to 100-900 and the hook to +-80, and a stroke more than 45 degrees off the
// lane axis becomes a fixed diagonal throw, so the speed along the lane is at least 100 / sqrt 2).
// The limits leave room around them and still keep a played-back throw short: the slowest one
// reaches the deck in about 12 seconds. Whatever arrives from outside (a peer's packet, a replay
// file) passes IsPlayableThrow before the simulation sees it.
namespace ThrowLimits {

inline constexpr float MinSpeedAlongLane = 50.0f;
inline constexpr float MaxSpeedAlongLane = 2000.0f;
inline constexpr float MaxSidewaysSpeed = 2000.0f;
inline constexpr float MaxHook = 200.0f;
// The ball starts somewhere near the lane (off it, it drops into a gutter) and well before the
// deck.
inline constexpr float MaxStartX = 1000.0f;
inline constexpr float MaxStartY = 600.0f;

// All five values finite, moving down the lane at a speed the game can play back.
[[nodiscard]] bool IsPlayableThrow(const ThrowParams& params);

} // namespace ThrowLimits
