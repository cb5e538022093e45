#pragma once

#include <cstdint>
#include <vector>

// The cube as the play screen shows it: where every sticker sits in space, how the layer turns
// move it and how space maps onto the picture. The frame-set generator draws its masks from this
// model, and the drag test of the play screen is checked against it, so picture, hit test and
// turns agree.
//
// Space: the cube spans -1..1 on each axis, x towards the right face (R), y towards the up face
// (U), z towards the front face (F). The picture shows U on top, F as the left face and R as the
// right face; picture coordinates are pixels relative to the cube origin (the cube window's
// position minus 10 in each direction), y downwards.

// A point in space in thirds of the cube's half size (exact for sticker centres: -3..3).
struct CubeVec3i {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const CubeVec3i&, const CubeVec3i&) = default;
};

struct CubeVec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct CubePoint {
    double x = 0;
    double y = 0;
};

namespace CubeGeometry {

// Degrees a layer turns per animation step: the frames of a quarter turn show it turned by 10 to
// 80 degrees, the next rest picture completes the 90.
inline constexpr double STEP_DEGREES = 10.0;

// Picture x of the vertical line through the cube's near edge: the picture is mirror-symmetric
// about it (R <-> F, B <-> L), which lets the R-L turns reuse the F-B turn masks mirrored.
inline constexpr int32_t MIRROR_LINE_X2 = 300; // twice the line's x (150)

// Face normal of a face index (0-5) as a unit vector.
[[nodiscard]] CubeVec3i FaceNormal(int face);
// Centre of a sticker (face * 9 + cell) in thirds.
[[nodiscard]] CubeVec3i StickerCentre(int sticker);
// The sticker whose centre is c, or -1.
[[nodiscard]] int StickerAt(CubeVec3i c);
// The layer (0 the R/F/U side, 1 the middle, 2 the L/B/D side) holding the sticker along an axis
// (1 R-L, 2 F-B, 3 U-D).
[[nodiscard]] int StickerLayer(int sticker, int axis);
// Where a quarter turn in direction 1 about axis carries the sticker at this position.
[[nodiscard]] int TurnedSticker(int sticker, int axis);
// The position that direction 1 carries onto this one (the inverse of TurnedSticker).
[[nodiscard]] int StickerTurnedOnto(int sticker, int axis);
// The sticker at the mirror image of this one in the picture (reflection through x = z).
[[nodiscard]] int MirroredSticker(int sticker);

// Rotates p by degrees about axis, in the sense in which direction 1 turns.
[[nodiscard]] CubeVec3 Rotate(CubeVec3 p, int axis, double degrees);
// Picture position of a point in space.
[[nodiscard]] CubePoint Project(CubeVec3 p);
// The outline of a sticker (a rounded square slightly smaller than its cell, corners first to
// last around the edge), turned by degrees about axis (axis 0: not turned), in picture
// coordinates. Empty when the turned sticker faces away from the viewer.
void StickerOutline(int sticker, int axis, double degrees, std::vector<CubePoint>& outline);

} // namespace CubeGeometry
