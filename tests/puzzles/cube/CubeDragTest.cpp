#include "puzzles/cube/CubeDrag.h"

#include "puzzles/cube/CubeGeometry.h"
#include "puzzles/cube/CubeModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

TEST(CubeDragTest, ReciprocalRootAndHitTestCorners) {
    EXPECT_NEAR(1.0f / CubeReciprocalRoot(25.0f), 5.018f, 0.001f);
    EXPECT_FLOAT_EQ(CubeReciprocalRoot(1.0f), 1.0f);

    int32_t s1 = 0, s2 = 0;
    EXPECT_EQ(CubeHitFace(140.0f, 50.0f, s1, s2), CUBE_PICTURE_TOP);
    EXPECT_EQ(s1, 2);
    EXPECT_EQ(s2, 2);
    s1 = 3;
    s2 = 1;
    EXPECT_EQ(CubeHitFace(20.0f, 10.0f, s1, s2), CUBE_PICTURE_NONE);
    EXPECT_EQ(s1, 3);
    EXPECT_EQ(s2, 1);
    // Outside the outline on each side of the centre line.
    EXPECT_EQ(CubeHitFace(2.0f, 120.0f, s1, s2), CUBE_PICTURE_NONE);
    EXPECT_EQ(CubeHitFace(276.0f, 120.0f, s1, s2), CUBE_PICTURE_NONE);
    EXPECT_EQ(CubeHitFace(140.0f, 285.0f, s1, s2), CUBE_PICTURE_NONE);
}

TEST(CubeDragTest, ShortOrSlantedDragsTurnNothing) {
    // A press in the middle of the right face; a drag straight down turns the F-B middle layer.
    CubeDrag drag;
    drag.Press(206.0f, 180.0f);
    ASSERT_EQ(drag.Face(), CUBE_PICTURE_RIGHT);
    EXPECT_EQ(drag.Release(206.0f, 230.0f), CubeMove::Make(2, 2, 1));
    EXPECT_EQ(drag.Face(), CUBE_PICTURE_NONE);

    drag.Press(206.0f, 180.0f);
    EXPECT_EQ(drag.Release(206.0f, 190.0f), 0u) << "10 pixels is not a drag";
    drag.Press(206.0f, 180.0f);
    EXPECT_EQ(drag.Release(206.0f, 191.0f), CubeMove::Make(2, 2, 1));
    // 25 degrees off the vertical is too far from every direction of the face.
    drag.Press(206.0f, 180.0f);
    EXPECT_EQ(drag.Release(206.0f + 50.0f * std::sin(0.436f), 180.0f + 50.0f * std::cos(0.436f)),
              0u);
    // A release without a face hit (after a press outside the cube) turns nothing.
    drag.Press(2.0f, 2.0f);
    EXPECT_EQ(drag.Release(2.0f, 80.0f), 0u);
}

CubePoint PictureCentre(int sticker) {
    const CubeVec3i c = CubeGeometry::StickerCentre(sticker);
    return CubeGeometry::Project({c.x / 3.0, c.y / 3.0, c.z / 3.0});
}

// The picture direction in which a turn starts to slide a sticker across its face: the motion of
// its middle as the layer turns, without the part that lifts it off the face's plane.
CubePoint SlideDirection(int sticker, int axis, double sign) {
    const CubeVec3i ci = CubeGeometry::StickerCentre(sticker);
    const CubeVec3i n = CubeGeometry::FaceNormal(sticker / 9);
    const CubeVec3 c{ci.x / 3.0, ci.y / 3.0, ci.z / 3.0};
    const CubeVec3 moved = CubeGeometry::Rotate(c, axis, sign * 0.5);
    CubeVec3 v{moved.x - c.x, moved.y - c.y, moved.z - c.z};
    const double out = v.x * n.x + v.y * n.y + v.z * n.z;
    v = {v.x - out * n.x, v.y - out * n.y, v.z - out * n.z};
    const CubePoint a = CubeGeometry::Project(c);
    const CubePoint b = CubeGeometry::Project({c.x + v.x, c.y + v.y, c.z + v.z});
    return {b.x - a.x, b.y - a.y};
}

// For every visible sticker and every drag direction: a press on the sticker's middle hits its
// face, the drag turns a layer that holds the sticker, and the drawing moves the sticker along the
// finger (within about 35 degrees). Together the drags reach every layer turn of every axis in both
// directions.
TEST(CubeDragTest, EveryDragTurnsTheLayerUnderTheFingerTheWayTheFingerMoves) {
    const struct {
        int firstSticker;
        int32_t face;
    } faces[] = {{0, CUBE_PICTURE_RIGHT}, {9, CUBE_PICTURE_LEFT}, {36, CUBE_PICTURE_TOP}};
    // Finger directions: down, up, and both ways along the picture's two slanted edge directions.
    const float k = 1.0f / std::sqrt(5.0f);
    const CubePoint fingers[] = {{0, 1},      {0, -1},    {2 * k, -k},
                                 {-2 * k, k}, {2 * k, k}, {-2 * k, -k}};
    std::set<uint32_t> reached;
    for (const auto& f : faces)
        for (int sticker = f.firstSticker; sticker < f.firstSticker + 9; ++sticker) {
            const CubePoint middle = PictureCentre(sticker);
            // Window coordinates of the picture point.
            const float wx = static_cast<float>(middle.x) - CUBE_PICTURE_FROM_HIT_X;
            const float wy =
                static_cast<float>(middle.y) - CUBE_PICTURE_FROM_HIT_Y + CUBE_HIT_OFFSET_Y;
            int turning = 0;
            for (const CubePoint& finger : fingers) {
                CubeDrag drag;
                drag.Press(wx, wy);
                ASSERT_EQ(drag.Face(), f.face) << "sticker " << sticker;
                const uint32_t move = drag.Release(wx + 40.0f * static_cast<float>(finger.x),
                                                   wy + 40.0f * static_cast<float>(finger.y));
                if (move == 0)
                    continue;
                ++turning;
                reached.insert(move);
                const int axis = static_cast<int>(CubeMove::Axis(move));
                EXPECT_EQ(CubeMove::Layers(move), 1u << CubeGeometry::StickerLayer(sticker, axis))
                    << "sticker " << sticker << " move " << std::hex << move;
                const double sign = CubeMove::Direction(move) == 1 ? 1.0 : -1.0;
                const CubePoint slide = SlideDirection(sticker, axis, sign);
                const double mx = slide.x;
                const double my = slide.y;
                const double cosine = (mx * finger.x + my * finger.y) / std::hypot(mx, my);
                EXPECT_GT(cosine, 0.8) << "sticker " << sticker << " move " << std::hex << move;
            }
            EXPECT_EQ(turning, 4) << "sticker " << sticker;
        }
    EXPECT_EQ(reached.size(), 18u);
}

} // namespace
