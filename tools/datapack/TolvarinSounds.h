#pragma once

#include <cstdint>
#include <vector>

// The bowling program's sounds: 16-bit mono PCM at 22050 Hz, synthesised from filtered noise and
// resonant clicks, each a whole WAV file.
namespace TolvarinSounds {

// The ball on the lane: a low rumble of filtered noise that swells as it rolls, with the faint
// beat of the ball turning over.
[[nodiscard]] std::vector<uint8_t> BallRollSound();
// Pins falling: each hit is a wooden knock (two ringing modes excited by a short noise burst);
// more pins give more, denser hits and a rattle of noise underneath.
[[nodiscard]] std::vector<uint8_t> PinSound(int hits, double spread, double seconds, double rattle,
                                            uint32_t seed);

} // namespace TolvarinSounds
