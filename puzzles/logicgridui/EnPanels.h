#pragma once

#include "puzzles/ui/Window.h"

#include <cstdint>
#include <string>
#include <vector>

class LogicGridPuzzle;

namespace UI {
class MyWndFactory;
} // namespace UI

// Installs the creators of "EnPanel", "EnVHints" and "EnHHints" in the program's factory. The
// program and the data pack tool both call it, so the compiled layout keeps the panels.
void InstallLogicGridWindows(UI::MyWndFactory& factory);

// Geometry of the candidate grid and the symbol strips.
namespace LogicGridLayout {
constexpr int32_t CELL_W = 80;
constexpr int32_t CELL_H = 68;
constexpr int32_t SMALL_W = 28;
constexpr int32_t SMALL_H = 30;
constexpr int32_t SMALL_ROW_STRIDE = 168;
constexpr int32_t LARGE_W = 76;
constexpr int32_t LARGE_H = 70;
constexpr int32_t LARGE_ROW_STRIDE = 456;
} // namespace LogicGridLayout

// What the three panels share: the puzzle they show (their user value, not owned) and the
// small symbol strip.
class EnPuzzleWindow : public UI::Window {
public:
    EnPuzzleWindow(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    void SetPuzzle(LogicGridPuzzle* value);
    [[nodiscard]] LogicGridPuzzle* Puzzle() const { return puzzle; }
    // The puzzle changed: every window of the tree showing it draws again (the hint panels mark
    // the clues a change contradicts).
    void MarkPuzzleChanged();
    // The outline of a contradicted clue sits a pixel outside its tile, and a tile may touch
    // the window's edge: a margin of two pixels holds it.
    [[nodiscard]] Graphics::Rect OwnDrawnRect(int32_t ax, int32_t ay) const override {
        return {ax - 2, ay - 2, Width() + 4, Height() + 4};
    }

protected:
    // The small tile of (row, value) at (x, y), cut to the visible rectangle.
    void DrawSmall(int32_t x, int32_t y, int32_t row, int32_t value) const;
    void DrawImageAt(int32_t x, int32_t y, int32_t image) const;
    // A frame of two lines round (x, y, w, h) with a cross bar through its top corners: the
    // contradicted clue's outline, told apart by its shape as well as its colour.
    void DrawOutline(int32_t x, int32_t y, int32_t w, int32_t h) const;
    // The clue texts of one panel, in list order, the contradicted ones marked "!".
    [[nodiscard]] std::string DescribeClues(int32_t panel) const;
    [[nodiscard]] int32_t ImageIndexOf(const String& name) const;

    LogicGridPuzzle* puzzle = nullptr;
    int32_t smallSymb = -1;
};

// The candidate grid: a cell per column and attribute row, showing either the determined value
// large or the values still possible small. A press on a small value rules it out.
class EnPanel final : public EnPuzzleWindow {
public:
    EnPanel(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    void Draw() override;
    bool OnMouseDown(const UI::MouseEventArgs& args) override;
    // The base keys, then "smallSymb" and "largeSymb".
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "EnPanel"; }
    // The panel's own keys; the base keys were read by the base constructor.
    void LoadOwnParams(UI::UIParams* params);
    // "playing|won|lost" then, per attribute row, each column's possible values.
    [[nodiscard]] std::string Describe() const override;

    // Rules out value v of cell (column, row) as a press would; false when nothing changed.
    bool Eliminate(int32_t column, int32_t row, int32_t value);
    // Where the centre of candidate v of cell (column, row) lies, relative to the panel.
    static void CandidateCentre(int32_t column, int32_t row, int32_t value, int32_t& x, int32_t& y);

    // The keyboard cursor over the candidates; hidden until a key moves it.
    void MoveCursor(int32_t dx, int32_t dy);
    void ShowCursor(bool shown);
    [[nodiscard]] bool CursorShown() const { return cursorShown; }
    [[nodiscard]] int32_t CursorColumn() const { return cursorColumn; }
    [[nodiscard]] int32_t CursorRow() const { return cursorRow; }
    [[nodiscard]] int32_t CursorValue() const { return cursorValue; }
    // Space: rules the candidate under the cursor out. Enter: sets it as the cell's value.
    bool RuleOutAtCursor();
    bool SetAtCursor();

private:
    int32_t largeSymb = -1;
    bool cursorShown = false;
    int32_t cursorColumn = 0;
    int32_t cursorRow = 0;
    int32_t cursorValue = 1;
};

// The clues that hold for one column (kind 0, "under"): two symbols above each other.
class EnVHints final : public EnPuzzleWindow {
public:
    EnVHints(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    void Draw() override;
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "EnVHints"; }
    void LoadOwnParams(UI::UIParams* params);
    [[nodiscard]] std::string Describe() const override;
};

// The neighbour, direction and between clues: three symbols in a row with a marker.
class EnHHints final : public EnPuzzleWindow {
public:
    EnHHints(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params);

    void Draw() override;
    void LoadParams(UI::UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "EnHHints"; }
    void LoadOwnParams(UI::UIParams* params);
    [[nodiscard]] std::string Describe() const override;

private:
    int32_t hint1 = -1;
    int32_t hint2 = -1;
    int32_t hint3 = -1;
};
