#pragma once

#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/ui/ObjectGrid.h"
#include "puzzles/ui/Window.h"

#include <string>
#include <vector>

namespace UI {
class MyWndFactory;
} // namespace UI

// Installs the creators of "PmFigure" and "PmFigureElement" in the program's factory. The
// program and the data pack tool both call it, so the compiled layout keeps the board and the
// pieces.
void InstallPentominoWindows(UI::MyWndFactory& factory);

// One target figure of the figure table, drawn square by square with an outline: the figure to
// build ("figToBuild") and each choice of the chooser. The table is the program's; the screen
// hands it to every figure window when it loads (none: the window draws nothing).
class PmFigure final : public UI::Window, public UI::GridElement {
public:
    PmFigure(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    void Draw() override;
    // The grid's squares, the outline just past them and the overlay pictures.
    [[nodiscard]] Graphics::Rect OwnDrawnRect(int32_t ax, int32_t ay) const override;
    // "img", "conerimg", "sqSquare", "num", "layer", "filledFigure".
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "PmFigure"; }
    // figure N selected=yes|no solved=yes|no (or "figure N none" outside the table).
    [[nodiscard]] std::string Describe() const override;

    [[nodiscard]] int32_t FigureNumber() const override { return num; }
    void SetFigureNumber(int32_t number) override;
    void SetSelectedFlag(bool value) override;

    void SetTable(const std::vector<PentominoFigure>* value);
    // The record this window shows, or null.
    [[nodiscard]] const PentominoFigure* Figure() const;
    [[nodiscard]] int32_t SquareSize() const { return sqSquare; }
    [[nodiscard]] bool IsSelected() const { return selected; }

private:
    String img = u"figSq2";
    String conerimg = u"Corner2";
    int32_t sqSquare = 0;
    int32_t num = 0;
    String layer;
    String filledFigure;
    bool selected = false;
    const std::vector<PentominoFigure>* table = nullptr;
};

// Draws the squares of a side x side grid at the window's absolute position: each filled cell's
// image (images[j * side + i], -1 for none), then a 1-pixel outline (the image outline cut to
// 1 x s or s x 1) along every edge of a filled cell (filled[j * side + i] != 0) that has no filled
// neighbour.
void DrawSquares(const UI::Window& window, int32_t side, int32_t s, int32_t outline,
                 const uint8_t* filled, const int32_t* images);
// Where DrawSquares may draw for window with its corner at (ax, ay), the window's own rectangle
// included.
[[nodiscard]] Graphics::Rect SquaresRect(const UI::Window& window, int32_t ax, int32_t ay,
                                         int32_t side, int32_t s);
