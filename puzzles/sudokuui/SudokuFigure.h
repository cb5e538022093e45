#pragma once

#include "puzzles/sudoku/SudokuBoard.h"
#include "puzzles/sudoku/SudokuTints.h"
#include "puzzles/ui/Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UI {
class MyWndFactory;
class Renderer;
} // namespace UI
class StyleElement;

// Installs the creators of "SudokuFigure" and "SuDrawPanel" in the program's factory. The program
// and the data pack tool both call it, so the compiled layout keeps the board and the overlay.
void InstallSudokuWindows(UI::MyWndFactory& factory);

// Told of a press on a cell of the board; the screen runs the selection and the digit pop-up,
// which involve windows the board does not own.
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

    // The style elements the tints are drawn with: every cell holding the selected digit, each
    // live mark of it, and the row, column and box of an empty selected cell.
    static constexpr const char16_t* SAME_ELEMENT = u"suSameDigit";
    static constexpr const char16_t* SAME_MARK_ELEMENT = u"suSameMark";
    static constexpr const char16_t* AREA_ELEMENT = u"suArea";

    // The tints around the selected cell (when shown), then digits with the fonts "DigitsBlack"
    // (given), "DigitsGreen" (editable), "DigitsRed" (conflict) and marks as tiles of
    // "SmallDigits" / "SmallDigitsOFF". Children are not drawn.
    void Draw() override;
    // A press on a cell goes to the listener; the window raises no event of its own.
    bool OnMouseDown(const UI::MouseEventArgs& args) override;
    // "sqSize", "lineW", "lineH", "fntOffX", "fntOffY", "smallOFF", in that order.
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "SudokuFigure"; }
    // cells=<81 digits, . empty> givens=<81 of g or .> marks=<cell:digits,...; ~d crossed>
    // conflicts=<cells> hint=<step:|wrong:cells or -> selected=<cell or -> won=yes|no
    // same=<cells tinted for holding the selected digit or -> samemarks=<cells whose mark of it
    // is tinted or -> area=<cells of the empty selected cell's row, column and box or ->
    // usedup=<digits placed nine times or ->
    [[nodiscard]] std::string Describe() const override;

    void SetBoard(const SudokuBoard* value);
    void SetListener(SudokuCellListener* value) { listener = value; }
    // The cell the selection frame is on (-1: none), for Describe.
    void SetSelected(int32_t cell);
    // Whether the cells around the selection are tinted (an option of the player's).
    void SetTintsShown(bool shown);
    // Whether used-up digits are shown as such (drawn by the screen's pencil buttons and pop-up;
    // the board reports them for scripts).
    void SetUsedUpShown(bool shown) { usedUpShown = shown; }
    // What is tinted now: nothing when the tints are off, no cell is selected or a hint shows.
    [[nodiscard]] SudokuTints Tints() const;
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
    // The tints under the digits, each cell or mark tile filled with its style element.
    void DrawTints(UI::Renderer& renderer, const Graphics::Rect* clip, int32_t tileW,
                   int32_t tileH);

    int32_t sqSize = 13;
    int32_t lineW = 2;
    int32_t lineH = 2;
    int32_t fntOffX = 2;
    int32_t fntOffY = 2;
    int32_t smallOFF = 0;
    const SudokuBoard* board = nullptr;
    SudokuCellListener* listener = nullptr;
    int32_t selected = -1;
    bool tintsShown = true;
    bool usedUpShown = true;
    // Looked up at the first draw that finds them; the style lives as long as the program.
    StyleElement* sameElement = nullptr;
    StyleElement* sameMarkElement = nullptr;
    StyleElement* areaElement = nullptr;
    std::vector<int32_t> highlight;
    Highlight highlightKind = Highlight::None;
};
