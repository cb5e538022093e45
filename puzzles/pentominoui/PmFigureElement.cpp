#include "puzzles/pentominoui/PmFigureElement.h"

#include "puzzles/pentominoui/PmFigure.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

#include <cstdlib>

namespace UI {

namespace {

// A drag starts only once the stylus has moved this far from the press in x or y.
constexpr int32_t DRAG_THRESHOLD = 5;

constexpr const char16_t* PIECE_NAME = u"figLine";
constexpr const char16_t* TARGET_NAME = u"figToBuild";

} // namespace

PmFigureElement::PmFigureElement(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    LoadParams(params);
    homeX = X();
    homeY = Y();
    lastX = AbsoluteX();
    lastY = AbsoluteY();
    RefreshSquares();
}

void PmFigureElement::LoadParams(UIParams* params) {
    if (params == nullptr)
        return;
    num = params->GetInt(u"num", 0);
    count = params->GetInt(u"count", 0);
    sqSquare = params->GetInt(u"sqSquare", 0);
}

int32_t PmFigureElement::PieceIndex() const {
    for (size_t i = 0; i < PM_PIECES.size(); ++i) {
        if (PM_PIECES[i].num == num)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool PmFigureElement::Filled(int32_t column, int32_t row) const {
    const int32_t shape = ShapeIndex();
    return shape >= 0 && shape < PM_SHAPE_COUNT && PmShapeFilled(shape, column, row);
}

void PmFigureElement::RefreshSquares() {
    for (int32_t row = 0; row < PM_SHAPE_SIDE; ++row) {
        for (int32_t column = 0; column < PM_SHAPE_SIDE; ++column)
            squares[static_cast<size_t>(row * PM_SHAPE_SIDE + column)] =
                Filled(column, row) ? Square::Off : Square::None;
    }
    MarkChanged();
}

PmFigure* PmFigureElement::Target() const {
    return parent != nullptr ? dynamic_cast<PmFigure*>(parent->FindChildByName(TARGET_NAME))
                             : nullptr;
}

PentominoPlacement PmFigureElement::PlacementOn(const Window* figure) const {
    PentominoPlacement placement;
    const int32_t s = sqSquare > 0 ? sqSquare : 1;
    const int32_t originX = figure != nullptr ? figure->AbsoluteX() : 0;
    const int32_t originY = figure != nullptr ? figure->AbsoluteY() : 0;
    placement.x = (AbsoluteX() - originX) / s;
    placement.y = (AbsoluteY() - originY) / s;
    placement.orientation = orientation;
    return placement;
}

void PmFigureElement::Evaluate(const PmFigureElement* excluded) {
    squares.fill(Square::None);
    const int32_t s = sqSquare;
    if (s <= 0)
        return;
    const PmFigure* target = Target();
    const PentominoFigure* figure = target != nullptr ? target->Figure() : nullptr;
    const PentominoPlacement onFigure = PlacementOn(target);
    for (int32_t j = 0; j < PM_SHAPE_SIDE; ++j) {
        for (int32_t i = 0; i < PM_SHAPE_SIDE; ++i) {
            if (!Filled(i, j))
                continue;
            const bool on = figure != nullptr && figure->Square(onFigure.x + i, onFigure.y + j);
            squares[static_cast<size_t>(j * PM_SHAPE_SIDE + i)] =
                on ? Square::OnFigure : Square::Off;
        }
    }
    // Squares that share a screen cell with a square of another piece close by.
    const int32_t px = AbsoluteX() / s;
    const int32_t py = AbsoluteY() / s;
    for (uint32_t k = 0; parent != nullptr && k < parent->ChildCount(); ++k) {
        auto* other = dynamic_cast<PmFigureElement*>(parent->ChildAt(k));
        if (other == nullptr || other == this || other == excluded || other->Name() != PIECE_NAME)
            continue;
        const int32_t qx = other->AbsoluteX() / s;
        const int32_t qy = other->AbsoluteY() / s;
        if (std::abs(px - qx) >= PM_SHAPE_SIDE || std::abs(py - qy) >= PM_SHAPE_SIDE)
            continue;
        for (int32_t j = 0; j < PM_SHAPE_SIDE; ++j) {
            for (int32_t i = 0; i < PM_SHAPE_SIDE; ++i) {
                if (Filled(i, j) && other->Filled(px + i - qx, py + j - qy))
                    squares[static_cast<size_t>(j * PM_SHAPE_SIDE + i)] = Square::Overlap;
            }
        }
    }
    MarkChanged();
    if (listener != nullptr)
        listener->PieceEvaluated(*this);
}

void PmFigureElement::Draw() {
    Renderer* renderer = RendererOf(*this);
    if (renderer != nullptr) {
        const int32_t looks[] = {-1, renderer->GetImageIndex(u"figSq"),
                                 renderer->GetImageIndex(u"figSq4"),
                                 renderer->GetImageIndex(u"figSq3")};
        std::array<uint8_t, PM_SHAPE_CELLS> filled{};
        std::array<int32_t, PM_SHAPE_CELLS> images{};
        for (size_t k = 0; k < squares.size(); ++k) {
            filled[k] = squares[k] != Square::None ? 1 : 0;
            images[k] = looks[static_cast<size_t>(squares[k])];
        }
        DrawSquares(*this, PM_SHAPE_SIDE, sqSquare, renderer->GetImageIndex(u"Corner"),
                    filled.data(), images.data());
    }
    Window::Draw();
}

bool PmFigureElement::HitTest(int32_t x, int32_t y) {
    if (sqSquare <= 0 || x < 0 || y < 0)
        return false;
    return Filled(x / sqSquare, y / sqSquare);
}

bool PmFigureElement::OnMouseDown(const MouseEventArgs& args) {
    BringToFront();
    const bool result = Window::OnMouseDown(args);
    if (IsEnabledInTree()) {
        if (Manager() != nullptr)
            Manager()->SetCapturedWindow(this);
        moved = false;
        pressed = true;
        pressX = args.x;
        pressY = args.y;
        RefreshSquares();
    }
    return result;
}

bool PmFigureElement::OnMouseMove(const MouseEventArgs& args) {
    const bool result = Window::OnMouseMove(args);
    if (!moved && std::abs(args.x - pressX) < DRAG_THRESHOLD &&
        std::abs(args.y - pressY) < DRAG_THRESHOLD)
        return result;
    if (pressed) {
        MoveBy(args.x - pressX, args.y - pressY);
        moved = true;
    }
    return result;
}

void PmFigureElement::KeepInParent() {
    if (parent == nullptr)
        return;
    int32_t nx = X();
    int32_t ny = Y();
    if (nx < 0)
        nx = 0;
    if (ny < 0)
        ny = 0;
    if (ny + Height() > parent->Height())
        ny = parent->Height() - Height();
    if (nx != X() || ny != Y())
        MoveTo(nx, ny);
}

int32_t PmFigureElement::Snap(int32_t v) const {
    const int32_t s = sqSquare;
    if (s <= 0)
        return v;
    // The remainder taken toward minus infinity, so a piece left of the parent's edge snaps the
    // same way as one right of it.
    int32_t m = v % s;
    if (m < 0)
        m += s;
    return m < s / 2 ? v - m : v - m + s;
}

void PmFigureElement::Moved() {
    if (AbsoluteX() == lastX && AbsoluteY() == lastY)
        return;
    if (listener != nullptr)
        listener->PieceChanged(*this, 0, lastX, lastY);
    lastX = AbsoluteX();
    lastY = AbsoluteY();
}

bool PmFigureElement::OnMouseUp(const MouseEventArgs& args) {
    const bool result = Window::OnMouseUp(args);
    // A release that no press on this piece began (the stylus went down elsewhere) changes
    // nothing: only a tap on the piece turns it.
    if (IsEnabledInTree() && pressed) {
        KeepInParent();
        if (moved) {
            MoveTo(Snap(X()), Snap(Y()));
            Moved();
        } else {
            if (listener != nullptr)
                listener->PieceChanged(*this, 1, orientation, 0);
            orientation = orientation + 1 >= count ? 0 : orientation + 1;
        }
        pressX = 0;
        pressY = 0;
        moved = false;
        pressed = false;
        Evaluate(nullptr);
    }
    return result;
}

bool PmFigureElement::OnGotFocus(const WindowChangeEventArgs& args) {
    const bool result = Window::OnGotFocus(args);
    if (auto* other = dynamic_cast<PmFigureElement*>(args.other);
        other != nullptr && other != this && other->Name() == PIECE_NAME)
        other->Evaluate(this);
    return result;
}

bool PmFigureElement::OnLostFocus(const WindowChangeEventArgs&) {
    return false;
}

bool PmFigureElement::Turn() {
    if (!IsEnabledInTree())
        return false;
    if (listener != nullptr)
        listener->PieceChanged(*this, 1, orientation, 0);
    orientation = orientation + 1 >= count ? 0 : orientation + 1;
    Evaluate(nullptr);
    return true;
}

bool PmFigureElement::Flip() {
    const int32_t piece = PieceIndex();
    if (!IsEnabledInTree() || piece < 0 || count != PM_PIECES[static_cast<size_t>(piece)].count)
        return false;
    const int32_t flipped = PmFlippedOrientation(piece, orientation);
    if (flipped != orientation) {
        if (listener != nullptr)
            listener->PieceChanged(*this, 1, orientation, 0);
        orientation = flipped;
    }
    Evaluate(nullptr);
    return true;
}

bool PmFigureElement::Step(int32_t dx, int32_t dy) {
    if (!IsEnabledInTree() || sqSquare <= 0)
        return false;
    MoveBy(dx * sqSquare, dy * sqSquare);
    KeepInParent();
    Moved();
    Evaluate(nullptr);
    return true;
}

bool PmFigureElement::OnKeyDown(const KeyboardEventArgs& args) {
    switch (args.key) {
    case KEY_R:
        return Turn();
    case KEY_F:
        return Flip();
    case KEY_LEFT:
        return Step(-1, 0);
    case KEY_RIGHT:
        return Step(1, 0);
    case KEY_UP:
        return Step(0, -1);
    case KEY_DOWN:
        return Step(0, 1);
    default:
        return Window::OnKeyDown(args);
    }
}

void PmFigureElement::ResetPiece() {
    MoveTo(homeX, homeY);
    orientation = 0;
    RefreshSquares();
    lastX = AbsoluteX();
    lastY = AbsoluteY();
    pressed = false;
    moved = false;
    SetEnabled(true);
}

void PmFigureElement::RestorePosition(int32_t absoluteX, int32_t absoluteY) {
    lastX = absoluteX;
    lastY = absoluteY;
    const int32_t originX = parent != nullptr ? parent->AbsoluteX() : 0;
    const int32_t originY = parent != nullptr ? parent->AbsoluteY() : 0;
    MoveTo(absoluteX - originX, absoluteY - originY);
}

void PmFigureElement::RestoreOrientation(int32_t value) {
    orientation = value >= 0 && value < count ? value : 0;
}

std::string PmFigureElement::Describe() const {
    const int32_t piece = PieceIndex();
    if (piece < 0)
        return "piece none";
    return "piece " + DescribePentominoPiece(piece, PlacementOn(Target()));
}

} // namespace UI
