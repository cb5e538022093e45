#pragma once

#include "tools/datapack/CairoCanvas.h"
#include "tools/datapack/comics/ComicStage.h"

#include <string>
#include <vector>

// Where things go on a comic page: the panels' rectangles, and the caption and speech bubbles of
// a panel with their text broken into lines. The drawing and the source check use the same
// layout, so text the check lets through is text that fits its bubble when drawn.
namespace Comics {

// Larger than the rewards viewer, so a comic pans.
inline constexpr int PAGE_W = 600;
inline constexpr int PAGE_H = 760;
inline constexpr double TITLE_BAND = 70;

// Text sizes: speech in the body size, captions in the small size.
inline constexpr double SPEECH_PX = 15;
inline constexpr double SPEECH_LINE = 18;
inline constexpr double CAPTION_PX = 13;
inline constexpr double CAPTION_LINE = 16;
inline constexpr int MAX_BUBBLES = 2;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// The page rectangles of a comic of `count` panels: rows of two, an odd last panel across the
// page.
[[nodiscard]] std::vector<Box> PanelBoxes(size_t count);
// The stage of one panel drawn into the box.
[[nodiscard]] Stage MakeStage(cairo_t* cr, const CairoArt::Faces& faces, const Panel& panel,
                              const Box& box);

struct TextBlock {
    std::vector<std::string> lines;
    Box box;
    double tailX = 0, tailY = 0; // where a bubble's tail points
    bool fits = true;
    std::string problem; // why it does not fit
};
struct PanelText {
    TextBlock caption; // empty lines: no caption
    std::vector<TextBlock> bubbles;
    // Sound effects: one line each, set large; they must stay inside the panel and clear of
    // the caption and the bubbles.
    std::vector<TextBlock> effects;
};
inline constexpr double EFFECT_PX = 24;
[[nodiscard]] PanelText LayoutText(const Stage& stage);

} // namespace Comics
