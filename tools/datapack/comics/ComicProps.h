#pragma once

#include "tools/datapack/comics/ComicStage.h"

#include <string>
#include <vector>

// The props of the comics: things placed in a panel by name, each with a few looks ("lit",
// "broken", "giant" ...). A prop stands on its anchor point; things in the sky have their anchor
// where their string or stem would be.
namespace Comics {

[[nodiscard]] const std::vector<std::string>& PropNames();
// The looks a prop has; the first is its default.
[[nodiscard]] const std::vector<std::string>& PropLooks(const std::string& name);

// The prop's page position and scale.
struct Placement {
    double x = 0, y = 0, scale = 1;
};
[[nodiscard]] Placement Place(const Stage& stage, const Prop& prop);

// Draws the prop; the glow pass draws its lights (lamps, fire, lit windows) over a night
// panel's shade so they stay bright.
void DrawProp(const Stage& stage, const Prop& prop);
void DrawPropGlow(const Stage& stage, const Prop& prop);

} // namespace Comics
