#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// WAV files: the one place that writes them (the pack tool's synthesised sounds, the tests'
// samples) and checks one the way the mixer will take it. The programs load them through the
// mixer (SdlSound).
namespace Platform {

// A canonical 44-byte-header WAV of 16-bit mono PCM at rate: each sample, clamped to [-1, 1], is
// scaled to 32767 and rounded.
[[nodiscard]] std::vector<uint8_t> EncodeWav(std::span<const double> samples, int32_t rate);

// What is wrong with a WAV the programs are to play: "" for RIFF/WAVE with a 16-bit PCM format
// chunk and, after it, a data chunk with samples, every chunk inside the file; otherwise the
// first problem in words.
[[nodiscard]] std::string WavProblem(std::span<const uint8_t> wav);

} // namespace Platform
