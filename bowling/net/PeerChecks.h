#pragma once

#include <array>
#include <cstdint>

// What a peer may ask of this side's game. Every value that arrives over the link passes one of
// these before the game sees it: a packet that fails is dropped whole, as if it had never come,
// because a value out of range would index past the lane and player tables or start a throw
// that never ends.
namespace PeerChecks {

// A two-device game always has two players.
inline constexpr int32_t PlayerCount = 2;
inline constexpr int32_t LaneCount = 4;

[[nodiscard]] constexpr bool IsPinSize(int32_t value) {
    return value == 7 || value == 8;
}
[[nodiscard]] constexpr bool IsLane(int32_t value) {
    return value >= 0 && value < LaneCount;
}
[[nodiscard]] constexpr bool IsPlayerCount(int32_t value) {
    return value == PlayerCount;
}
[[nodiscard]] constexpr bool IsPlayerIndex(int32_t value, int32_t count) {
    return value >= 0 && value < count;
}
// x0, y0, vx0, vy, ax: a throw the game can play back (ThrowLimits).
[[nodiscard]] bool IsThrow(const std::array<float, 5>& values);

} // namespace PeerChecks
