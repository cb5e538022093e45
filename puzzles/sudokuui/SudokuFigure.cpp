/*
 * Registers the board and overlay creators and implements the board window. Draw layers the
 * selection tints, then hint or error fills, then digits and pencil marks, reading the board only
 * through the pointer that SetBoard stores. Cell corners come from CellX and CellY, which add the
 * thicker box lines to sqSize, while presses map back to cells by splitting the window evenly into
 * nine. The setters only store state and mark the window changed; Describe flattens the board,
 * highlight, selection and tints into one text line for scripts.
 */
#include "puzzles/sudokuui/SudokuFigure.h"

#include "puzzles/sudokuui/SuDrawPanel.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowFactory.h"
#include "puzzles/ui/WindowManager.h"

#include <optional>

namespace {

// The tints of highlighted cells (ARGB): the cell a hint is about, the cells that explain it,
// and a wrong digit.
constexpr uint32_t STEP_MAIN = 0x90FFD040;
constexpr uint32_t STEP_OTHER = 0x50FFE890;
constexpr uint32_t WRONG = 0x90FF5050;

} // namespace

void InstallSudokuWindows(UI::MyWndFactory& factory) {
    // Each creator is installed under its layout class name, so a layout that names either one
    // gets the matching window type.
    static_cast<void>(factory.SetCreator(u"SudokuFigure", &UI::CreateWindowOf<SudokuFigure>));
    static_cast<void>(factory.SetCreator(u"SuDrawPanel", &UI::CreateWindowOf<SuDrawPanel>));
}

SudokuFigure::SudokuFigure(UI::Window* parent, UI::WindowManager* manager, UI::UIParams* params)
    : UI::Window(parent, manager, params) {
    LoadParams(params);
}

void SudokuFigure::LoadParams(UI::UIParams* params) {
    if (params == nullptr)
        return;
    // Every key falls back to the same value the member starts with, so a missing key leaves the
    // stock geometry.
    sqSize = params->GetInt(u"sqSize", 13);
    lineW = params->GetInt(u"lineW", 2);
    lineH = params->GetInt(u"lineH", 2);
    fntOffX = params->GetInt(u"fntOffX", 2);
    fntOffY = params->GetInt(u"fntOffY", 2);
    smallOFF = params->GetInt(u"smallOFF", 0);
}

void SudokuFigure::SetBoard(const SudokuBoard* value) {
    board = value;
    MarkChanged();
}

void SudokuFigure::SetHighlight(std::vector<int32_t> cells, Highlight kind) {
    highlight = std::move(cells);
    // An empty list always means no highlight, whatever kind is passed, so Tints and HighlightText
    // then treat it as None.
    highlightKind = highlight.empty() ? Highlight::None : kind;
    MarkChanged();
}

void SudokuFigure::SetSelected(int32_t cell) {
    // A repaint is requested only on a real change, but the value is stored either way.
    if (selected != cell)
        MarkChanged();
    selected = cell;
}

void SudokuFigure::SetTintsShown(bool shown) {
    if (tintsShown != shown)
        MarkChanged();
    tintsShown = shown;
}

SudokuTints SudokuFigure::Tints() const {
    // While a hint points at its cells the board is the hint's: tints of the selection there
    // would read as part of its explanation.
    if (!tintsShown || board == nullptr || highlightKind != Highlight::None)
        return {};
    // Tints are rebuilt from the current cells and selection on every call, so they follow the
    // board without being stored.
    return SudokuTints::Of(board->cells, selected);
}

void SudokuFigure::DrawTints(UI::Renderer& renderer, const Graphics::Rect* clip, int32_t tileW,
                             int32_t tileH) {
    const SudokuTints tints = Tints();
    if (tints.Empty())
        return;
    // Each style element is looked up once and cached. A failed lookup is retried on later draws,
    // and with no manager nothing is looked up at all.
    if (Manager() != nullptr && sameElement == nullptr)
        sameElement = Manager()->GetElement(SAME_ELEMENT);
    if (Manager() != nullptr && sameMarkElement == nullptr)
        sameMarkElement = Manager()->GetElement(SAME_MARK_ELEMENT);
    if (Manager() != nullptr && areaElement == nullptr)
        areaElement = Manager()->GetElement(AREA_ELEMENT);
    // A pack without the elements shows no tints rather than some stand-in.
    ElementState* same = sameElement != nullptr ? sameElement->GetState(STATE_DEFAULT) : nullptr;
    ElementState* area = areaElement != nullptr ? areaElement->GetState(STATE_DEFAULT) : nullptr;
    ElementState* sameMark =
        sameMarkElement != nullptr ? sameMarkElement->GetState(STATE_DEFAULT) : nullptr;
    const int32_t x0 = AbsoluteX();
    const int32_t y0 = AbsoluteY();
    // The mark of the selected digit sits in the 3x3 mark grid at column (d-1)%3 and row (d-1)/3:
    // digit 5 is column 1, row 1, and digit 9 is column 2, row 2.
    const auto markColumn = (tints.digit - 1) % 3;
    const auto markRow = (tints.digit - 1) / 3;
    for (int32_t k = 0; k < 81; ++k) {
        const auto bit = static_cast<size_t>(k);
        // CellX adds one box line for every three columns: with sqSize 13 and lineW 2, column 4
        // starts at 4*13 + 1*2 = 54.
        const int32_t cx = x0 + CellX(k % 9);
        const int32_t cy = y0 + CellY(k / 9);
        // One pixel inside the cell: the board picture draws the cell's lines on its edge.
        if (tints.area[bit] && area != nullptr)
            static_cast<void>(
                renderer.DrawAreas(cx + 1, cy + 1, sqSize - 2, sqSize - 2, area, clip));
        if (tints.same[bit] && same != nullptr)
            static_cast<void>(
                renderer.DrawAreas(cx + 1, cy + 1, sqSize - 2, sqSize - 2, same, clip));
        // Mark tints need the tile size that Draw passes in; with no SmallDigits picture that size
        // is 0 and they are skipped.
        if (tints.sameMarks[bit] && sameMark != nullptr && tileW > 0 && tileH > 0)
            static_cast<void>(renderer.DrawAreas(cx + smallOFF + tileW * markColumn,
                                                 cy + smallOFF + tileH * markRow, tileW, tileH,
                                                 sameMark, clip));
    }
}

bool SudokuFigure::Won() const {
    if (board == nullptr)
        return false;
    for (const SudokuCell& c : board->cells) {
        if (c.state != SudokuCell::STATE_LOCKED || c.digit == 0)
            return false;
    }
    return true;
}

void SudokuFigure::Draw() {
    UI::Renderer* renderer = UI::RendererOf(*this);
    if (renderer == nullptr || board == nullptr)
        return;
    const int32_t x0 = AbsoluteX();
    const int32_t y0 = AbsoluteY();
    const std::optional<Graphics::Rect> visible = GetVisibleRect();
    const Graphics::Rect* clip = visible ? &*visible : nullptr;
    const int32_t marked = renderer->GetImageIndex(u"SmallDigits");
    const int32_t crossed = renderer->GetImageIndex(u"SmallDigitsOFF");
    // The SmallDigits picture is a 3x3 grid of tiles, so a tile is a third of it each way. Without
    // the picture, tw and th stay 0 and no marks are drawn.
    int32_t tw = 0;
    int32_t th = 0;
    if (marked >= 0 && renderer->GetImageSize(tw, th, marked)) {
        tw /= 3;
        th /= 3;
    }
    // Tints are drawn first so the highlight fills and digits lie over them.
    DrawTints(*renderer, clip, tw, th);

    for (size_t k = 0; k < highlight.size(); ++k) {
        const int32_t cell = highlight[k];
        // Out-of-range cell numbers are skipped rather than filled off the board.
        if (cell < 0 || cell >= 81)
            continue;
        // A Wrong highlight gives all its cells the same tint; a Step gives its first cell the
        // stronger tint and the rest the lighter one.
        const uint32_t tint =
            highlightKind == Highlight::Wrong ? WRONG : (k == 0 ? STEP_MAIN : STEP_OTHER);
        static_cast<void>(renderer->FillRect(x0 + CellX(cell % 9), y0 + CellY(cell / 9), sqSize,
                                             sqSize, tint, clip));
    }

    static const String fonts[3] = {u"DigitsBlack", u"DigitsGreen", u"DigitsRed"};
    static const String digitTexts[10] = {u"0", u"1", u"2", u"3", u"4",
                                          u"5", u"6", u"7", u"8", u"9"};
    for (int32_t k = 0; k < 81; ++k) {
        const SudokuCell& cell = board->cells[static_cast<size_t>(k)];
        const int32_t cx = CellX(k % 9);
        const int32_t cy = CellY(k / 9);
        if (cell.digit > 0 && cell.digit <= 9) {
            // Cell states outside 0..2 fall back to the first font.
            const int32_t state = cell.state >= 0 && cell.state <= 2 ? cell.state : 0;
            static_cast<void>(renderer->DrawTextNamed(x0 + fntOffX + cx, y0 + fntOffY + cy,
                                                      digitTexts[cell.digit], 0, clip,
                                                      fonts[state]));
            // A cell that holds a digit shows no pencil marks.
            continue;
        }
        if (tw <= 0 || th <= 0)
            continue;
        // The marks sit in the cell as the tiles sit in the picture, so neighbouring marks of the
        // same kind are one blit of the picture's row.
        const auto markAt = [&cell](int32_t row, int32_t column) {
            return cell.marks[static_cast<size_t>(row * 3 + column)];
        };
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3;) {
                const int8_t mark = markAt(row, column);
                if (mark == 0) {
                    ++column;
                    continue;
                }
                int32_t run = 1;
                // A run grows while the next slot holds a mark of the same sign. Example: a row of
                // marked, marked, crossed draws one two-tile blit from SmallDigits and then one
                // tile from SmallDigitsOFF.
                while (column + run < 3 && markAt(row, column + run) != 0 &&
                       (markAt(row, column + run) > 0) == (mark > 0))
                    ++run;
                // The source rectangle uses the same column and row as the destination, since the
                // marks are laid out as the tiles are in both pictures.
                const Graphics::Rect tiles{tw * column, th * row, tw * run, th};
                static_cast<void>(renderer->DrawImage(
                    x0 + cx + smallOFF + tw * column, y0 + cy + smallOFF + th * row,
                    mark > 0 ? marked : crossed, UI::IMAGE_BLIT, &tiles, nullptr, clip));
                column += run;
            }
        }
    }
}

bool SudokuFigure::OnMouseDown(const UI::MouseEventArgs& args) {
    if (board == nullptr || Width() <= 0 || Height() <= 0 || args.x < 0 || args.y < 0)
        return true;
    // Columns and rows split the window evenly rather than following CellX. With Width 121, x 60
    // gives 540/121 = 4, so column 4; only an x of Width or more reaches 9.
    const int32_t c = (args.x * 9) / Width();
    const int32_t r = (args.y * 9) / Height();
    // The right and bottom edge belong to no cell.
    if (c > 8 || r > 8)
        return true;
    const int32_t cell = r * 9 + c;
    // A given is reported too: selecting it shows where its digit stands. The listener edits
    // only the cells that can be edited.
    if (listener != nullptr)
        listener->CellPressed(cell);
    // The press is always reported as handled, even with no board or off the cells.
    return true;
}

std::string SudokuFigure::HighlightText() const {
    if (highlightKind == Highlight::None)
        return "-";
    // For example, a step over cells 40, 41 and 49 reads step:40,41,49.
    std::string text = highlightKind == Highlight::Wrong ? "wrong:" : "step:";
    for (size_t k = 0; k < highlight.size(); ++k)
        text += (k == 0 ? "" : ",") + std::to_string(highlight[k]);
    return text;
}

std::string SudokuFigure::Describe() const {
    if (board == nullptr)
        return "no board";
    std::string cells;
    std::string givens;
    std::string marks;
    std::string conflicts;
    for (int32_t k = 0; k < 81; ++k) {
        const SudokuCell& c = board->cells[static_cast<size_t>(k)];
        // A digit outside 1..9 prints as a dot.
        cells += c.digit > 0 && c.digit <= 9 ? static_cast<char>('0' + c.digit) : '.';
        givens += c.state == SudokuCell::STATE_LOCKED ? 'g' : '.';
        if (c.state == SudokuCell::STATE_CONFLICT)
            conflicts += (conflicts.empty() ? "" : ",") + std::to_string(k);
        std::string own;
        for (int32_t d = 1; d <= 9; ++d) {
            // For example, cell 3 with mark 1 set and mark 5 crossed reads 3:1~5.
            const int8_t m = c.marks[static_cast<size_t>(d - 1)];
            if (m > 0)
                own += static_cast<char>('0' + d);
            else if (m < 0)
                own += std::string("~") + static_cast<char>('0' + d);
        }
        if (!own.empty())
            marks += (marks.empty() ? "" : ",") + std::to_string(k) + ":" + own;
    }
    const SudokuTints tints = Tints();
    const auto list = [](const std::bitset<81>& bits) {
        std::string text;
        for (size_t k = 0; k < 81; ++k) {
            if (bits[k])
                text += (text.empty() ? "" : ",") + std::to_string(k);
        }
        return text.empty() ? std::string("-") : text;
    };
    std::string usedUp;
    // Bit d-1 of the mask stands for digit d; with the option off the mask is 0 and the field
    // reads -.
    const uint16_t used = usedUpShown ? UsedUpDigits(board->cells) : 0;
    for (int32_t d = 1; d <= 9; ++d) {
        if ((used & (1u << (d - 1))) != 0)
            usedUp += (usedUp.empty() ? "" : ",") + std::to_string(d);
    }
    return "cells=" + cells + " givens=" + givens + " marks=" + (marks.empty() ? "-" : marks) +
           " conflicts=" + (conflicts.empty() ? "-" : conflicts) + " hint=" + HighlightText() +
           " selected=" + (selected >= 0 ? std::to_string(selected) : std::string("-")) +
           " won=" + (Won() ? "yes" : "no") + " same=" + list(tints.same) +
           " samemarks=" + list(tints.sameMarks) + " area=" + list(tints.area) +
           " usedup=" + (usedUp.empty() ? "-" : usedUp);
}
