/*
 * Holds a table of text cells, each row holding columnCount cells, and hands its drawing to an
 * LListView look, which reads the table, column widths, scroll offset and style elements back
 * through the getters. Scrolling is a pixel offset: the scroller's position picks a first row and
 * ComputeOffset multiplies it by the item height, and both the look and the tap handling add it
 * back to turn window y into rows. SetSize sets the list base, counts visible rows and shows or
 * hides the scroller; the row-editing methods only mark the window changed, so after rows change
 * UpdateScroll must run for the scroller and offset to follow. With head set, row 0 is the header
 * and stays pinned to the top.
 */
#include "puzzles/ui/ListView.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/StyleElement.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

namespace {

// Draws the first state of element over a rectangle given relative to window.
void DrawElement(Renderer& renderer, const Window& window, StyleElement* element, int64_t x,
                 int64_t y, int64_t w, int64_t h, const Graphics::Rect& clip) {
    // Null elements and empty or negative rectangles draw nothing.
    if (element == nullptr || w <= 0 || h <= 0)
        return;
    // Window position plus a 64-bit offset can leave the 32-bit range; clamping holds it at the
    // edge instead of wrapping.
    const auto narrow = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    static_cast<void>(renderer.DrawAreas(narrow(window.AbsoluteX() + x),
                                         narrow(window.AbsoluteY() + y), narrow(w), narrow(h),
                                         element->FirstState(), &clip));
}

} // namespace

ListView::ListView(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    ListView::CreateDefaultLook();
    // The scroller exists before LoadParams, which sets its element.
    scroller = new Scroller(this, String(u"scroller"));
    scroller->PositionChangedEvent.Subscribe(Bind(&ListView::ScrollerMoved, this));
    ListView::LoadParams(params);
}

ListView::ListView(Window* parent, const String& elementName) : Window(parent, elementName) {
    ListView::CreateDefaultLook();
    scroller = new Scroller(this, String(u"scroller"));
    scroller->PositionChangedEvent.Subscribe(Bind(&ListView::ScrollerMoved, this));
    // Without params the default geometry is laid out as it stands.
    SetSize(Width(), Height());
}

void ListView::Draw() {
    // The look paints the table first, and Window::Draw runs after it.
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

bool ListView::OnMouseDown(const MouseEventArgs& args) {
    // With a header, taps inside the header band, itemHeight plus elementDeltaY tall, leave the
    // selection alone.
    if (IsEnabledInTree() && (!head || int64_t{args.y} >= int64_t{itemHeight} + elementDeltaY)) {
        // The scroll offset turns window y into table y: with itemHeight 18 and offset 36, a tap
        // at y 30 gives 66 / 18 = row 3.
        const int64_t row = itemHeight > 0 ? (int64_t{args.y} + scrollOffset) / itemHeight : 0;
        // Taps below the last row select the last row; with no rows the result is -1.
        selected = static_cast<int32_t>(std::min<int64_t>(row, RowCount() - 1));
        // A y far enough above the table's top gives a row below -1; it is held at -1.
        if (selected < -1)
            selected = -1;
        MarkChanged();
        // The event fires on every accepted tap, even on the row already selected; SetSelected
        // does not fire it.
        SelectionChangedEvent.Fire(args);
    }
    return Window::OnMouseDown(args);
}

void ListView::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    // The list base starts as the whole window, and visibleRows is counted over its full height,
    // header band included.
    listBase = Graphics::Rect{0, 0, w, h};
    visibleRows = SafeDiv(listBase.height, itemHeight);
    // Before the constructor creates the scroller there is nothing more to place.
    if (scroller == nullptr)
        return;
    // The scroller shows only when there are more rows than fit.
    if (int64_t{RowCount()} - visibleRows < 1) {
        scroller->SetVisible(false);
    } else {
        scroller->SetVisible(true);
        scroller->SetRect(Narrow(int64_t{w} - scrollerWidth), 0, scrollerWidth, h);
        // With w 200 and scrollerWidth 21 the base is 178 wide, one pixel short of the scroller at
        // x 179.
        listBase.width = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{w} - scrollerWidth - 1, INT32_MIN, INT32_MAX));
    }
}

void ListView::ComputeOffset() {
    // One position per possible first row: 30 rows with 5 visible give 26 positions, and index 10
    // with itemHeight 18 makes offset 180; negative products are held at 0.
    const int64_t positions = std::max<int64_t>(int64_t{RowCount()} - visibleRows + 1, 1);
    const int64_t offset =
        int64_t{itemHeight} * scroller->IndexAtPosition(static_cast<int32_t>(positions));
    scrollOffset = static_cast<int32_t>(std::clamp<int64_t>(offset, 0, INT32_MAX));
    MarkChanged();
}

bool ListView::ScrollerMoved(const EventArgs&) {
    ComputeOffset();
    return true;
}

void ListView::UpdateScroll() {
    // SetSize comes first so visibleRows and the scroller's shown state match the current rows
    // before the offset is taken from them.
    SetSize(Width(), Height());
    ComputeOffset();
}

void ListView::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        font = ReadFont(*this, params, u"listviewFont", font);
        scrollerWidth = params->GetInt(u"scrollerWidth", scrollerWidth);
        // The list view reads the list box's keys for item height, text offset, border and
        // scroller element.
        itemHeight = params->GetInt(u"listboxItemHeight", itemHeight);
        elementDeltaY = params->GetInt(u"listboxElementDeltaY", elementDeltaY);
        border = params->GetInt(u"listboxBorder", border);
        separatorWidth = params->GetInt(u"separatorWidth", separatorWidth);
        // head is read as a number; any nonzero value turns the header on.
        head = params->GetInt(u"head", head ? 1 : 0) != 0;
        scroller->SetElement(
            ReadElement(*this, params, u"listboxScrollerElement", scroller->Element()));
        listBaseElement = ReadElement(*this, params, u"listboxListbaseElement", listBaseElement);
        headElement = ReadElement(*this, params, u"headElement", headElement);
        separatorElement = ReadElement(*this, params, u"separatorElement", separatorElement);
        selectionElement =
            ReadElement(*this, params, u"listviewSelectionElement", selectionElement);
    }
    // Layout reruns even without params, since item height and scroller width feed it.
    SetSize(Width(), Height());
}

void ListView::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 100);
    listBase = Graphics::Rect{0, 0, 100, 100};
    // Each element is looked up by name and may be null, which DrawElement skips.
    listBaseElement = FindElement(*this, u"listbase");
    headElement = FindElement(*this, u"head");
    separatorElement = FindElement(*this, u"separator");
    selectionElement = FindElement(*this, u"selection");
    SetLook(std::make_unique<LListView>());
}

void ListView::ClearRows() {
    rows.clear();
    // Only the selection is reset here; the scroll offset and scroller keep their state until
    // UpdateScroll runs.
    selected = -1;
    MarkChanged();
}

int32_t ListView::AddRow() {
    // Every row holds exactly columnCount cells, which SetCell, GetCell and Describe rely on when
    // they index.
    rows.emplace_back(static_cast<size_t>(columnCount));
    MarkChanged();
    return RowCount() - 1;
}

void ListView::SetCell(int32_t row, int32_t column, const String& text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= columnCount)
        return;
    rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    MarkChanged();
}

String ListView::GetCell(int32_t row, int32_t column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= columnCount)
        return String();
    return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void ListView::SetColumnCount(int32_t n) {
    // A negative count becomes 0, and every existing row is cut or padded so its cell count stays
    // equal to columnCount.
    columnCount = std::max(n, 0);
    for (std::vector<String>& row : rows)
        row.resize(static_cast<size_t>(columnCount));
    MarkChanged();
}

void ListView::SetColumnWidths(const std::vector<int32_t>& widths) {
    columnWidths = widths;
    MarkChanged();
}

std::vector<int32_t> ListView::ColumnWidths() const {
    std::vector<int32_t> result(static_cast<size_t>(columnCount), 0);
    if (columnCount == 0)
        return result;
    // Positive widths are summed as fixed; zero, negative and missing entries count as shared.
    int64_t fixed = 0;
    int64_t shared = 0;
    for (int32_t c = 0; c < columnCount; ++c) {
        const int32_t w =
            static_cast<size_t>(c) < columnWidths.size() ? columnWidths[static_cast<size_t>(c)] : 0;
        if (w > 0)
            fixed += w;
        else
            ++shared;
    }
    const int64_t width = listBase.width;
    // When the base is narrower than the fixed columns, all columns get an equal split instead:
    // width 30 over two columns gives 15 each.
    if (width < fixed) {
        std::fill(result.begin(), result.end(), SafeDiv(width, columnCount));
        return result;
    }
    // Shared columns split what is left, rounding down: a base 177 wide with widths {40, 0, 0}
    // gives 40, 68 and 68, leaving one pixel unused.
    const int32_t share = shared > 0 ? SafeDiv(width - fixed, shared) : 0;
    for (int32_t c = 0; c < columnCount; ++c) {
        const int32_t w =
            static_cast<size_t>(c) < columnWidths.size() ? columnWidths[static_cast<size_t>(c)] : 0;
        result[static_cast<size_t>(c)] = w > 0 ? w : share;
    }
    return result;
}

void ListView::SetSelected(int32_t row) {
    // Out-of-range rows clear the selection to -1, and no event fires.
    selected = row >= 0 && row < RowCount() ? row : -1;
    MarkChanged();
}

std::string ListView::Describe() const {
    std::string line =
        "list rows=" + std::to_string(RowCount()) + " selected=" + std::to_string(selected);
    // The rows in view (the header row included), so a script sees what a person sees.
    const int32_t first = itemHeight > 0 ? scrollOffset / itemHeight : 0;
    // first comes from the scroll offset and last is capped at the final row: offset 36,
    // itemHeight 18, 5 visible rows and 10 rows list rows 2 to 6, then "; ..." for the rest.
    const int32_t last = std::min<int64_t>(int64_t{first} + visibleRows, RowCount()) - 1;
    for (int32_t r = first; r <= last; ++r) {
        line += r == first ? ": " : "; ";
        for (int32_t c = 0; c < columnCount; ++c) {
            if (c > 0)
                line += '|';
            line += Quoted(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        }
    }
    if (last + 1 < RowCount())
        line += "; ...";
    if (!IsVisible())
        line += " hidden";
    return line;
}

void LListView::Draw(Window* window) {
    // On a window that is not a ListView the look draws nothing.
    auto* list = dynamic_cast<ListView*>(window);
    Renderer* renderer = list != nullptr ? RendererOf(*list) : nullptr;
    if (renderer == nullptr)
        return;
    const Graphics::Rect& base = list->ListBase();
    // The clip is the list base in screen coordinates, so cells and bars stay off the scroller;
    // negative base sizes become empty.
    Graphics::Rect clip{list->AbsoluteX(), list->AbsoluteY(), std::max(base.width, 0),
                        std::max(base.height, 0)};
    if (const std::optional<Graphics::Rect> visible = list->GetVisibleRect())
        clip.Intersect(*visible);
    DrawElement(*renderer, *list, list->ListBaseElement(), 0, 0, base.width, base.height, clip);

    const int64_t itemHeight = list->ItemHeight();
    // A non-positive item height stops after the base, before the division by it below.
    if (itemHeight <= 0)
        return;
    const std::vector<int32_t> widths = list->ColumnWidths();
    const int64_t offset = list->ScrollOffset();
    // Only the rows that can show are visited, however long the table is.
    const int64_t first = offset / itemHeight;
    // One extra row is visited so a row cut by the bottom edge still shows, clipped.
    const int64_t last = std::min<int64_t>(first + list->VisibleRows() + 1, list->RowCount());
    const int32_t headRows = list->HasHead() ? 1 : 0;
    // Cells are laid left to right by the column widths; each text is clipped to its own cell
    // within the list clip and starts border in from the cell's left and elementDeltaY below the
    // row's top.
    auto drawRow = [&](int64_t row, int64_t top) {
        int64_t left = 0;
        for (size_t c = 0; c < widths.size(); ++c) {
            Graphics::Rect cell{static_cast<int32_t>(std::clamp<int64_t>(list->AbsoluteX() + left,
                                                                         INT32_MIN, INT32_MAX)),
                                static_cast<int32_t>(std::clamp<int64_t>(list->AbsoluteY() + top,
                                                                         INT32_MIN, INT32_MAX)),
                                widths[c], static_cast<int32_t>(itemHeight)};
            cell.Intersect(clip);
            const String text = list->GetCell(static_cast<int32_t>(row), static_cast<int32_t>(c));
            static_cast<void>(renderer->DrawText(
                WrapAdd(WrapAdd(list->AbsoluteX(), static_cast<int32_t>(left)), list->Border()),
                WrapAdd(WrapAdd(list->AbsoluteY(), static_cast<int32_t>(top)),
                        list->ElementDeltaY()),
                text, 0, &cell, list->Font()));
            left += widths[c];
        }
    };
    // Starting at headRows keeps the header row out of the scrolled rows; it is drawn pinned
    // below.
    for (int64_t row = std::max<int64_t>(first, headRows); row < last; ++row) {
        // With offset 36 and itemHeight 18, row 3 is drawn at top 18.
        const int64_t top = row * itemHeight - offset;
        // The bar is drawn before the row's text so the text sits on it; a selected header row
        // gets no bar.
        if (row == list->Selected())
            DrawElement(*renderer, *list, list->SelectionElement(), 0, top, base.width, itemHeight,
                        clip);
        drawRow(row, top);
    }
    // Separators between columns, over the rows.
    int64_t left = 0;
    // Only the boundaries between columns get a separator, centred on them: widths {40, 68, 68}
    // with separatorWidth 2 put them at x 39 and 107.
    for (size_t c = 0; c + 1 < widths.size(); ++c) {
        left += widths[c];
        DrawElement(*renderer, *list, list->SeparatorElement(), left - list->SeparatorWidth() / 2,
                    0, list->SeparatorWidth(), base.height, clip);
    }
    // The header band stays at the top; row 0 holds its texts.
    if (headRows > 0) {
        // Drawn last, the band covers rows scrolled up beneath it; it is elementDeltaY taller than
        // a row, and row 0's texts go in it whatever the offset.
        DrawElement(*renderer, *list, list->HeadElement(), 0, 0, base.width,
                    itemHeight + list->ElementDeltaY(), clip);
        if (list->RowCount() > 0)
            drawRow(0, 0);
    }
}

} // namespace UI
