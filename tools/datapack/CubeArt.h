#pragma once

#include "engine/graphics/FrameSet.h"
#include "engine/graphics/Surface16.h"
#include "puzzles/cube/CubeFrames.h"
#include "puzzles/cube/CubeModel.h"

#include <array>
#include <span>
#include <string>

// The cube puzzle's pictures, drawn with Cairo from the cube's geometry: the seven mask frame
// sets the play screen paints in the sticker colours, and the figure thumbnails.
namespace CubeArt {

// Renders every frame of a set: frame 9k + u is the mask of slot k's sticker turned u steps, cut
// to the pixels it covers (a sticker facing away is a 1 x 1 transparent mask). False with a
// message when a mask would reach above or left of the cube origin.
[[nodiscard]] bool RenderFrameSet(CubeFrameSet set, Graphics::FrameSet& frames, std::string& error);

// Size of one figure thumbnail.
inline constexpr int32_t THUMB_WIDTH = 104;
inline constexpr int32_t THUMB_HEIGHT = 108;

// Draws the cube at rest showing stickers into a thumbnail-sized opaque picture.
[[nodiscard]] bool RenderThumbnail(const CubeStickers& stickers, Graphics::Surface16& picture,
                                   std::string& error);
// A vertical strip of thumbnails, one per sticker array, thumbnail k at y = 108 k.
[[nodiscard]] bool RenderThumbnailStrip(std::span<const CubeStickers> figures,
                                        Graphics::Surface16& strip, std::string& error);

} // namespace CubeArt
