#pragma once

#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoShapes.h"
#include "puzzles/ui/Window.h"

#include <array>
#include <string>

class PmFigure;

namespace UI {

class PmFigureElement;

// What a piece asks of the screen: the gestures the player made on it. The screen applies them
// to its game and shows the result on every piece (ShowPlacement), so a refused gesture simply
// puts the piece back where the game has it.
class PmPieceListener {
public:
    virtual ~PmPieceListener() = default;
    // Dragged and released, or stepped by an arrow key: the top-left corner of its 5 x 5 grid
    // would now lie at (x, y) in its parent, already snapped to the square grid and kept inside
    // the parent.
    virtual void PieceMoved(PmFigureElement& piece, int32_t x, int32_t y) = 0;
    // Tapped or R: the next orientation of its run.
    virtual void PieceTurned(PmFigureElement& piece) = 0;
    // F: its mirror image.
    virtual void PieceFlipped(PmFigureElement& piece) = 0;
};

// One of the twelve pieces ("figLine" below "pmFiguresLayer"): dragged to move, tapped to turn;
// with the piece picked, R turns, F flips and the arrows move it one square. Only its own
// squares take the stylus. It shows what the screen's game says: where it lies, its orientation
// and whether each square lies on the figure to build, off it, or on a square another piece
// covers too.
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
    // The squares of the shape's box and the outline just past them.
    [[nodiscard]] Graphics::Rect OwnDrawnRect(int32_t ax, int32_t ay) const override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    bool OnMouseUp(const MouseEventArgs& args) override;
    bool OnMouseMove(const MouseEventArgs& args) override;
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
    // Shows the piece as the board has it: x and y are the top-left corner in the parent, the
    // orientation and the looks of its squares are the board's.
    void ShowPlacement(int32_t x, int32_t y, const PentominoBoard& board);

    void SetListener(PmPieceListener* value) { listener = value; }
    // Index 0-11 of the piece in the shape table's piece order, or -1 when "num" starts none.
    [[nodiscard]] int32_t PieceIndex() const;
    [[nodiscard]] int32_t Orientation() const { return orientation; }
    [[nodiscard]] int32_t ShapeIndex() const { return num + orientation; }
    [[nodiscard]] int32_t SquareSize() const { return sqSquare; }
    // Where the layout put it in its parent.
    [[nodiscard]] int32_t HomeX() const { return homeX; }
    [[nodiscard]] int32_t HomeY() const { return homeY; }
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
    // A position kept inside the parent: not left of or above it, not below its bottom.
    void KeepInParent(int32_t& x, int32_t& y) const;
    // Asks the listener for a move to (x, y), kept inside the parent; without one the piece
    // simply goes there.
    void RequestMove(int32_t x, int32_t y);

    int32_t num = 0;
    int32_t count = 0;
    int32_t sqSquare = 0;
    int32_t orientation = 0;
    int32_t homeX = 0;
    int32_t homeY = 0;
    bool pressed = false;
    bool moved = false;
    int32_t pressX = 0;
    int32_t pressY = 0;
    // Where the piece lay when the press began: a refused drag goes back there.
    int32_t pressedAtX = 0;
    int32_t pressedAtY = 0;
    std::array<Square, PM_SHAPE_CELLS> squares{};
    PmPieceListener* listener = nullptr;
};

} // namespace UI
