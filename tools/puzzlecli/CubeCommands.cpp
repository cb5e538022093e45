#include "engine/core/Random.h"
#include "engine/core/String.h"
#include "puzzles/cube/CubeModel.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <string>

namespace {

using Tool::Args;

// One line of 54 digits, the sticker array in index order.
void PrintStickers(const CubeStickers& stickers) {
    std::string line;
    for (uint8_t sticker : stickers)
        line.push_back(static_cast<char>('0' + sticker));
    std::printf("%s\n", line.c_str());
}

// cube --moves TEXT: the solved cube after the moves of TEXT.
// cube --scramble --seed S: a solved cube scrambled from seed S.
int RunCube(Args args) {
    CubeStickers stickers = CubeModel::Solved();
    std::string text;
    if (Tool::Option(args, "--moves", text)) {
        Array<uint32_t> codes;
        if (!CubeModel::ParseMoves(String::FromUtf8(text).View(), codes)) {
            std::printf("error\n");
            return 2;
        }
        for (uint32_t code : codes)
            CubeModel::ApplyMove(stickers, code);
        PrintStickers(stickers);
        return 0;
    }
    if (Tool::HasFlag(args, "--scramble")) {
        std::string seedText;
        long long seed = 0;
        if (!Tool::Option(args, "--seed", seedText) || !Tool::ParseInt(seedText, seed) ||
            seed < 0 || seed > 0xFFFFFFFFLL) {
            Tool::Fail("cube --scramble needs --seed S with S in 0..4294967295");
            return 2;
        }
        Random::Seed(static_cast<uint32_t>(seed));
        CubeModel::ScrambleStickers(stickers);
        PrintStickers(stickers);
        return 0;
    }
    Tool::Fail("cube needs --moves TEXT or --scramble --seed S");
    return 2;
}

const Tool::Command cube{"cube", "--moves TEXT | --scramble --seed S",
                         "print the 54 stickers (digits 0-5) after a move string or a scramble",
                         RunCube};

} // namespace
