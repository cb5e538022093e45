/*
 * Turns a press and a release on the cube picture into a layer move. Press finds the face and the
 * two strips under the pointer with fixed line tests. Release measures the drag and compares its
 * direction with three picture axes. It then packs axis, layer and direction through
 * CubeMove::Make, or returns 0.
 */
#include "puzzles/cube/CubeDrag.h"

#include "puzzles/cube/CubeModel.h"

#include <bit>

// Gives an approximate reciprocal square root (Length divides 1 by it): a bit-level first guess
// refined by one step of the form r × (a − b × s × r²).
float CubeReciprocalRoot(float s) {
    const auto i = std::bit_cast<uint32_t>(s);
    const float r = std::bit_cast<float>((0xBE800000u - i) >> 1);
    const float threeHalves = std::bit_cast<float>(0x3FBC28F6u); // 1.47
    const float half = std::bit_cast<float>(0x3EF0A3D7u);        // 0.47
    return r * (threeHalves - half * s * r * r);
}

namespace {

struct Vector2 {
    float x;
    float y;
};

float Length(Vector2 v) {
    return 1.0f / CubeReciprocalRoot(v.x * v.x + v.y * v.y);
}

Vector2 Normalised(Vector2 v) {
    const float length = Length(v);
    if (length == 0.0f)
        return v;
    const float k = 1.0f / length;
    return {v.x * k, v.y * k};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Strip of a face from two lines: below the first test it is `first`, beyond the second `last`,
// otherwise the middle strip.
int32_t Strip(bool first, bool last, int32_t firstValue, int32_t lastValue) {
    return first ? firstValue : last ? lastValue : 2;
}

} // namespace

// Left of x = 140 the left and top faces are tested, and right of it the right and top ones. For
// (100, 100): d is 14.7, the second line gives -153.3 and the steep test gives -1007, so the face
// is left. Both strip tests then fall below their first line, giving s1 = 1 and s2 = 1. When no
// face is hit, s1 and s2 are left unchanged.
int32_t CubeHitFace(float x, float y, int32_t& s1, int32_t& s2) {
    int32_t face = CUBE_PICTURE_NONE;
    if (x < 140.0f) {
        const float d = y - 0.418f * x - 43.5f;
        if (d > 0.0f && y - 0.617f * x - 191.6f < 0.0f)
            face = y - 11.286f * x + 21.6f < 0.0f ? CUBE_PICTURE_LEFT : CUBE_PICTURE_NONE;
        else if (d < 0.0f)
            face = 0.3433f * x + y - 48.06f > 0.0f ? CUBE_PICTURE_TOP : CUBE_PICTURE_NONE;
    } else {
        const float d = 0.4394f * x + y - 163.48f;
        if (d > 0.0f && 0.633f * x + y - 366.66f < 0.0f)
            face = 13.17f * x + y - 3625.34f < 0.0f ? CUBE_PICTURE_RIGHT : CUBE_PICTURE_NONE;
        else if (d < 0.0f)
            face = y - 0.3333f * x + 46.66f > 0.0f ? CUBE_PICTURE_TOP : CUBE_PICTURE_NONE;
    }
    switch (face) {
    case CUBE_PICTURE_RIGHT:
        s1 = Strip(0.5f * x + y - 236.0f < 0.0f, 0.574f * x + y - 306.328f > 0.0f, 1, 3);
        s2 = Strip(28.33f * x + y - 5463.334f < 0.0f, 20.25f * x + y - 4800.5f > 0.0f, 1, 3);
        break;
    case CUBE_PICTURE_LEFT:
        s1 = Strip(y - 0.429f * x - 97.08f < 0.0f, y - 0.5556f * x - 148.222f > 0.0f, 1, 3);
        s2 = Strip(y - 42.5f * x + 3745.0f < 0.0f, y - 20.5f * x + 883.0f > 0.0f, 1, 3);
        break;
    case CUBE_PICTURE_TOP:
        // On the top face the strip order is reversed: a point below the first line is in strip 3.
        s1 = Strip(y - 0.364f * x + 23.09f < 0.0f, y - 0.388f * x - 6.268f > 0.0f, 3, 1);
        s2 = Strip(0.354f * x + y - 76.28f < 0.0f, 0.394f * x + y - 115.454f > 0.0f, 3, 1);
        break;
    default:
        break;
    }
    return face;
}

uint32_t CubeDragMove(int32_t face, int32_t s1, int32_t s2, float dx, float dy) {
    // Drags of 10 pixels or less give no move, and so does a NaN length, which fails the
    // comparison.
    const Vector2 d{dx, dy};
    // The length limit is taken exactly: the fast root overestimates a drag of exactly 10 pixels
    // (10.03), which would otherwise turn a layer.
    if (face == CUBE_PICTURE_NONE || !(dx * dx + dy * dy > 100.0f))
        return 0;
    // Directions are taken as start minus end: a pointer moved straight down gives n = (0, -1) and
    // e = 1.
    const Vector2 n = Normalised(d);
    const float e = Dot(n, Normalised({0.0f, -1.0f}));
    const float h = Dot(n, Normalised({-2.0f, -1.0f}));
    const float o = Dot(n, Normalised({2.0f, -1.0f}));
    // A dot product above 0.95 means within about 18 degrees of an axis; a drag between axes
    // matches none and gives 0.
    constexpr float near = 0.95f;
    auto make = [](uint32_t axis, uint32_t direction, int32_t strip) {
        // Strips outside 1 to 3 give no move; strip 3 becomes layer bit 4.
        if (strip < 1 || strip > 3)
            return 0u;
        return CubeMove::Make(axis, 1u << (strip - 1), direction);
    };
    switch (face) {
    case CUBE_PICTURE_RIGHT:
        if (e > near)
            return make(2, 1, s2);
        if (e < -near)
            return make(2, 2, s2);
        if (o < -near)
            return make(3, 2, s1);
        if (o > near)
            return make(3, 1, s1);
        return 0;
    case CUBE_PICTURE_LEFT:
        if (e > near)
            return make(1, 1, s2);
        if (e < -near)
            return make(1, 2, s2);
        if (h < -near)
            return make(3, 1, s1);
        if (h > near)
            return make(3, 2, s1);
        return 0;
    case CUBE_PICTURE_TOP:
        if (h > near)
            return make(2, 1, s1);
        if (h < -near)
            return make(2, 2, s1);
        if (o < -near)
            return make(1, 2, s2);
        if (o > near)
            return make(1, 1, s2);
        return 0;
    default:
        return 0;
    }
}

void CubeDrag::Press(float x, float y) {
    startX = x;
    // The hit lines are in picture coordinates, so the vertical offset is removed; Release removes
    // it too, so it cancels out in the drag.
    startY = y - CUBE_HIT_OFFSET_Y;
    face = CubeHitFace(startX, startY, s1, s2);
}

uint32_t CubeDrag::Release(float x, float y) {
    const uint32_t move = CubeDragMove(face, s1, s2, startX - x, startY - (y - CUBE_HIT_OFFSET_Y));
    // Resetting the face makes a second Release without a Press return 0.
    face = CUBE_PICTURE_NONE;
    return move;
}
