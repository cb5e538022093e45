#pragma once

#include "puzzles/sudoku/SudokuBoard.h"
#include "puzzles/ui/Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UI {
class MyWndFactory;
} // namespace UI

// Installs the creators of "SudokuFigure" and "SuDrawPanel" in the program's factory. The program
// and the data pack tool both call it, so the compiled layout keeps the board and the overlay.
void InstallSudokuWindows(UI::MyWndFactory& factory);

// Told of a press on an editable cell of the board; the screen runs the selection and the digit
// pop-up, which involve windows the board does not own.
class SudokuCellListener {
public:
    virtual ~SudokuCellListener() = default;
    virtual void CellPressed(int32_t cell) = 0;
};

// The board window ("SuFigure"): draws the digits and pencil marks of the board it is given over
// the board picture the layout lays under it, and turns a press into a cell. The board itself
// (the rules and the cells) belongs to the game; this window only shows it.
class SudokuFigure final : public UI::Window {
public:
    // How a highlighted cell is tinted: the cells a hint points at, or a digit that is wrong.
    enum class Highlight : uint8_t {
        None,
        Step,
        Wrong
    };

    SudokuFigure(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    // Digits with the fonts "DigitsBlack" (given), "DigitsGreen" (editable), "DigitsRed"
    // (conflict); marks as tiles of "SmallDigits" / "SmallDigitsOFF". Children are not drawn.
    void Draw() override;
    // A press on an editable cell goes to the listener; the window raises no event of its own.
    bool OnMouseDown(const UI::MouseEventArgs& args) override;
    // "sqSize", "lineW", "lineH", "fntOffX", "fntOffY", "smallOFF", in that order.
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "SudokuFigure"; }
    // cells=<81 digits, . empty> givens=<81 of g or .> marks=<cell:digits,...; ~d crossed>
    // conflicts=<cells> hint=<step:|wrong:cells or -> selected=<cell or -> won=yes|no
    [[nodiscard]] std::string Describe() const override;

    void SetBoard(const SudokuBoard* value);
    void SetListener(SudokuCellListener* value) { listener = value; }
    // The cell the selection frame is on (-1: none), for Describe.
    void SetSelected(int32_t cell) { selected = cell; }
    // Cells to tint until the next input; the first one gets the stronger tint.
    void SetHighlight(std::vector<int32_t> cells, Highlight kind);
    void ClearHighlight() { SetHighlight({}, Highlight::None); }
    [[nodiscard]] Highlight HighlightKind() const { return highlightKind; }

    // The corner of a cell relative to the board.
    [[nodiscard]] int32_t CellX(int32_t column) const {
        return column * sqSize + (column / 3) * lineW;
    }
    [[nodiscard]] int32_t CellY(int32_t row) const { return row * sqSize + (row / 3) * lineH; }
    [[nodiscard]] int32_t SquareSize() const { return sqSize; }
    [[nodiscard]] int32_t LineW() const { return lineW; }
    [[nodiscard]] int32_t LineH() const { return lineH; }
    // Every cell holds a digit and none can be edited.
    [[nodiscard]] bool Won() const;

private:
    [[nodiscard]] std::string HighlightText() const;

    int32_t sqSize = 13;
    int32_t lineW = 2;
    int32_t lineH = 2;
    int32_t fntOffX = 2;
    int32_t fntOffY = 2;
    int32_t smallOFF = 0;
    const SudokuBoard* board = nullptr;
    SudokuCellListener* listener = nullptr;
    int32_t selected = -1;
    std::vector<int32_t> highlight;
    Highlight highlightKind = Highlight::None;
};
