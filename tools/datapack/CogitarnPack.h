#pragma once

#include "tools/common/CommandLine.h"
#include "tools/datapack/PackCommands.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The puzzle program's data pack: what `datapack build cogitarn` makes and `datapack check
// cogitarn` verifies.
namespace CogitarnPack {

using DataPack::Inputs;

enum class FontFace {
    Sans,
    Bold,
    Mono
};

// One font of "resources.xml". Fonts are rendered white and coloured by their mask, so several
// names can share one strip.
struct FontSpec {
    const char* name;
    const char* fileName; // base name below "Images"
    FontFace face;
    int32_t pixels;
    bool underline;
    int32_t colour; // the "color" mask, -1 for none
    bool digitsOnly;
};

// The Sudoku digits: sized so a digit sits inside a board cell with room around it.
inline constexpr int32_t DIGIT_PIXELS = 34;
// Every text font covers Latin-1 and the typographic marks the texts use: dashes, curly quotes,
// bullet, ellipsis, arrows.
inline constexpr const char* TEXT_CHARACTERS =
    "32-126,160-255,0x2013-0x2014,0x2018-0x2019,0x201C-0x201D,0x2022,0x2026,0x2190-0x2193";
inline constexpr int32_t SAMPLE_RATE = 22050;
// Puzzles generated for each Sudoku difficulty.
inline constexpr int32_t SUDOKU_COUNT = 250;

// The folders the pack owns below its output folder (cleared and rewritten by a build).
inline constexpr std::array<const char*, 7> PACK_FOLDERS{
    "Images", "XML", "sound", "comics", "puzzles", "figures", "animations"};
inline constexpr std::array<const char*, 4> SUDOKU_FILES{
    "puzzles/easy/easy.txt", "puzzles/medium/medium.txt", "puzzles/hard/hard.txt",
    "puzzles/expert/expert.txt"};

[[nodiscard]] const std::vector<FontSpec>& Fonts();

// Builds the whole pack into outDir; false with a message in error.
[[nodiscard]] bool Build(const Inputs& in, const std::string& outDir, std::string& error);

// datapack check cogitarn DIR.
int RunCheck(Tool::Args args);

} // namespace CogitarnPack
