// datapack cube-frames, cube and cube-check: the cube puzzle's frame sets, figures and thumbnails.
#include "tools/common/CommandLine.h"
#include "tools/datapack/CubeContent.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Creates OUT_DIR before any rendering, so a bad path is reported as a folder error.
int RunCubeFrames(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: cube-frames OUT_DIR");
    std::error_code ec;
    std::filesystem::create_directories(pos[0], ec);
    if (ec)
        return Tool::Fail("cannot create " + pos[0] + ": " + ec.message());
    std::string error;
    if (!WriteCubeFrameSets(pos[0], error))
        return Tool::Fail(error);
    return 0;
}

int RunCube(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: cube OUT_DIR");
    std::string error;
    // WriteCubeContent creates the animations, XML and Images folders itself.
    if (!WriteCubeContent(pos[0], error))
        return Tool::Fail(error);
    return 0;
}

// On failure, every collected problem is printed through Tool::Fail; the exit code is 1 regardless
// of how many problems there are.
int RunCubeCheck(Tool::Args args) {
    const std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Tool::Fail("usage: cube-check PACK_DIR");
    std::vector<std::string> problems;
    if (CheckCubeContent(pos[0], problems)) {
        // The "7" is part of the message text; it is not taken from CUBE_FRAME_SETS.
        std::printf("cube content: 7 frame sets, figures and thumbnails agree\n");
        return 0;
    }
    for (const std::string& problem : problems)
        Tool::Fail(problem);
    return 1;
}

// Each Tool::Command pairs a command name and its usage text with the function that runs it.
const Tool::Command cubeFrames{"cube-frames", "OUT_DIR",
                               "draw the cube's seven turn-animation frame sets into OUT_DIR",
                               RunCubeFrames};
const Tool::Command cube{"cube", "OUT_DIR",
                         "write the cube's frame sets (animations/), figures.xml (XML/) and "
                         "their thumbnails (Images/figures.mgf) below OUT_DIR",
                         RunCube};
const Tool::Command cubeCheck{"cube-check", "PACK_DIR",
                              "check the cube's frame sets, figures and thumbnails in a pack",
                              RunCubeCheck};

} // namespace
