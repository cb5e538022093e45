#include "puzzles/cube/CubeFrames.h"

#include "puzzles/cube/CubeModel.h"

namespace {

constexpr const char* SetNames[CUBE_FRAME_SETS] = {"faceUp", "faceUpHide", "faceUpMove", "xMove",
                                                   "xHide",  "xAppear",    "xCap"};

// The sticker position each slot shows at rest.
constexpr uint8_t SlotStickers[CUBE_FRAME_SETS][CUBE_FRAME_SLOTS] = {
    {36, 37, 38, 39, 40, 41, 42, 43, 44}, // faceUp: U
    {9, 10, 11, 12, 13, 14, 15, 16, 17},  // faceUpHide: F
    {0, 1, 2, 3, 4, 5, 6, 7, 8},          // faceUpMove: R
    {36, 37, 38, 39, 40, 41, 42, 43, 44}, // xMove: U
    {0, 1, 2, 3, 4, 5, 6, 7, 8},          // xHide: R
    {24, 25, 26, 21, 22, 23, 18, 19, 20}, // xAppear: L, bottom row first
    {9, 10, 11, 12, 13, 14, 15, 16, 17},  // xCap: F
};

// How a turning layer is drawn: the sets in drawing order, the cap last. A mirrored row shows the
// mirror image of its slots' motion; a reversed row plays the slot's frames backwards (frame
// 9k + 9 - s in step s), so that it shows the motion that ends where the slot's sticker starts.
struct TurnRow {
    CubeFrameSet set;
    bool mirrored;
    bool reversed;
};

constexpr TurnRow TurnRows[3][4] = {
    // R-L axis: the F-B drawing mirrored.
    {{CubeFrameSet::XMove, true, false},
     {CubeFrameSet::XHide, true, false},
     {CubeFrameSet::XAppear, true, false},
     {CubeFrameSet::XCap, true, false}},
    // F-B axis.
    {{CubeFrameSet::XMove, false, false},
     {CubeFrameSet::XHide, false, false},
     {CubeFrameSet::XAppear, false, false},
     {CubeFrameSet::XCap, false, false}},
    // U-D axis: the B stickers coming onto R are the mirror image of F stickers leaving for L,
    // played backwards.
    {{CubeFrameSet::FaceUpHide, false, false},
     {CubeFrameSet::FaceUpMove, false, false},
     {CubeFrameSet::FaceUpHide, true, true},
     {CubeFrameSet::FaceUp, false, false}},
};

// Visible faces in the order a layer at rest draws them: the two faces the layer crosses, then the
// near layer's own face.
constexpr uint8_t RestFaces[3][3] = {
    {FACE_U, FACE_F, FACE_R},
    {FACE_U, FACE_R, FACE_F},
    {FACE_F, FACE_R, FACE_U},
};

// The set that holds a visible face's rest frames.
CubeFrameSet RestSet(int face) {
    return face == FACE_U   ? CubeFrameSet::FaceUp
           : face == FACE_F ? CubeFrameSet::FaceUpHide
                            : CubeFrameSet::FaceUpMove;
}

// The sticker that a row's slot carries in step s of direction 1 about axis.
int CarriedSticker(const TurnRow& row, int slot, int axis) {
    int sticker = SlotStickers[static_cast<int>(row.set)][slot];
    if (row.mirrored)
        sticker = CubeGeometry::MirroredSticker(sticker);
    if (row.reversed)
        sticker = CubeGeometry::StickerTurnedOnto(sticker, axis);
    return sticker;
}

// A carried-sticker table for every axis, row and slot, worked out once from the geometry.
struct Carried {
    uint8_t sticker[3][4][CUBE_FRAME_SLOTS];
    uint8_t turned[3][4][CUBE_FRAME_SLOTS];
    uint8_t layer[3][4][CUBE_FRAME_SLOTS];
    Carried() {
        for (int a = 0; a < 3; ++a)
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < CUBE_FRAME_SLOTS; ++k) {
                    const int s = CarriedSticker(TurnRows[a][r], k, a + 1);
                    sticker[a][r][k] = static_cast<uint8_t>(s);
                    turned[a][r][k] = static_cast<uint8_t>(CubeGeometry::TurnedSticker(s, a + 1));
                    layer[a][r][k] = static_cast<uint8_t>(CubeGeometry::StickerLayer(s, a + 1));
                }
    }
};

const Carried& CarriedTable() {
    static const Carried table;
    return table;
}

void Append(CubeDrawList& list, size_t& count, CubeFrameSet set, int frame, bool mirrored,
            int sticker) {
    if (count < list.size())
        list[count++] = {set, static_cast<uint8_t>(frame), mirrored, static_cast<uint8_t>(sticker)};
}

void AppendRestLayer(CubeDrawList& list, size_t& count, int axis, int layer) {
    for (uint8_t face : RestFaces[axis - 1])
        for (int cell = 0; cell < 9; ++cell) {
            const int sticker = face * 9 + cell;
            if (CubeGeometry::StickerLayer(sticker, axis) == layer)
                Append(list, count, RestSet(face), CUBE_FRAMES_PER_SLOT * cell, false, sticker);
        }
}

void AppendTurningLayer(CubeDrawList& list, size_t& count, int axis, int layer, int direction,
                        int step) {
    const Carried& carried = CarriedTable();
    const int a = axis - 1;
    for (int r = 0; r < 4; ++r) {
        const TurnRow& row = TurnRows[a][r];
        const bool backwards = row.reversed != (direction == 2);
        const int u = backwards ? CUBE_FRAMES_PER_SLOT - step : step;
        for (int k = 0; k < CUBE_FRAME_SLOTS; ++k) {
            if (carried.layer[a][r][k] != layer)
                continue;
            // Direction 2 plays the same masks backwards: they then carry the sticker that
            // direction 1 would have brought to the slot's end position.
            const int sticker = direction == 1 ? carried.sticker[a][r][k] : carried.turned[a][r][k];
            Append(list, count, row.set, CUBE_FRAMES_PER_SLOT * k + u, row.mirrored, sticker);
        }
    }
}

} // namespace

const char* CubeFrameSetName(CubeFrameSet set) {
    return SetNames[static_cast<int>(set)];
}

CubeFrameSlot CubeFrameSlotOf(CubeFrameSet set, int slot) {
    const int s = static_cast<int>(set);
    return {SlotStickers[s][slot], static_cast<uint8_t>(s <= 2 ? 3 : 2)};
}

size_t CubeFramesToDraw(uint32_t move, int step, CubeDrawList& list) {
    size_t count = 0;
    const uint32_t axis = CubeMove::Axis(move);
    const uint32_t layers = CubeMove::Layers(move);
    const uint32_t direction = CubeMove::Direction(move);
    const bool turning = axis >= 1 && axis <= 3 && (direction == 1 || direction == 2) &&
                         step >= 1 && step <= CUBE_TURN_STEPS;
    if (!turning) {
        // Top face, then the left face, then the right face.
        for (int cell = 0; cell < 9; ++cell)
            Append(list, count, CubeFrameSet::FaceUp, CUBE_FRAMES_PER_SLOT * cell, false,
                   FACE_U * 9 + cell);
        for (int cell = 0; cell < 9; ++cell)
            Append(list, count, CubeFrameSet::FaceUpHide, CUBE_FRAMES_PER_SLOT * cell, false,
                   FACE_F * 9 + cell);
        for (int cell = 0; cell < 9; ++cell)
            Append(list, count, CubeFrameSet::FaceUpMove, CUBE_FRAMES_PER_SLOT * cell, false,
                   FACE_R * 9 + cell);
        return count;
    }
    // Far layer first, so that nearer layers cover it.
    for (int layer = 2; layer >= 0; --layer) {
        if ((layers >> layer) & 1u)
            AppendTurningLayer(list, count, static_cast<int>(axis), layer,
                               static_cast<int>(direction), step);
        else
            AppendRestLayer(list, count, static_cast<int>(axis), layer);
    }
    return count;
}
