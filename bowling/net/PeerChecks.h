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

// The throw input never produces more than these (its speed is clamped to 100-900 and the hook
// to +-80, and a stroke more than 45 degrees off the lane axis becomes a fixed diagonal throw,
// so the speed along the lane is at least 100 / sqrt 2). The limits leave room around them and
// still keep a replayed throw short: the slowest one reaches the deck in about 12 seconds.
inline constexpr float MinSpeedAlongLane = 50.0f;
inline constexpr float MaxSpeedAlongLane = 2000.0f;
inline constexpr float MaxSidewaysSpeed = 2000.0f;
inline constexpr float MaxHook = 200.0f;
// The ball starts somewhere near the lane (off it, it drops into a gutter) and well before the
// deck.
inline constexpr float MaxStartX = 1000.0f;
inline constexpr float MaxStartY = 600.0f;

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
// x0, y0, vx0, vy, ax: all finite, moving down the lane at a speed the game can play back.
[[nodiscard]] bool IsThrow(const std::array<float, 5>& values);

} // namespace PeerChecks
