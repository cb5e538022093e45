#include "puzzles/cube/CubeGeometry.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// A face's normal and the directions in which its cells' columns and rows count up.
struct FaceFrame {
    CubeVec3i normal;
    CubeVec3i column;
    CubeVec3i row;
};

// Orientation of each face's cells, as the move cycles of the model number them.
constexpr FaceFrame Faces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  // R: column 0 at the front
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},   // F: column 0 at the left
    {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, // L: column 0 at the front
    {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  // B: column 0 at the left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // U: row 0 at the back
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},   // D: row 0 at the back
};

CubeVec3i Add(CubeVec3i a, CubeVec3i b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
CubeVec3i Scale(CubeVec3i a, int k) {
    return {a.x * k, a.y * k, a.z * k};
}

// Direction 1 about the R-L axis is a positive rotation about +x; about the F-B and U-D axes a
// negative one about +z and +y (it carries R onto D, and R onto F).
constexpr int DirectionSign[4] = {0, 1, -1, -1};

CubeVec3i RotateQuarter(CubeVec3i p, int axis) {
    const int s = DirectionSign[axis];
    switch (axis) {
    case 1:
        return {p.x, -s * p.z, s * p.y};
    case 2:
        return {-s * p.y, s * p.x, p.z};
    case 3:
        return {s * p.z, p.y, -s * p.x};
    default:
        return p;
    }
}

// A pinhole camera on the picture's mirror plane (x = z), fitted so that the cube's outline runs
// along the play screen's hit-test lines (within 1.5 pixels at the seven visible corners).
struct Camera {
    CubeVec3 eye{5.883624, 4.352954, 5.883624};
    CubeVec3 right;
    CubeVec3 up;
    CubeVec3 forward;
    double focal = 838.19476;
    double centreX = 150.0;
    double centreY = 169.513474;

    Camera() {
        const CubeVec3 target{0.0, -0.149178, 0.0};
        forward = Normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
        right = Normalised({-forward.z, 0.0, forward.x}); // forward x (0, 1, 0)
        up = {right.y * forward.z - right.z * forward.y, right.z * forward.x - right.x * forward.z,
              right.x * forward.y - right.y * forward.x};
    }
    static CubeVec3 Normalised(CubeVec3 v) {
        const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return {v.x / length, v.y / length, v.z / length};
    }
};

const Camera& TheCamera() {
    static const Camera camera;
    return camera;
}

double Dot(CubeVec3 a, CubeVec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CubeVec3 ToSpace(CubeVec3i v) {
    return {v.x / 3.0, v.y / 3.0, v.z / 3.0};
}
CubeVec3 ToVector(CubeVec3i v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

// Sticker shape: half the side of the rounded square (a cell's half side is 1/3) and the corner
// radius, in space units; points per rounded corner.
constexpr double STICKER_HALF = 0.295;
constexpr double CORNER_RADIUS = 0.07;
constexpr int CORNER_POINTS = 6;

} // namespace

namespace CubeGeometry {

CubeVec3i FaceNormal(int face) {
    return Faces[face].normal;
}

CubeVec3i StickerCentre(int sticker) {
    const FaceFrame& f = Faces[sticker / 9];
    const int cell = sticker % 9;
    return Add(Scale(f.normal, 3),
               Add(Scale(f.column, 2 * (cell % 3 - 1)), Scale(f.row, 2 * (cell / 3 - 1))));
}

int StickerAt(CubeVec3i c) {
    for (int i = 0; i < 54; ++i)
        if (StickerCentre(i) == c)
            return i;
    return -1;
}

int StickerLayer(int sticker, int axis) {
    const CubeVec3i c = StickerCentre(sticker);
    const int along = axis == 1 ? c.x : axis == 2 ? c.z : c.y;
    return along > 0 ? 0 : along == 0 ? 1 : 2;
}

int TurnedSticker(int sticker, int axis) {
    return StickerAt(RotateQuarter(StickerCentre(sticker), axis));
}

int StickerTurnedOnto(int sticker, int axis) {
    int s = sticker;
    for (int i = 0; i < 3; ++i)
        s = TurnedSticker(s, axis);
    return s;
}

int MirroredSticker(int sticker) {
    const CubeVec3i c = StickerCentre(sticker);
    return StickerAt({c.z, c.y, c.x});
}

CubeVec3 Rotate(CubeVec3 p, int axis, double degrees) {
    if (axis < 1 || axis > 3)
        return p;
    const double a = DirectionSign[axis] * degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    switch (axis) {
    case 1:
        return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
    case 2:
        return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    default:
        return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    }
}

CubePoint Project(CubeVec3 p) {
    const Camera& cam = TheCamera();
    const CubeVec3 d{p.x - cam.eye.x, p.y - cam.eye.y, p.z - cam.eye.z};
    const double depth = Dot(d, cam.forward);
    return {cam.centreX + cam.focal * Dot(d, cam.right) / depth,
            cam.centreY - cam.focal * Dot(d, cam.up) / depth};
}

void StickerOutline(int sticker, int axis, double degrees, std::vector<CubePoint>& outline) {
    outline.clear();
    const FaceFrame& f = Faces[sticker / 9];
    const CubeVec3 centre = ToSpace(StickerCentre(sticker));
    const CubeVec3 normal = Rotate(ToVector(f.normal), axis, degrees);
    const CubeVec3 turnedCentre = Rotate(centre, axis, degrees);
    const Camera& cam = TheCamera();
    const CubeVec3 toEye{cam.eye.x - turnedCentre.x, cam.eye.y - turnedCentre.y,
                         cam.eye.z - turnedCentre.z};
    if (Dot(normal, toEye) <= 0.0)
        return;
    const CubeVec3 u = ToVector(f.column);
    const CubeVec3 v = ToVector(f.row);
    // Corner centres of the rounded square, walked around its edge.
    constexpr double inner = STICKER_HALF - CORNER_RADIUS;
    constexpr double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int corner = 0; corner < 4; ++corner) {
        const double start = std::numbers::pi + corner * std::numbers::pi / 2.0;
        for (int k = 0; k <= CORNER_POINTS; ++k) {
            const double a = start + k * (std::numbers::pi / 2.0) / CORNER_POINTS;
            const double cu = signs[corner][0] * inner + CORNER_RADIUS * std::cos(a);
            const double cv = signs[corner][1] * inner + CORNER_RADIUS * std::sin(a);
            const CubeVec3 p{centre.x + cu * u.x + cv * v.x, centre.y + cu * u.y + cv * v.y,
                             centre.z + cu * u.z + cv * v.z};
            outline.push_back(Project(Rotate(p, axis, degrees)));
        }
    }
}

} // namespace CubeGeometry
