#pragma once

#include <cstdint>

// The one process-wide random generator of the puzzle program: a 32-bit linear congruential
// state (x * 1103515245 + 12345), results 0..32767. Every puzzle draws from it in a fixed order,
// so a seed reproduces a whole game.
namespace Random {

void Seed(uint32_t seed);
[[nodiscard]] int32_t Next();
[[nodiscard]] uint32_t State();

} // namespace Random
