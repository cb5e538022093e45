#include "engine/io/FileSystem.h"
#include "puzzles/cube/CubeFigure.h"

#include <vector>

namespace {

// The figure table is a few kilobytes; anything far larger is not one and is not read into memory.
constexpr int32_t MaxFiguresFileSize = 4 * 1024 * 1024;

} // namespace

bool LoadCubeFigures(FileSystem& files, Array<CubeFigure>& figures) {
    figures.Clear();
    if (files.Root() == nullptr)
        return false;
    std::vector<uint8_t> bytes;
    if (!files.ReadAll(files.Root(), String(CUBE_FIGURES_PATH), MaxFiguresFileSize, bytes))
        return false;
    return ParseCubeFigures(bytes.data(), bytes.size(), figures);
}
