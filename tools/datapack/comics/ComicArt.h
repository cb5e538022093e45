#pragma once

#include "tools/datapack/CairoCanvas.h"
#include "tools/datapack/comics/ComicScene.h"

#include <cairo.h>

// Draws a comic page from its scene: the title band, then each panel's sky and setting, props,
// characters, night shade and lights, weather, sound effects, caption and speech bubbles.
namespace Comics {

void DrawPage(cairo_t* cr, const CairoArt::Faces& faces, const Scene& scene);
// One panel, into the box of its page; the contact sheet and the check reuse the page drawing.
void DrawPanel(cairo_t* cr, const CairoArt::Faces& faces, const Panel& panel, double x, double y,
               double w, double h);

} // namespace Comics
