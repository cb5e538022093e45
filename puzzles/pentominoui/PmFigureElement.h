#pragma once

#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoShapes.h"
#include "puzzles/ui/Window.h"

#include <array>
#include <string>

class PmFigure;

namespace UI {

class PmFigureElement;

// What a piece tells the screen: each change the player makes (for the undo list) and that its
// looks were worked out again (for the win test).
class PmPieceListener {
public:
    virtual ~PmPieceListener() = default;
    // kind 0: moved, (a, b) = the previous absolute position; kind 1: turned or flipped, a = the
    // previous orientation.
    virtual void PieceChanged(PmFigureElement& piece, int32_t kind, int32_t a, int32_t b) = 0;
    virtual void PieceEvaluated(PmFigureElement& piece) = 0;
};

// One of the twelve pieces ("figLine" below "pmFiguresLayer"): dragged to move, tapped to turn;
// with the piece picked, R turns, F flips and the arrows move it one square. Only its own
// squares take the stylus. Each square shows whether it lies on the figure to build, off it, or
// on a square another piece covers too.
class PmFigureElement final : public Window {
public:
    // How a square looks, in the order of the images "figSq", "figSq4", "figSq3".
    enum class Square : uint8_t {
        None,
        Off,
        OnFigure,
        Overlap
    };

    // Keys of the desktop (virtual key codes).
    static constexpr int32_t KEY_LEFT = 37;
    static constexpr int32_t KEY_UP = 38;
    static constexpr int32_t KEY_RIGHT = 39;
    static constexpr int32_t KEY_DOWN = 40;
    static constexpr int32_t KEY_F = 70;
    static constexpr int32_t KEY_R = 82;

    PmFigureElement(Window* parent, WindowManager* manager, UIParams* params);

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    bool OnMouseUp(const MouseEventArgs& args) override;
    bool OnMouseMove(const MouseEventArgs& args) override;
    bool OnGotFocus(const WindowChangeEventArgs& args) override;
    bool OnLostFocus(const WindowChangeEventArgs& args) override;
    bool OnKeyDown(const KeyboardEventArgs& args) override;
    bool HitTest(int32_t x, int32_t y) override;
    // "num", "count", "sqSquare".
    void LoadParams(UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "PmFigureElement"; }
    // "piece F x=3 y=-2 orientation=5 turns=1 flipped=yes", x and y in squares from the top-left
    // corner of the figure to build.
    [[nodiscard]] std::string Describe() const override;

    // Every filled cell of the current shape looks "figSq", every empty one shows nothing.
    void RefreshSquares();
    // Works out each square's look against the figure to build and the other pieces except
    // excluded, then tells the listener.
    void Evaluate(const PmFigureElement* excluded);

    // Back where the layout put it, first orientation, enabled.
    void ResetPiece();
    // Undo steps: the previous absolute position or orientation.
    void RestorePosition(int32_t absoluteX, int32_t absoluteY);
    void RestoreOrientation(int32_t value);

    // A tap's turn, the mirror image, a move by whole squares: each recorded for undo and
    // evaluated. False when the piece is disabled.
    bool Turn();
    bool Flip();
    bool Step(int32_t dx, int32_t dy);

    void SetListener(PmPieceListener* value) { listener = value; }
    // Index 0-11 of the piece in the shape table's piece order, or -1 when "num" starts none.
    [[nodiscard]] int32_t PieceIndex() const;
    [[nodiscard]] int32_t Orientation() const { return orientation; }
    [[nodiscard]] int32_t ShapeIndex() const { return num + orientation; }
    [[nodiscard]] int32_t SquareSize() const { return sqSquare; }
    [[nodiscard]] Square SquareAt(int32_t column, int32_t row) const {
        return squares[static_cast<size_t>(row * PM_SHAPE_SIDE + column)];
    }
    // Where it lies over the figure to build, in squares (null figure: the placement is
    // relative to the parent).
    [[nodiscard]] PentominoPlacement PlacementOn(const Window* figure) const;
    // The "figToBuild" beside it, or null.
    [[nodiscard]] PmFigure* Target() const;

private:
    [[nodiscard]] bool Filled(int32_t column, int32_t row) const;
    // The square grid's snap of one coordinate.
    [[nodiscard]] int32_t Snap(int32_t v) const;
    void KeepInParent();
    // Records a move from the last position for undo (nothing when it lies where it was).
    void Moved();

    int32_t num = 0;
    int32_t count = 0;
    int32_t sqSquare = 0;
    int32_t orientation = 0;
    int32_t homeX = 0;
    int32_t homeY = 0;
    int32_t lastX = 0;
    int32_t lastY = 0;
    bool pressed = false;
    bool moved = false;
    int32_t pressX = 0;
    int32_t pressY = 0;
    std::array<Square, PM_SHAPE_CELLS> squares{};
    PmPieceListener* listener = nullptr;
};

} // namespace UI
