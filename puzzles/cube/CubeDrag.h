#pragma once

#include <cstdint>

// The drag gesture on the cube picture: where a press lands (which face of the picture and which
// rows and columns of it) and which layer turn a drag from there asks for. The hit lines trace the
// outline and the sticker rows of the picture drawn from the cube's geometry.
//
// Hit-test coordinates are the cube window's coordinates with y moved up by 20 (the picture's
// cube origin lies 10 pixels left of and 10 above the window, so a hit-test point (x, y) is the
// picture point (x + 10, y + 30)).

// Faces of the picture.
enum CubePictureFace : int32_t {
    CUBE_PICTURE_NONE = 0,
    CUBE_PICTURE_RIGHT = 1, // R
    CUBE_PICTURE_LEFT = 2,  // F
    CUBE_PICTURE_TOP = 3,   // U
};

// Vertical offset from window coordinates to hit-test coordinates.
inline constexpr float CUBE_HIT_OFFSET_Y = 20.0f;
// Offset from hit-test coordinates to picture coordinates.
inline constexpr float CUBE_PICTURE_FROM_HIT_X = 10.0f;
inline constexpr float CUBE_PICTURE_FROM_HIT_Y = 30.0f;

// A fast reciprocal square root (one refinement step), the arithmetic the gesture has always used
// for lengths and directions; 1 / CubeReciprocalRoot(25) is about 5.018.
[[nodiscard]] float CubeReciprocalRoot(float s);

// The picture face under hit-test point (x, y), and when it is a face, the strips under it:
// s1 and s2 (1-3, strip 1 the layer on the R, F or U side). s1 and s2 keep their values when no
// face is hit.
[[nodiscard]] int32_t CubeHitFace(float x, float y, int32_t& s1, int32_t& s2);

// The move code a drag asks for: d is the start point minus the end point (hit-test or window
// coordinates alike); 0 when the drag is 10 pixels or shorter (measured exactly), no face was hit,
// or it runs in none of the face's directions (within about 18 degrees).
[[nodiscard]] uint32_t CubeDragMove(int32_t face, int32_t s1, int32_t s2, float dx, float dy);

// The gesture's state between pointer down and pointer up on the cube window.
class CubeDrag {
public:
    // Pointer down at window point (x, y).
    void Press(float x, float y);
    // Pointer up at window point (x, y): the move to queue, or 0. The gesture face is cleared.
    uint32_t Release(float x, float y);

    [[nodiscard]] int32_t Face() const { return face; }
    [[nodiscard]] int32_t Strip1() const { return s1; }
    [[nodiscard]] int32_t Strip2() const { return s2; }

private:
    float startX = 0;
    float startY = 0;
    int32_t face = CUBE_PICTURE_NONE;
    int32_t s1 = 1;
    int32_t s2 = 1;
};
