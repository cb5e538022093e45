#pragma once

#include "tools/datapack/comics/ComicStage.h"

// The recurring cast: Mia (teal jumper, dark ponytail), Theo (amber jumper, red cap) and their
// dog Pip (white, one black ear, red collar), in the poses and moods of the scene format.
namespace Comics {

struct Point {
    double x = 0, y = 0;
};

void DrawActor(const Stage& stage, const Actor& actor);
// Where a speech bubble's tail points: just above the actor's head, on the page.
[[nodiscard]] Point HeadTop(const Stage& stage, const Actor& actor);

} // namespace Comics
