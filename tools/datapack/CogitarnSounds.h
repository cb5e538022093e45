#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The puzzle program's sound effects, synthesised as 16-bit mono WAV files at the mixer's rate.
namespace CogitarnSounds {

struct Sound {
    std::string name;     // the name the program plays it by
    std::string fileName; // in the "sound" folder
    std::vector<uint8_t> wav;
};

// "sndClick", "sndClickNum" and "sndWin": short and soft, faded in and out so they start and
// end without a click, each normalised to the same peak.
[[nodiscard]] std::vector<Sound> Synthesise(int32_t sampleRate);

} // namespace CogitarnSounds
