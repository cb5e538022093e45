#pragma once

#include "puzzles/cube/CubeGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Which pre-rendered mask draws which sticker: the one table the frame-set generator renders from
// and the play screen draws with, so that the artwork and the drawing cannot drift apart.
//
// Seven frame sets of nine slots; slot k holds frames 9k to 9k + 8. Frame 9k shows the slot's
// sticker at rest, frame 9k + u the same sticker carried u steps (10 degrees each) along a quarter
// turn in direction 1 about the set's axis. A frame drawn mirrored is the picture reflected about
// the cube's near vertical edge; the R-L turns are drawn as the mirror image of the F-B turns.

enum class CubeFrameSet : uint8_t {
    FaceUp,     // U cell k; U cap turning about the U-D axis
    FaceUpHide, // F cell k; leaving F towards the hidden L face (U-D axis)
    FaceUpMove, // R cell k; moving from R onto F (U-D axis)
    XMove,      // U cell k; moving from U down onto R (F-B axis)
    XHide,      // R cell k; leaving R towards the hidden D face (F-B axis)
    XAppear,    // an L sticker of row 2 - k / 3, layer k % 3; coming from L onto U (F-B axis)
    XCap,       // F cell k; the F cap turning (F-B axis)
};

inline constexpr int CUBE_FRAME_SETS = 7;
inline constexpr int CUBE_FRAME_SLOTS = 9;
inline constexpr int CUBE_FRAMES_PER_SLOT = 9;
inline constexpr int CUBE_FRAMES_PER_SET = CUBE_FRAME_SLOTS * CUBE_FRAMES_PER_SLOT;
// Steps of a quarter turn's animation (frames 9k + 1 ... 9k + 8).
inline constexpr int CUBE_TURN_STEPS = 8;

// Base name of a set ("faceUp" ...); the file is the name plus ".maf" in folder "animations".
[[nodiscard]] const char* CubeFrameSetName(CubeFrameSet set);

// What a slot shows: the sticker position at rest and the axis its frames turn about.
struct CubeFrameSlot {
    uint8_t sticker;
    uint8_t axis;
};
[[nodiscard]] CubeFrameSlot CubeFrameSlotOf(CubeFrameSet set, int slot);

// One mask to paint: frame `frame` of `set`, in the colour of `sticker` of the current array,
// mirrored when asked (see CubeMirroredFrameX).
struct CubeFrameDraw {
    CubeFrameSet set;
    uint8_t frame;
    bool mirrored;
    uint8_t sticker;
    friend bool operator==(const CubeFrameDraw&, const CubeFrameDraw&) = default;
};

// Picture x (relative to the cube origin) of a frame of width w and offset x drawn mirrored.
[[nodiscard]] constexpr int32_t CubeMirroredFrameX(int32_t width, int32_t x) {
    return CubeGeometry::MIRROR_LINE_X2 - width - x;
}

// Room for the longest drawing (a whole-cube turn about the F-B or R-L axis draws 36 masks).
inline constexpr size_t CUBE_MAX_DRAWS = 64;
using CubeDrawList = std::array<CubeFrameDraw, CUBE_MAX_DRAWS>;

// The masks that draw the cube, back to front: at rest when move is 0, otherwise at animation
// step (1-8) of the move (axis, layer mask and direction of a move code; other bits ignored).
// Returns how many entries of list were filled. A move with an axis or direction outside the
// defined ones, or a step outside 1-8, draws the cube at rest.
size_t CubeFramesToDraw(uint32_t move, int step, CubeDrawList& list);
