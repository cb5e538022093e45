/*
 * Keeps the player's scratch strokes as a list and draws them over a translucent fill. A press
 * captures the stylus and sets an anchor, and each move updates the current end. For pen 2, each
 * move also commits a segment from the anchor and moves the anchor on, so a free line becomes a
 * chain of short segments. For pens 0 and 1, the stroke is committed only on a release inside the
 * panel; until then Draw shows it as the stroke in progress.
 */
#include "puzzles/sudokuui/SuDrawPanel.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

// Cosine and sine of the angle each arrowhead wing makes with the shaft, as the names give it.
constexpr float COS20 = 0.9396926f;
constexpr float SIN20 = 0.3420201f;
// Arrow heads are drawn only on strokes longer than this, and this long.
constexpr float HEAD_MIN_LENGTH = 20.0f;
// Length in pixels of each arrowhead wing, measured back from the tip.
constexpr float HEAD_LENGTH = 10.0f;

} // namespace

SuDrawPanel::SuDrawPanel(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : UI::Window(parent, manager, params) {
    LoadParams(params);
}

void SuDrawPanel::LoadParams(UI::UIParams* params) {
    if (params == nullptr)
        return;
    backColor =
        static_cast<uint32_t>(params->GetInt(u"BackColor", static_cast<int32_t>(backColor)));
    color1 = static_cast<uint32_t>(params->GetInt(u"Color1", static_cast<int32_t>(color1)));
    color2 = static_cast<uint32_t>(params->GetInt(u"Color2", static_cast<int32_t>(color2)));
    color3 = static_cast<uint32_t>(params->GetInt(u"Color2", static_cast<int32_t>(color3)));
}

uint32_t SuDrawPanel::PenColour(int32_t strokePen) const {
    const uint32_t colour = strokePen == 0 ? color1 : strokePen == 1 ? color2 : color3;
    // The alpha byte is forced to full, so any colour read from the layout draws opaque; every pen
    // other than 0 and 1 uses color3.
    return colour | 0xFF000000u;
}

void SuDrawPanel::ClearStrokes() {
    strokes.clear();
    MarkChanged();
}

void SuDrawPanel::AddStroke(const Stroke& stroke) {
    strokes.push_back(stroke);
    MarkChanged();
}

bool SuDrawPanel::OnMouseDown(const UI::MouseEventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    // The stroke goes on wherever the stylus moves until it is lifted.
    if (Manager() != nullptr)
        Manager()->SetCapturedWindow(this);
    pressed = true;
    // Anchor and end both start at the press point, so a release on the same spot commits a
    // zero-length arrow, which DrawStroke draws without a head.
    anchorX = currentX = args.x;
    anchorY = currentY = args.y;
    MarkChanged();
    return true;
}

bool SuDrawPanel::Inside(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

bool SuDrawPanel::OnMouseMove(const UI::MouseEventArgs& args) {
    if (!pressed)
        return true;
    // The stylus held beyond the sheet draws along its edge: nothing lands on the tools
    // around it.
    currentX = std::clamp(args.x, 0, std::max(Width() - 1, 0));
    currentY = std::clamp(args.y, 0, std::max(Height() - 1, 0));
    // Free lines commit a segment on every move and restart from its end, while arrows keep their
    // anchor until release.
    if (pen == 2) {
        strokes.push_back({anchorX, anchorY, currentX, currentY, 2});
        anchorX = currentX;
        anchorY = currentY;
    }
    MarkChanged();
    return true;
}

bool SuDrawPanel::OnMouseUp(const UI::MouseEventArgs& args) {
    if (!pressed)
        return true;
    pressed = false;
    // An arrow released off the sheet is taken back, as a button released off it is not
    // pressed.
    if ((pen == 0 || pen == 1) && Inside(args.x, args.y))
        strokes.push_back({anchorX, anchorY, args.x, args.y, static_cast<uint8_t>(pen)});
    anchorX = anchorY = currentX = currentY = 0;
    MarkChanged();
    return true;
}

void SuDrawPanel::DrawStroke(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                             int32_t strokePen) const {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr)
        return;
    const int32_t ax = AbsoluteX();
    const int32_t ay = AbsoluteY();
    const uint32_t colour = PenColour(strokePen);
    static_cast<void>(renderer->DrawLine(ax + x0, ay + y0, ax + x1, ay + y1, colour));
    if (strokePen != 0 && strokePen != 1)
        return;
    // The vector runs from the end back towards the start, so the wings open backwards from the
    // tip at (x1, y1). Example: (0,0) to (30,40) gives dx -30, dy -40 and length 50, so the vector
    // is scaled to (-6,-8), and the first wing, after truncation, ends at about (22,35).
    const float dx = static_cast<float>(x0 - x1);
    const float dy = static_cast<float>(y0 - y1);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= HEAD_MIN_LENGTH)
        return;
    const float vx = dx * HEAD_LENGTH / length;
    const float vy = dy * HEAD_LENGTH / length;
    const auto wing = [&](float wx, float wy) {
        static_cast<void>(renderer->DrawLine(ax + x1, ay + y1, ax + x1 + static_cast<int32_t>(wx),
                                             ay + y1 + static_cast<int32_t>(wy), colour));
    };
    // The two wings are that vector turned one way and then the other by the same angle.
    wing(vx * COS20 + vy * SIN20, vy * COS20 - vx * SIN20);
    wing(vx * COS20 - vy * SIN20, vy * COS20 + vx * SIN20);
}

void SuDrawPanel::Draw() {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr)
        return;
    const std::optional<Graphics::Rect> visible = GetVisibleRect();
    // Only the sheet fill is clipped to the visible part of the panel; the stroke lines are drawn
    // with no clip argument.
    static_cast<void>(renderer->FillRect(AbsoluteX(), AbsoluteY(), Width(), Height(), backColor,
                                         visible ? &*visible : nullptr));
    // Committed strokes are drawn first, so the stroke in progress lies on top of them.
    for (const Stroke& s : strokes)
        DrawStroke(s.x0, s.y0, s.x1, s.y1, s.pen);
    if (pressed)
        DrawStroke(anchorX, anchorY, currentX, currentY, pen);
}

std::string SuDrawPanel::Describe() const {
    return "pen " + std::to_string(pen) + " strokes " + std::to_string(strokes.size());
}
