/*
 * A draggable pentomino piece: it reads its shape base and square size from the layout, keeps one
 * look per cell of a PM_SHAPE_SIDE square grid, and draws them through DrawSquares. A press
 * records where it began; moves past DRAG_THRESHOLD drag the window, and the release either snaps
 * the position and asks the listener for the move or, without a drag, reports a turn. R, F and the
 * arrow keys go to the listener the same way. The listener answers through ShowPlacement, which
 * sets position, orientation and looks from the board; without a listener, moves happen directly
 * and taps, R and F do nothing.
 */
#include "puzzles/pentominoui/PmFigureElement.h"

#include "puzzles/pentominoui/PmFigure.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace UI {

namespace {

// A drag starts only once the stylus has moved this far from the press in x or y.
constexpr int32_t DRAG_THRESHOLD = 5;

// The sibling with this name is the figure that Target finds and that Describe measures placements
// from.
constexpr const char16_t* TARGET_NAME = u"figToBuild";

// Division rounding toward minus infinity, so squares left of or above the figure count the
// same way as those right of or below it.
int32_t FloorDiv(int32_t v, int32_t s) {
    const int32_t q = v / s;
    // Example with s = 20: v = -5 truncates to 0, and 0 > -5 gives -1; v = 25 gives 1; v = -20
    // stays -1.
    return q * s > v ? q - 1 : q;
}

} // namespace

PmFigureElement::PmFigureElement(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    // Parameters come first because RefreshSquares reads num and sqSquare through Filled and
    // ShapeIndex.
    LoadParams(params);
    // The home position is the layout's, taken once before any drag or placement moves the window.
    homeX = X();
    homeY = Y();
    RefreshSquares();
}

void PmFigureElement::LoadParams(UIParams* params) {
    if (params == nullptr)
        return;
    // ShapeIndex adds the orientation to num, so num is the shape-table index at orientation 0 and
    // also the key that PieceIndex matches.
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
    // A num that matches nothing or an orientation past the table leaves every cell empty instead
    // of reading outside the table.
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
    // A missing square size counts as 1, so the division below never divides by zero and the
    // placement comes out in pixels.
    const int32_t s = sqSquare > 0 ? sqSquare : 1;
    const int32_t originX = figure != nullptr ? figure->AbsoluteX() : 0;
    const int32_t originY = figure != nullptr ? figure->AbsoluteY() : 0;
    // Example with s = 20: a piece at absolute x 130 over a figure at 100 gives square 1; at 90 it
    // gives -1, not 0.
    placement.x = FloorDiv(AbsoluteX() - originX, s);
    placement.y = FloorDiv(AbsoluteY() - originY, s);
    placement.orientation = orientation;
    return placement;
}

void PmFigureElement::ShowPlacement(int32_t x, int32_t y, const PentominoBoard& board) {
    const int32_t piece = PieceIndex();
    if (piece < 0)
        return;
    if (x != X() || y != Y())
        MoveTo(x, y);
    // The orientation is taken before the loop because Filled reads the shape through it.
    orientation = board.Placement(piece).orientation;
    for (int32_t row = 0; row < PM_SHAPE_SIDE; ++row) {
        for (int32_t column = 0; column < PM_SHAPE_SIDE; ++column) {
            Square look = Square::None;
            // Cells the shape leaves empty stay None whatever the board reports for them.
            if (Filled(column, row)) {
                switch (board.Look(piece, column, row)) {
                case PmSquareLook::Off:
                    look = Square::Off;
                    break;
                case PmSquareLook::OnFigure:
                    look = Square::OnFigure;
                    break;
                case PmSquareLook::Overlap:
                    look = Square::Overlap;
                    break;
                }
            }
            squares[static_cast<size_t>(row * PM_SHAPE_SIDE + column)] = look;
        }
    }
    MarkChanged();
}

Graphics::Rect PmFigureElement::OwnDrawnRect(int32_t ax, int32_t ay) const {
    return SquaresRect(*this, ax, ay, PM_SHAPE_SIDE, sqSquare);
}

void PmFigureElement::Draw() {
    Renderer* renderer = RendererOf(*this);
    if (renderer != nullptr) {
        // Indexed by the value of Square: None draws nothing (-1), then Off, OnFigure and Overlap
        // in the enum's order, so the enum and this list must change together.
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
    // The base draws after the squares, so anything it draws lies over them.
    Window::Draw();
}

bool PmFigureElement::HitTest(int32_t x, int32_t y) {
    // Negative coordinates are refused here because truncating division would put x = -3 in column
    // 0.
    if (sqSquare <= 0 || x < 0 || y < 0)
        return false;
    return Filled(x / sqSquare, y / sqSquare);
}

bool PmFigureElement::OnMouseDown(const MouseEventArgs& args) {
    // Raised among the pieces only: their layer is not overlapped, so the menus and boxes of the
    // screen stay above it.
    BringToFront();
    const bool result = Window::OnMouseDown(args);
    // Only an enabled piece starts a gesture; pressed and moved then decide between drag and tap
    // in OnMouseMove and OnMouseUp.
    if (IsEnabledInTree()) {
        if (Manager() != nullptr)
            Manager()->SetCapturedWindow(this);
        moved = false;
        pressed = true;
        pressX = args.x;
        pressY = args.y;
        pressedAtX = X();
        pressedAtY = Y();
        // While held, the piece goes back to plain Off looks in its current orientation.
        RefreshSquares();
    }
    return result;
}

bool PmFigureElement::OnMouseMove(const MouseEventArgs& args) {
    const bool result = Window::OnMouseMove(args);
    // Until a drag starts, jitter is ignored: pressed at (10, 10), a move to (13, 14) does nothing
    // and one to (15, 10) starts the drag; after that every move follows.
    if (!moved && std::abs(args.x - pressX) < DRAG_THRESHOLD &&
        std::abs(args.y - pressY) < DRAG_THRESHOLD)
        return result;
    // A move without a press on this piece never drags it.
    if (pressed && IsEnabledInTree()) {
        MoveBy(args.x - pressX, args.y - pressY);
        moved = true;
    }
    return result;
}

void PmFigureElement::KeepInParent(int32_t& x, int32_t& y) const {
    if (parent == nullptr)
        return;
    x = std::max(x, 0);
    y = std::max(y, 0);
    // The right edge is left free: a piece may hang over it with its empty cells.
    if (y + Height() > parent->Height())
        y = parent->Height() - Height();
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
    // Example with s = 20: v = 29 gives m = 9 and snaps to 20; v = 33 snaps to 40; v = -7 gives m
    // = 13 and snaps to 0.
    return m < s / 2 ? v - m : v - m + s;
}

void PmFigureElement::RequestMove(int32_t x, int32_t y) {
    // Clamped here for the arrow keys too, and again after OnMouseUp's snap, which can round a
    // kept position back past the bottom edge.
    KeepInParent(x, y);
    if (listener != nullptr)
        listener->PieceMoved(*this, x, y);
    else
        MoveTo(x, y);
}

bool PmFigureElement::OnMouseUp(const MouseEventArgs& args) {
    const bool result = Window::OnMouseUp(args);
    // A release that no press on this piece began (the stylus went down elsewhere) changes
    // nothing: only a tap on the piece turns it.
    if (!pressed)
        return result;
    // Read before the reset below, which readies the piece for the next press.
    const bool wasMoved = moved;
    pressX = 0;
    pressY = 0;
    moved = false;
    pressed = false;
    if (!IsEnabledInTree()) {
        // A piece disabled while held goes back to where the press began.
        MoveTo(pressedAtX, pressedAtY);
        return result;
    }
    if (wasMoved) {
        int32_t x = X();
        int32_t y = Y();
        KeepInParent(x, y);
        // Back to where the press began first: the game decides where the piece lies.
        MoveTo(pressedAtX, pressedAtY);
        RequestMove(Snap(x), Snap(y));
    } else if (listener != nullptr) {
        listener->PieceTurned(*this);
    }
    return result;
}

bool PmFigureElement::OnLostFocus(const WindowChangeEventArgs&) {
    // Losing focus leaves the piece as it is and reports the event as not handled.
    return false;
}

bool PmFigureElement::OnKeyDown(const KeyboardEventArgs& args) {
    // A disabled piece hands every key to the base.
    if (!IsEnabledInTree())
        return Window::OnKeyDown(args);
    // The arrow keys step by one square in pixels; each step goes through RequestMove, so it is
    // clamped and left to the listener.
    const int32_t s = sqSquare;
    switch (args.key) {
    case KEY_R:
        if (listener != nullptr)
            listener->PieceTurned(*this);
        return true;
    case KEY_F:
        if (listener != nullptr)
            listener->PieceFlipped(*this);
        return true;
    case KEY_LEFT:
        RequestMove(X() - s, Y());
        return true;
    case KEY_RIGHT:
        RequestMove(X() + s, Y());
        return true;
    case KEY_UP:
        RequestMove(X(), Y() - s);
        return true;
    case KEY_DOWN:
        RequestMove(X(), Y() + s);
        return true;
    default:
        return Window::OnKeyDown(args);
    }
}

std::string PmFigureElement::Describe() const {
    const int32_t piece = PieceIndex();
    if (piece < 0)
        return "piece none";
    // The placement is counted from the figure to build, or from the parent when no such figure is
    // found.
    return "piece " + DescribePentominoPiece(piece, PlacementOn(Target()));
}

} // namespace UI
