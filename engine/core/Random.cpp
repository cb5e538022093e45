/*
 * Keeps the shared generator state: Seed sets it, Next advances it and State reads it back.
 */
#include "engine/core/Random.h"

namespace {
uint32_t state = 0;
}

namespace Random {

void Seed(uint32_t seed) {
    state = seed;
}

int32_t Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

uint32_t State() {
    return state;
}

} // namespace Random
