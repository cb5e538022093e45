/*
 * Checks the sticker geometry against the model's turns, then checks the frame list that
 * CubeFramesToDraw fills for a move and an animation step. The geometry tests tie TurnedSticker,
 * StickerTurnedOnto and MirroredSticker to CubeModel::ApplyMove and to the projected picture. The
 * frame tests rebuild each drawn frame's outline from its slot, its step and its mirror flag. They
 * compare that outline with the one the geometry gives for the same sticker turned by the same
 * angle, so the frame tables and the geometry must agree. Steps 1 to 8 are the animation; step 0
 * or a malformed move gives the 27-draw rest picture.
 */
#include "puzzles/cube/CubeFrames.h"

#include "puzzles/cube/CubeGeometry.h"
#include "puzzles/cube/CubeModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using CubeGeometry::StickerLayer;

// Labels each sticker with its own index, so after a turn s[i] names the sticker that moved to
// position i.
CubeStickers Labelled() {
    CubeStickers s{};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<uint8_t>(i);
    return s;
}

// Every quarter turn of a single layer and of the whole cube, in both directions.
std::vector<uint32_t> AllTurns() {
    // Gives 24 codes: three axes, each with the single-layer masks 1, 2 and 4 and the whole-cube
    // mask 7, in both directions.
    std::vector<uint32_t> moves;
    for (uint32_t axis = 1; axis <= 3; ++axis)
        for (uint32_t mask : {1u, 2u, 4u, 7u})
            for (uint32_t direction = 1; direction <= 2; ++direction)
                moves.push_back(CubeMove::Make(axis, mask, direction));
    return moves;
}

// A direction 1 turn of one layer must carry sticker p to TurnedSticker(p, axis) when p lies in
// that layer and leave it in place otherwise, and StickerTurnedOnto must undo TurnedSticker for
// every sticker, whether or not it is in the layer.
TEST(CubeGeometryTest, QuarterTurnsOfTheGeometryAreTheModelsTurns) {
    for (uint32_t axis = 1; axis <= 3; ++axis)
        for (int layer = 0; layer < 3; ++layer) {
            CubeStickers s = Labelled();
            CubeModel::ApplyMove(s, CubeMove::Make(axis, 1u << layer, 1));
            for (int p = 0; p < 54; ++p) {
                const int axisInt = static_cast<int>(axis);
                const int at =
                    StickerLayer(p, axisInt) == layer ? CubeGeometry::TurnedSticker(p, axisInt) : p;
                EXPECT_EQ(s[static_cast<size_t>(at)], p)
                    << "axis " << axis << " layer " << layer << " sticker " << p;
                EXPECT_EQ(CubeGeometry::StickerTurnedOnto(CubeGeometry::TurnedSticker(p, axisInt),
                                                          axisInt),
                          p);
            }
        }
}

// MirroredSticker must be an involution over all 54 stickers and must never return a negative
// index.
TEST(CubeGeometryTest, MirrorSwapsTheRightAndFrontAndTheirTurns) {
    for (int p = 0; p < 54; ++p) {
        const int m = CubeGeometry::MirroredSticker(p);
        ASSERT_GE(m, 0);
        EXPECT_EQ(CubeGeometry::MirroredSticker(m), p);
        // An F-B turn seen in the mirror is the R-L turn in the same direction; a U-D turn seen
        // in the mirror runs backwards.
        EXPECT_EQ(CubeGeometry::MirroredSticker(CubeGeometry::TurnedSticker(p, 2)),
                  CubeGeometry::TurnedSticker(m, 1));
        EXPECT_EQ(CubeGeometry::MirroredSticker(CubeGeometry::TurnedSticker(p, 3)),
                  CubeGeometry::StickerTurnedOnto(m, 3));
        // Mirrored pictures line up: a sticker and its mirror image project symmetrically.
        const CubeVec3i c = CubeGeometry::StickerCentre(p);
        const CubeVec3i mc = CubeGeometry::StickerCentre(m);
        const CubePoint a = CubeGeometry::Project({c.x / 3.0, c.y / 3.0, c.z / 3.0});
        const CubePoint b = CubeGeometry::Project({mc.x / 3.0, mc.y / 3.0, mc.z / 3.0});
        // The reflection x to MIRROR_LINE_X2 - x is the same one FrameOutline applies to a
        // mirrored frame, so mirrored drawings land on the mirrored sticker's place.
        EXPECT_NEAR(a.x + b.x, CubeGeometry::MIRROR_LINE_X2, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
}

// The drawing of the turns the play screen's description spells out, rows in order.
TEST(CubeFramesTest, NearLayerTurnsDrawTheListedFrames) {
    // One block of expected draws: the frame set, whether it is drawn mirrored, and its (frame,
    // sticker) pairs in draw order.
    struct Row {
        CubeFrameSet set;
        bool mirrored;
        std::vector<std::pair<int, int>> frames; // (frame at step 0 offset, sticker)
    };
    using S = CubeFrameSet;
    for (int s = 1; s <= 8; ++s) {
        // Direction 2 plays the same frames backwards: at step s it shows the frame offset 9 - s,
        // so step 1 shows offset 8.
        const int t = 9 - s;
        // Expected draws for the nine stickers of a turning cap, where grid cell (j, n) uses frame
        // 27*j + 9*n + base and the turn picks the sticker; for example j = 1, n = 2 gives frame
        // 45 + base and sticker 14, or 3 with the first flag, or 7 with the second.
        auto cap = [](int base, bool rightDir1, bool rightDir2) {
            std::vector<std::pair<int, int>> frames;
            for (int j = 0; j < 3; ++j)
                for (int n = 0; n < 3; ++n) {
                    int sticker = 9 + 3 * j + n;
                    if (rightDir1)
                        sticker = 3 * j + 2 - n;
                    if (rightDir2)
                        sticker = j + 3 * n;
                    frames.push_back({27 * j + 9 * n + base, sticker});
                }
            return frames;
        };
        // Stickers 36 to 44 on the FaceUp frames, the same pairing the rest picture uses, shifted
        // by base.
        auto cubeCap = [](int base) {
            std::vector<std::pair<int, int>> frames;
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    frames.push_back({27 * j + 9 * k + base, 36 + 3 * j + k});
            return frames;
        };
        // Codes are axis in the low byte, mask next, direction above. Axis 1 turns reuse the axis
        // 2 frame sets drawn mirrored, as the mirror test backs, and the axis 3 turn uses the
        // FaceUp sets.
        const struct {
            uint32_t move;
            std::vector<Row> rows;
        } cases[] = {
            {0x10101,
             {{S::XMove, true, {{54 + s, 38}, {63 + s, 41}, {72 + s, 44}}},
              {S::XHide, true, {{s, 11}, {27 + s, 14}, {54 + s, 17}}},
              {S::XAppear, true, {{s, 35}, {27 + s, 32}, {54 + s, 29}}},
              {S::XCap, true, cap(s, true, false)}}},
            {0x20101,
             {{S::XMove, true, {{54 + t, 11}, {63 + t, 14}, {72 + t, 17}}},
              {S::XHide, true, {{t, 53}, {27 + t, 50}, {54 + t, 47}}},
              {S::XAppear, true, {{t, 38}, {27 + t, 41}, {54 + t, 44}}},
              {S::XCap, true, cap(t, false, true)}}},
            {0x10102,
             {{S::XMove, false, {{54 + s, 42}, {63 + s, 43}, {72 + s, 44}}},
              {S::XHide, false, {{s, 0}, {27 + s, 3}, {54 + s, 6}}},
              {S::XAppear, false, {{s, 24}, {27 + s, 21}, {54 + s, 18}}},
              {S::XCap, false, cap(s, false, false)}}},
            {0x10103,
             {{S::FaceUpHide, false, {{s, 9}, {9 + s, 10}, {18 + s, 11}}},
              {S::FaceUpMove, false, {{s, 0}, {9 + s, 1}, {18 + s, 2}}},
              {S::FaceUpHide, true, {{t, 27}, {9 + t, 28}, {18 + t, 29}}},
              {S::FaceUp, false, cubeCap(s)}}},
        };
        for (const auto& c : cases) {
            std::vector<CubeFrameDraw> expected;
            for (const Row& row : c.rows)
                for (auto [frame, sticker] : row.frames)
                    expected.push_back({row.set, static_cast<uint8_t>(frame), row.mirrored,
                                        static_cast<uint8_t>(sticker)});
            CubeDrawList list{};
            const size_t count = CubeFramesToDraw(c.move, s, list);
            // Only the tail is checked because the near layer is drawn last; every earlier draw is
            // covered by the next test.
            ASSERT_GE(count, expected.size());
            // The near layer is drawn last.
            const std::vector<CubeFrameDraw> tail(list.begin() +
                                                      static_cast<long>(count - expected.size()),
                                                  list.begin() + static_cast<long>(count));
            EXPECT_EQ(tail, expected) << "move " << std::hex << c.move << " step " << s;
        }
    }
}

// Outline points as a set, to compare two drawings of one sticker whatever corner they start at.
bool SameOutline(const std::vector<CubePoint>& a, const std::vector<CubePoint>& b) {
    if (a.size() != b.size())
        return false;
    // Equal sizes and every point of a lying within 1e-6 of some point of b count as the same
    // outline.
    for (const CubePoint& p : a) {
        bool found = false;
        for (const CubePoint& q : b)
            found = found || (std::abs(p.x - q.x) < 1e-6 && std::abs(p.y - q.y) < 1e-6);
        if (!found)
            return false;
    }
    return true;
}

// What a frame shows: its slot's sticker turned by the frame's steps, mirrored when drawn so.
std::vector<CubePoint> FrameOutline(const CubeFrameDraw& draw) {
    // frame / CUBE_FRAMES_PER_SLOT picks the slot and the remainder is the step, which turns the
    // slot's sticker by that many STEP_DEGREES about the slot's axis.
    const CubeFrameSlot slot = CubeFrameSlotOf(draw.set, draw.frame / CUBE_FRAMES_PER_SLOT);
    std::vector<CubePoint> outline;
    CubeGeometry::StickerOutline(slot.sticker, slot.axis,
                                 CubeGeometry::STEP_DEGREES * (draw.frame % CUBE_FRAMES_PER_SLOT),
                                 outline);
    if (draw.mirrored)
        for (CubePoint& p : outline)
            p.x = CubeGeometry::MIRROR_LINE_X2 - p.x;
    return outline;
}

// For every turn and step, the masks put every sticker the cube shows exactly where its turn has
// carried it, draw each sticker once and leave out only stickers that face away.
TEST(CubeFramesTest, EveryStepDrawsEachVisibleStickerWhereItsTurnCarriedIt) {
    std::vector<uint32_t> moves = AllTurns();
    // Move 0 adds the rest picture, for which degrees gives 0 to every sticker.
    moves.push_back(0);
    std::vector<CubePoint> truth;
    for (uint32_t move : moves)
        for (int step = 1; step <= 8; ++step) {
            CubeDrawList list{};
            const size_t count = CubeFramesToDraw(move, step, list);
            const int axis = static_cast<int>(CubeMove::Axis(move));
            // Direction 2 turns the opposite way, so its angles are negative.
            const double sign = CubeMove::Direction(move) == 2 ? -1.0 : 1.0;
            auto degrees = [&](int sticker) {
                // A sticker turns only when its layer's bit is set in the mask; for example mask 4
                // with the sticker in layer 2 gives (4 >> 2) & 1 = 1.
                if (move == 0 || !((CubeMove::Layers(move) >> StickerLayer(sticker, axis)) & 1u))
                    return 0.0;
                return sign * CubeGeometry::STEP_DEGREES * step;
            };
            std::set<int> drawn;
            for (size_t i = 0; i < count; ++i) {
                const CubeFrameDraw& d = list[i];
                // insert reports false on a second draw of the same sticker.
                EXPECT_TRUE(drawn.insert(d.sticker).second)
                    << "sticker " << int(d.sticker) << " twice, move " << std::hex << move;
                CubeGeometry::StickerOutline(d.sticker, axis, degrees(d.sticker), truth);
                EXPECT_TRUE(SameOutline(FrameOutline(d), truth))
                    << "move " << std::hex << move << std::dec << " step " << step << " sticker "
                    << int(d.sticker) << " frame " << int(d.frame);
            }
            for (int sticker = 0; sticker < 54; ++sticker) {
                CubeGeometry::StickerOutline(sticker, axis, degrees(sticker), truth);
                // An empty outline means the sticker faces away at that angle; any other sticker
                // must have been drawn.
                EXPECT_TRUE(truth.empty() || drawn.count(sticker) == 1)
                    << "visible sticker " << sticker << " not drawn, move " << std::hex << move
                    << std::dec << " step " << step;
            }
        }
}

// At rest there are 27 draws, three faces of nine: first the FaceUp frames 9*k for stickers 36 to
// 44, then stickers 9 to 17, then 0 to 8.
TEST(CubeFramesTest, AtRestTheThreeVisibleFacesAreDrawnTopLeftRight) {
    CubeDrawList list{};
    const size_t count = CubeFramesToDraw(0, 1, list);
    ASSERT_EQ(count, 27u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(list[static_cast<size_t>(k)],
                  (CubeFrameDraw{CubeFrameSet::FaceUp, static_cast<uint8_t>(9 * k), false,
                                 static_cast<uint8_t>(36 + k)}));
        EXPECT_EQ(list[static_cast<size_t>(9 + k)].sticker, 9 + k);
        EXPECT_EQ(list[static_cast<size_t>(18 + k)].sticker, k);
    }
    // A step outside the animation or a malformed move draws the rest picture too.
    CubeDrawList other{};
    // Step 0, a direction 3 code and an axis 4 code each fall back to the rest picture.
    EXPECT_EQ(CubeFramesToDraw(0x10101, 0, other), 27u);
    EXPECT_EQ(CubeFramesToDraw(0x30101, 3, other), 27u);
    EXPECT_EQ(CubeFramesToDraw(0x10104, 3, other), 27u);
}

} // namespace
