#pragma once

#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Rect.h"
#include "puzzles/cube/CubeFrames.h"
#include "puzzles/cube/CubeModel.h"

#include <array>
#include <cstdint>
#include <memory>

class FileSystem;

namespace Graphics {
class Surface16;
}

// The seven frame sets the cube is drawn from, indexed by CubeFrameSet.
using CubeFrameSets = std::array<std::unique_ptr<Graphics::FrameSet>, CUBE_FRAME_SETS>;

// Reads the frame sets from the "animations" folder of the file tree. A set that is missing or
// does not decode stays null and its masks are left out of the picture; the count of the sets
// that loaded is returned.
int LoadCubeFrameSets(FileSystem& files, CubeFrameSets& sets);

// The rectangle every frame of every set covers with the cube at origin (ox, oy), mirrored or
// not: where a picture of the cube may change pixels.
[[nodiscard]] Graphics::Rect CubePictureBounds(const CubeFrameSets& sets, int32_t ox, int32_t oy);

// Paints the cube at origin (ox, oy): each mask of the draw list in the colour of its sticker in
// stickers. move 0 draws the cube at rest, otherwise step (1-8) of that turn.
void DrawCubePicture(Graphics::Surface16& target, const CubeFrameSets& sets,
                     const CubeStickers& stickers, uint32_t move, int step, int32_t ox, int32_t oy);
