/*
 * Three windows draw one shared LogicGridPuzzle, held by pointer and set through SetPuzzle.
 * EnPanel draws the candidate grid: each cell shows its determined value large or its remaining
 * candidates small. EnVHints draws the under clues and EnHHints the near, direction and between
 * clues, outlining any clue that ContradictedClues reports. Presses and cursor keys on the grid
 * eliminate candidates in the puzzle's CandidateCube, then MarkPuzzleChanged marks every window in
 * the tree showing the same puzzle, so the hint panels redraw against the new candidates. Each
 * panel reads its image names in LoadOwnParams, from its constructor and again from LoadParams,
 * and the Describe methods give text summaries of what is drawn.
 */
#include "puzzles/logicgridui/EnPanels.h"

#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowFactory.h"

#include <algorithm>

using namespace LogicGridLayout;

namespace {

// The outline of a contradicted clue and the keyboard cursor.
constexpr uint32_t OUTLINE_COLOUR = 0xFFE02020;
constexpr uint32_t OUTLINE_INNER = 0xFFFFFFFF;
constexpr uint32_t CURSOR_COLOUR = 0xFF2060E0;

// Where candidate v sits inside its cell: two lines of three.
int32_t CandidateX(int32_t value) {
    // Values 1 to 3 sit on the first line and 4 to 6 on the second, 26 pixels apart while a tile
    // is SMALL_W (28) wide, so neighbouring tiles overlap by two pixels; value 5 lands at (26,
    // 28).
    return ((value - 1) % 3) * 26;
}
int32_t CandidateY(int32_t value) {
    return ((value - 1) / 3) * 28;
}

// A linear search, used to test whether a clue's list index is among the contradicted ones.
bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Each name maps to the creator template for its class; the results of SetCreator are discarded.
void InstallLogicGridWindows(UI::MyWndFactory& factory) {
    static_cast<void>(factory.SetCreator(u"EnPanel", &UI::CreateWindowOf<EnPanel>));
    static_cast<void>(factory.SetCreator(u"EnVHints", &UI::CreateWindowOf<EnVHints>));
    static_cast<void>(factory.SetCreator(u"EnHHints", &UI::CreateWindowOf<EnHHints>));
}

// ---------------------------------------------------------------------------------------------

EnPuzzleWindow::EnPuzzleWindow(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : UI::Window(parent, manager, params) {}

namespace {

// Walks the whole tree depth first; a window is marked when it is a puzzle window whose puzzle
// pointer is the same one, so a null puzzle matches every window that also has none.
void MarkWindowsShowing(UI::Window* window, const LogicGridPuzzle* puzzle) {
    if (const auto* shows = dynamic_cast<EnPuzzleWindow*>(window);
        shows != nullptr && shows->Puzzle() == puzzle)
        window->MarkChanged();
    for (uint32_t i = 0; i < window->ChildCount(); ++i)
        MarkWindowsShowing(window->ChildAt(i), puzzle);
}

} // namespace

// Climbing to the root first reaches the hint panels in other branches, not only this window's
// children.
void EnPuzzleWindow::MarkPuzzleChanged() {
    UI::Window* top = this;
    while (top->Parent() != nullptr)
        top = top->Parent();
    MarkWindowsShowing(top, puzzle);
}

// Marks only this window; the puzzle is not owned and other windows showing it are not told.
void EnPuzzleWindow::SetPuzzle(LogicGridPuzzle* value) {
    puzzle = value;
    MarkChanged();
}

// Returns -1 without a renderer; every drawing helper treats a negative index as "no image" and
// draws nothing.
int32_t EnPuzzleWindow::ImageIndexOf(const String& name) const {
    UI::Renderer* renderer = UI::RendererOf(*this);
    return renderer != nullptr ? renderer->GetImageIndex(name) : -1;
}

// A missing image, for example a hint name the renderer does not know, is skipped; without a
// visible rectangle no clip rectangle is passed.
void EnPuzzleWindow::DrawImageAt(int32_t x, int32_t y, int32_t image) const {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr || image < 0)
        return;
    const std::optional<Graphics::Rect> visible = GetVisibleRect();
    static_cast<void>(renderer->DrawImage(x, y, image, UI::IMAGE_BLIT, nullptr, nullptr,
                                          visible ? &*visible : nullptr));
}

void EnPuzzleWindow::DrawSmall(int32_t x, int32_t y, int32_t row, int32_t value) const {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr || smallSymb < 0)
        return;
    // Each row's strip holds six tiles, since SMALL_ROW_STRIDE is 6 × SMALL_W; row 2, value 5 is
    // cut from x = 2 × 168 + 4 × 28 = 448.
    const Graphics::Rect source{row * SMALL_ROW_STRIDE + (value - 1) * SMALL_W, 0, SMALL_W,
                                SMALL_H};
    const std::optional<Graphics::Rect> visible = GetVisibleRect();
    static_cast<void>(renderer->DrawImage(x, y, smallSymb, UI::IMAGE_BLIT, &source, nullptr,
                                          visible ? &*visible : nullptr));
}

void EnPuzzleWindow::DrawOutline(int32_t x, int32_t y, int32_t w, int32_t h) const {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr)
        return;
    const std::optional<Graphics::Rect> visible = GetVisibleRect();
    const Graphics::Rect* clip = visible ? &*visible : nullptr;
    // Outer frame two pixels wide, a light inner line so it shows on dark and light tiles alike.
    for (const auto& [inset, colour, thick] :
         {std::tuple{0, OUTLINE_COLOUR, 2}, std::tuple{2, OUTLINE_INNER, 1}}) {
        // Pass one draws the two-pixel frame at the edge, pass two a one-pixel line just inside
        // it; for w = 30 the outer verticals cover x..x+1 and x+28..x+29, the inner ones x+2 and
        // x+27.
        const int32_t fx = x + inset;
        const int32_t fy = y + inset;
        const int32_t fw = w - 2 * inset;
        const int32_t fh = h - 2 * inset;
        static_cast<void>(renderer->FillRect(fx, fy, fw, thick, colour, clip));
        static_cast<void>(renderer->FillRect(fx, fy + fh - thick, fw, thick, colour, clip));
        static_cast<void>(renderer->FillRect(fx, fy, thick, fh, colour, clip));
        static_cast<void>(renderer->FillRect(fx + fw - thick, fy, thick, fh, colour, clip));
    }
    // A diagonal stroke across the clue: the mark reads without colour.
    const int32_t span = std::min(w, h);
    // Two one-pixel lines, side by side, make a stroke two pixels wide over the top-left square of
    // side min(w, h); for a horizontal clue's 82 × 32 outline that square is 32 pixels.
    for (int32_t i = 0; i < 2; ++i) {
        static_cast<void>(
            renderer->DrawLine(x + i, y, x + span - 1 + i, y + span - 1, OUTLINE_COLOUR));
    }
}

// The contradicted indices are positions in GetClues, so i, not the count of shown clues, is
// looked up; with two clues the result reads like "2 clues: A1 is near to B2; !C3 is near to D1",
// and with none just "0 clues".
std::string EnPuzzleWindow::DescribeClues(int32_t panel) const {
    if (puzzle == nullptr)
        return "no puzzle";
    const std::vector<int32_t> broken = puzzle->ContradictedClues();
    std::string line;
    int32_t count = 0;
    const auto& clues = puzzle->GetClues();
    for (size_t i = 0; i < clues.size(); ++i) {
        if (clues[i]->IsOpening() || clues[i]->GetHintPanel() != panel)
            continue;
        line += count == 0 ? "" : "; ";
        if (Contains(broken, static_cast<int32_t>(i)))
            line += "!";
        line += clues[i]->GetText().ToUtf8();
        ++count;
    }
    return std::to_string(count) + " clues" + (count > 0 ? ": " + line : std::string());
}

// ---------------------------------------------------------------------------------------------

EnPanel::EnPanel(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : EnPuzzleWindow(parent, manager, params) {
    // A virtual call made during the base constructor cannot reach this class's override, so the
    // panel's own keys are read here.
    LoadOwnParams(params);
}

void EnPanel::LoadParams(UI::UIParams* params) {
    UI::Window::LoadParams(params);
    LoadOwnParams(params);
}

// Null params leave the indices as they were, -1 on first use; an absent key falls back to the
// default image name.
void EnPanel::LoadOwnParams(UI::UIParams* params) {
    if (params != nullptr) {
        smallSymb = ImageIndexOf(params->GetString(u"smallSymb", String(u"Symb")));
        largeSymb = ImageIndexOf(params->GetString(u"largeSymb", String(u"bigSymb")));
    }
}

// Cells are CELL_W × CELL_H (80 × 68). The base Draw runs last, so child windows paint over the
// grid.
void EnPanel::Draw() {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (puzzle != nullptr && renderer != nullptr) {
        const CandidateCube& cube = puzzle->GetCandidates();
        const int32_t n = puzzle->Size();
        const int32_t x0 = AbsoluteX();
        const int32_t y0 = AbsoluteY();
        const std::optional<Graphics::Rect> visible = GetVisibleRect();
        const Graphics::Rect* clip = visible ? &*visible : nullptr;
        for (int32_t c = 0; c < n; ++c) {
            for (int32_t r = 0; r < n; ++r) {
                const int32_t cx = x0 + c * CELL_W;
                const int32_t cy = y0 + r * CELL_H;
                if (cube.IsDetermined(c, r)) {
                    const int32_t v = cube.DeterminedValue(c, r);
                    if (largeSymb >= 0) {
                        // The large strip also holds six tiles per row (456 = 6 × 76); the tile is
                        // drawn three pixels above the cell top.
                        const Graphics::Rect source{r * LARGE_ROW_STRIDE + (v - 1) * LARGE_W, 0,
                                                    LARGE_W, LARGE_H};
                        static_cast<void>(renderer->DrawImage(
                            cx + 1, cy - 3, largeSymb, UI::IMAGE_BLIT, &source, nullptr, clip));
                    }
                    continue;
                }
                // Only candidates the cube still holds possible get a tile; ruled-out slots stay
                // empty.
                for (int32_t v = 1; v <= n; ++v) {
                    if (cube.IsPossible(c, r, v))
                        DrawSmall(cx + CandidateX(v), cy + CandidateY(v), r, v);
                }
            }
        }
        // Two nested one-pixel frames, the inner inset by one, around the cursor's candidate tile.
        if (cursorShown) {
            const int32_t x = x0 + cursorColumn * CELL_W + CandidateX(cursorValue);
            const int32_t y = y0 + cursorRow * CELL_H + CandidateY(cursorValue);
            for (int32_t i = 0; i < 2; ++i) {
                static_cast<void>(
                    renderer->FillRect(x + i, y + i, SMALL_W - 2 * i, 1, CURSOR_COLOUR, clip));
                static_cast<void>(renderer->FillRect(x + i, y + SMALL_H - 1 - i, SMALL_W - 2 * i, 1,
                                                     CURSOR_COLOUR, clip));
                static_cast<void>(
                    renderer->FillRect(x + i, y + i, 1, SMALL_H - 2 * i, CURSOR_COLOUR, clip));
                static_cast<void>(renderer->FillRect(x + SMALL_W - 1 - i, y + i, 1, SMALL_H - 2 * i,
                                                     CURSOR_COLOUR, clip));
            }
        }
    }
    UI::Window::Draw();
}

// Determined cells and values already ruled out are refused before the cube is touched, so a press
// cannot empty a cell. The windows are marked even when the cube reports no change.
bool EnPanel::Eliminate(int32_t column, int32_t row, int32_t value) {
    if (puzzle == nullptr)
        return false;
    const int32_t n = puzzle->Size();
    if (column < 0 || row < 0 || column >= n || row >= n || value < 1 || value > n)
        return false;
    CandidateCube& cube = puzzle->GetCandidates();
    if (cube.IsDetermined(column, row) || !cube.IsPossible(column, row, value))
        return false;
    const bool changed = cube.Eliminate(column, row, value);
    MarkPuzzleChanged();
    return changed;
}

bool EnPanel::OnMouseDown(const UI::MouseEventArgs& args) {
    // A disabled grid (a menu or box open over it) rules nothing out.
    if (puzzle != nullptr && IsEnabledInTree() && args.x >= 0 && args.y >= 0) {
        // A press at (150, 110) gives column 1 and row 1; y % 68 = 42 picks the lower line, and x
        // % 80 = 70 picks the third across, so v = 6. Columns, rows or values beyond the puzzle
        // are rejected by Eliminate.
        const int32_t c = args.x / CELL_W;
        const int32_t r = args.y / CELL_H;
        // The candidate rows are 28 pixels apart but a press counts 36 to the line: the lower
        // line's tiles are easier to hit on the small screen.
        const int32_t v = ((args.y % CELL_H) / 36) * 3 + (args.x % CELL_W) / SMALL_W + 1;
        static_cast<void>(Eliminate(c, r, v));
    }
    return UI::Window::OnMouseDown(args);
}

// Value 5 of cell (0, 0) gives (42, 50), inside its drawn tile (x 26..53, y 28..57) and inside its
// press area (x 28..55, y 36..67).
void EnPanel::CandidateCentre(int32_t column, int32_t row, int32_t value, int32_t& x, int32_t& y) {
    // Inside both the drawn tile and the press area of the value.
    x = column * CELL_W + ((value - 1) % 3) * SMALL_W + SMALL_W / 2;
    y = row * CELL_H + ((value - 1) / 3) * 36 + 14;
}

void EnPanel::ShowCursor(bool shown) {
    cursorShown = shown;
    MarkChanged();
}

// Without a puzzle the steps assume LogicGridPuzzle::MaxSize. The first key only shows the cursor
// and does not move it.
void EnPanel::MoveCursor(int32_t dx, int32_t dy) {
    const int32_t n = puzzle != nullptr ? puzzle->Size() : LogicGridPuzzle::MaxSize;
    if (!cursorShown) {
        ShowCursor(true);
        return;
    }
    // The cursor walks over candidates: three across and two down in every cell. Values above
    // N are stepped over.
    auto clampValue = [n](int32_t v) { return std::min(v, n); };
    if (dx != 0) {
        // Slots number the candidate positions along the whole line across all columns, so
        // stepping past the third slot of a cell enters the next cell. For n = 4 at column 0,
        // value 4, a step right skips the slots for 5 and 6 and lands on value 4 of column 1.
        int32_t slot = cursorColumn * 3 + (cursorValue - 1) % 3 + dx;
        const int32_t line = (cursorValue - 1) / 3;
        // Skip slots whose value does not exist at this size.
        while (slot >= 0 && slot < n * 3 && line * 3 + slot % 3 + 1 > n)
            slot += dx;
        // A step past either edge leaves the cursor where it was.
        if (slot >= 0 && slot < n * 3) {
            cursorColumn = slot / 3;
            cursorValue = line * 3 + slot % 3 + 1;
        }
    }
    if (dy != 0) {
        // The vertical slot counts two lines per row; for n = 4 at value 3, a step down skips the
        // empty slot of 6 and lands on value 3 of the next row.
        int32_t slot = cursorRow * 2 + (cursorValue - 1) / 3 + dy;
        const int32_t across = (cursorValue - 1) % 3;
        while (slot >= 0 && slot < n * 2 && (slot % 2) * 3 + across + 1 > n)
            slot += dy;
        if (slot >= 0 && slot < n * 2) {
            cursorRow = slot / 2;
            cursorValue = (slot % 2) * 3 + across + 1;
        }
    }
    // Clamping keeps a cursor placed on a larger puzzle inside a smaller one.
    cursorValue = clampValue(cursorValue);
    cursorColumn = std::clamp(cursorColumn, 0, n - 1);
    cursorRow = std::clamp(cursorRow, 0, n - 1);
    MarkChanged();
}

// The first key only shows the cursor and reports true although nothing was ruled out.
bool EnPanel::RuleOutAtCursor() {
    if (!cursorShown) {
        ShowCursor(true);
        return true;
    }
    return Eliminate(cursorColumn, cursorRow, cursorValue);
}

bool EnPanel::SetAtCursor() {
    if (!cursorShown) {
        ShowCursor(true);
        return true;
    }
    if (puzzle == nullptr)
        return false;
    CandidateCube& cube = puzzle->GetCandidates();
    const int32_t n = puzzle->Size();
    // Only upper bounds are checked: MoveCursor clamps the cursor to zero or more.
    if (cursorColumn >= n || cursorRow >= n || cursorValue > n ||
        cube.IsDetermined(cursorColumn, cursorRow) ||
        !cube.IsPossible(cursorColumn, cursorRow, cursorValue))
        return false;
    // As if every other candidate of the cell had been ruled out by hand.
    for (int32_t v = 1; v <= n; ++v) {
        // Once the cube reports the cell determined, the remaining candidates are left alone.
        if (v != cursorValue && cube.IsPossible(cursorColumn, cursorRow, v) &&
            !cube.IsDetermined(cursorColumn, cursorRow))
            static_cast<void>(cube.Eliminate(cursorColumn, cursorRow, v));
    }
    MarkPuzzleChanged();
    return true;
}

// For a 3×3 game this reads like "playing 3x3 | A 123/13/2 | B ... | cursor A1 column 1": one
// letter per attribute row, then each column's possible values separated by "/".
std::string EnPanel::Describe() const {
    if (puzzle == nullptr)
        return "no puzzle";
    std::string line;
    switch (puzzle->Check()) {
    case LogicGridPuzzle::Status::Playing:
        line = "playing";
        break;
    case LogicGridPuzzle::Status::Won:
        line = "won";
        break;
    case LogicGridPuzzle::Status::Lost:
        line = "lost";
        break;
    }
    const int32_t n = puzzle->Size();
    line += " " + std::to_string(n) + "x" + std::to_string(n);
    const CandidateCube& cube = puzzle->GetCandidates();
    for (int32_t r = 0; r < n; ++r) {
        line += r == 0 ? " | " : " | ";
        line += static_cast<char>('A' + r);
        for (int32_t c = 0; c < n; ++c) {
            line += c == 0 ? " " : "/";
            for (int32_t v = 1; v <= n; ++v) {
                if (cube.IsPossible(c, r, v))
                    line += static_cast<char>('0' + v);
            }
        }
    }
    if (cursorShown) {
        line += " | cursor " + std::string(1, static_cast<char>('A' + cursorRow)) +
                std::to_string(cursorValue) + " column " + std::to_string(cursorColumn + 1);
    }
    return line;
}

// ---------------------------------------------------------------------------------------------

EnVHints::EnVHints(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : EnPuzzleWindow(parent, manager, params) {
    LoadOwnParams(params);
}

void EnVHints::LoadParams(UI::UIParams* params) {
    UI::Window::LoadParams(params);
    LoadOwnParams(params);
}

void EnVHints::LoadOwnParams(UI::UIParams* params) {
    if (params != nullptr)
        smallSymb = ImageIndexOf(params->GetString(u"smallSymb", String(u"Symb")));
}

// Only clues on panel 0 that are PairRules are drawn; k counts drawn clues, laying them out five
// across at 26-pixel steps, with 62 pixels between lines, while i keeps the list index for the
// contradiction lookup.
void EnVHints::Draw() {
    if (puzzle != nullptr) {
        const int32_t x0 = AbsoluteX();
        const int32_t y0 = AbsoluteY();
        const std::vector<int32_t> broken = puzzle->ContradictedClues();
        int32_t k = 0;
        const auto& clues = puzzle->GetClues();
        for (size_t i = 0; i < clues.size(); ++i) {
            if (clues[i]->GetHintPanel() != 0)
                continue;
            const auto* pair = dynamic_cast<const PairRule*>(clues[i].get());
            if (pair == nullptr)
                continue;
            const int32_t x = x0 + (k % 5) * 26;
            // Clue k = 7 sits at (52, 62); its second item is 28 pixels below the first.
            const int32_t y = y0 + (k / 5) * 62;
            DrawSmall(x, y, pair->row1, pair->value1);
            DrawSmall(x, y + 28, pair->row2, pair->value2);
            if (Contains(broken, static_cast<int32_t>(i)))
                DrawOutline(x - 1, y - 1, SMALL_W + 2, 28 + SMALL_H + 2);
            ++k;
        }
    }
    UI::Window::Draw();
}

std::string EnVHints::Describe() const {
    return DescribeClues(0);
}

// ---------------------------------------------------------------------------------------------

EnHHints::EnHHints(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : EnPuzzleWindow(parent, manager, params) {
    LoadOwnParams(params);
}

void EnHHints::LoadParams(UI::UIParams* params) {
    UI::Window::LoadParams(params);
    LoadOwnParams(params);
}

// hint1, hint2 and hint3 are the markers for near, direction and between clues, in that order.
void EnHHints::LoadOwnParams(UI::UIParams* params) {
    if (params != nullptr) {
        smallSymb = ImageIndexOf(params->GetString(u"smallSymb", String(u"Symb")));
        hint1 = ImageIndexOf(params->GetString(u"hint1", String(u"Hint1")));
        hint2 = ImageIndexOf(params->GetString(u"hint2", String(u"Hint2")));
        hint3 = ImageIndexOf(params->GetString(u"hint3", String(u"Hint3")));
    }
}

// Clues are picked by kind rather than by panel; DescribeClues picks by panel, and the three kinds
// shown here are exactly those whose GetHintPanel returns 1.
void EnHHints::Draw() {
    if (puzzle != nullptr) {
        const int32_t x0 = AbsoluteX();
        const int32_t y0 = AbsoluteY();
        const std::vector<int32_t> broken = puzzle->ContradictedClues();
        int32_t k = 0;
        const auto& clues = puzzle->GetClues();
        for (size_t i = 0; i < clues.size(); ++i) {
            const int32_t kind = clues[i]->GetKind();
            if (kind != Rule::KindNear && kind != Rule::KindDirection && kind != Rule::KindBetween)
                continue;
            const auto* pair = dynamic_cast<const PairRule*>(clues[i].get());
            if (pair == nullptr)
                continue;
            // Four clues per line, 82 pixels apart and 34 pixels between lines; clue k = 5 sits at
            // (82, 34). Item 1 is at x, the marker or middle item at x + 26, item 2 at x + 52.
            const int32_t x = x0 + (k % 4) * 82;
            const int32_t y = y0 + (k / 4) * 34;
            DrawSmall(x, y, pair->row1, pair->value1);
            if (kind == Rule::KindBetween) {
                // The static_cast relies on KindBetween being returned only by BetweenRule. The
                // between marker is drawn over the middle item.
                const auto* between = static_cast<const BetweenRule*>(pair);
                DrawSmall(x + 26, y, between->rowM, between->valueM);
                DrawImageAt(x + 26, y, hint3);
            } else {
                DrawImageAt(x + 26, y, kind == Rule::KindNear ? hint1 : hint2);
            }
            DrawSmall(x + 52, y, pair->row2, pair->value2);
            if (Contains(broken, static_cast<int32_t>(i)))
                DrawOutline(x - 1, y - 1, 52 + SMALL_W + 2, SMALL_H + 2);
            ++k;
        }
    }
    UI::Window::Draw();
}

std::string EnHHints::Describe() const {
    return DescribeClues(1);
}
