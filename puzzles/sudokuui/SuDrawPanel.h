#pragma once

#include "puzzles/ui/Window.h"

#include <cstdint>
#include <vector>

// The scratch overlay over the board ("DrawingPanel"): a translucent sheet on which the player
// draws green and red arrows (pens 0 and 1) or free lines (pen 2) to reason about the grid. The
// strokes are the player's notes only; the game never reads them.
class SuDrawPanel final : public UI::Window {
public:
    struct Stroke {
        int32_t x0, y0, x1, y1; // relative to the panel
        uint8_t pen;
    };

    SuDrawPanel(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    // The sheet, every stroke (arrows with their heads), then the stroke in progress.
    void Draw() override;
    bool OnMouseDown(const UI::MouseEventArgs& args) override;
    bool OnMouseMove(const UI::MouseEventArgs& args) override;
    bool OnMouseUp(const UI::MouseEventArgs& args) override;
    // "BackColor", "Color1" (pen 0), "Color2" (pen 1), and "Color2" again for pen 2, whose
    // default is opaque black: a layout that leaves "Color2" out gets a red and a black pen.
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "SuDrawPanel"; }
    // pen N strokes N
    [[nodiscard]] std::string Describe() const override;

    void SetPen(int32_t value) { pen = value; }
    [[nodiscard]] int32_t Pen() const { return pen; }
    void ClearStrokes();
    [[nodiscard]] const std::vector<Stroke>& Strokes() const { return strokes; }
    // Adds a stroke as if drawn (the benchmark fills the sheet this way).
    void AddStroke(const Stroke& stroke);

private:
    // True when (x, y), relative to the panel, lies on it.
    [[nodiscard]] bool Inside(int32_t x, int32_t y) const;
    void DrawStroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t strokePen) const;
    [[nodiscard]] uint32_t PenColour(int32_t strokePen) const;

    uint32_t backColor = 0x80E0E0E0;
    uint32_t color1 = 0xFF00BD25;
    uint32_t color2 = 0xFFCC001B;
    uint32_t color3 = 0xFF000000;
    std::vector<Stroke> strokes;
    bool pressed = false;
    int32_t currentX = 0, currentY = 0;
    int32_t anchorX = 0, anchorY = 0;
    int32_t pen = 0;
};
