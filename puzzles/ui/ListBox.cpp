/*
 * Keeps a list of text items and draws the rows in view straight onto a list-base child, with a
 * selection child moved over the selected row and a scroller child beside them when the items
 * outnumber the rows. SetSize does the layout: it counts the visible rows, shows or hides the
 * scroller, sizes the base and places the bar, and every change to items or params ends in a call
 * to it. ScrollerMoved turns the scroller's position into firstVisible. The inner windows must
 * exist before LoadParams or SetSize lays anything out, which fixes the order of calls in the
 * constructors.
 */
#include "puzzles/ui/ListBox.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/SimpleWindow.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

ListBox::ListBox(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    // The inner windows come before LoadParams, which sets their elements and lays them out.
    ListBox::CreateDefaultLook();
    CreateInnerWindows();
    ListBox::LoadParams(params);
}

ListBox::ListBox(Window* parent, const String& elementName) : Window(parent, elementName) {
    ListBox::CreateDefaultLook();
    CreateInnerWindows();
    // Without params the default sizes are laid out as they stand.
    SetSize(Width(), Height());
}

void ListBox::CreateInnerWindows() {
    // Created in drawing order: the base, the bar on it, the scroller beside them.
    listBase = new SimpleWindow(this, String(u"listbase"));
    selection = new SimpleWindow(this, String(u"selection"));
    // The bar stays hidden until PlaceSelection finds the selected row in view.
    selection->SetVisible(false);
    listBase->SetGhost(true);
    selection->SetGhost(true);
    scroller = new Scroller(this, String(u"scroller"));
    // Each scroller move re-derives firstVisible through ScrollerMoved.
    scroller->PositionChangedEvent.Subscribe(Bind(&ListBox::ScrollerMoved, this));
}

void ListBox::Draw() {
    Window::Draw();
    Renderer* renderer = RendererOf(*this);
    if (renderer == nullptr || itemHeight <= 0)
        return;
    // Text is clipped to the inside of the list base, inset by border, in screen coordinates, so
    // it does not run onto the scroller.
    Graphics::Rect clip{WrapAdd(AbsoluteX(), border), WrapAdd(AbsoluteY(), border),
                        Narrow(int64_t{listBase->Width()} - 2 * int64_t{border}),
                        Narrow(int64_t{listBase->Height()} - 2 * int64_t{border})};
    if (const std::optional<Graphics::Rect> visible = GetVisibleRect())
        clip.Intersect(*visible);
    // One row past the visible count is drawn so a partly shown last row appears, clipped: with
    // firstVisible 3, visibleRows 5 and 20 items, rows 3 to 8 are drawn.
    const int64_t last = std::min<int64_t>(int64_t{firstVisible} + visibleRows + 1, ItemCount());
    // Items align across the base as fontFlags say; each sits at the top of its row.
    const auto flags = static_cast<uint32_t>(fontFlags) & (TEXT_HCENTER | TEXT_RIGHT);
    const int64_t inner = int64_t{listBase->Width()} - 2 * int64_t{border};
    // With a base 100 wide and border 1 the inner width is 98, so centred text anchors at 49 and
    // right-aligned text at 98 from the inner left edge; left-aligned text starts 2 in.
    const int64_t anchor = (flags & TEXT_HCENTER) != 0 ? inner / 2
                           : (flags & TEXT_RIGHT) != 0 ? inner
                                                       : 2;
    for (int64_t i = firstVisible; i < last; ++i) {
        const int64_t top = int64_t{border} + (i - firstVisible) * itemHeight;
        static_cast<void>(renderer->DrawText(Narrow(int64_t{AbsoluteX()} + border + anchor),
                                             Narrow(AbsoluteY() + top + elementDeltaY),
                                             items[static_cast<size_t>(i)], flags, &clip, font));
    }
}

bool ListBox::OnMouseDown(const MouseEventArgs& args) {
    // Taps to the right of the list base, over the scroller, select nothing.
    if (IsEnabledInTree() && itemHeight > 0 && args.x < listBase->Width()) {
        // With border 1, itemHeight 18 and firstVisible 2, a tap at y 40 gives 39 / 18 = 2, so row
        // 4.
        const int64_t row = (int64_t{args.y} - border) / itemHeight + firstVisible;
        // The y check is needed because the division truncates toward zero: a tap at y 0 would
        // otherwise select row firstVisible.
        if (int64_t{args.y} >= border && row < ItemCount())
            SetSelected(static_cast<int32_t>(row));
    }
    return Window::OnMouseDown(args);
}

void ListBox::SetSize(int32_t w, int32_t h) {
    Window::SetSize(w, h);
    // Before CreateInnerWindows has run there is nothing to lay out.
    if (scroller == nullptr)
        return;
    // With h 100, border 1 and itemHeight 18, five whole rows fit.
    visibleRows = SafeDiv(int64_t{h} - 2 * int64_t{border}, itemHeight);
    const bool scrolls = ItemCount() > visibleRows;
    scroller->SetVisible(scrolls);
    if (scrolls)
        scroller->SetRect(Narrow(int64_t{w} - scrollerWidth), 0, scrollerWidth, h);
    // With w 100 and scrollerWidth 21 the scroller sits at x 79 and the base is 78 wide, leaving a
    // one-pixel gap.
    listBase->SetRect(0, 0, scrolls ? Narrow(int64_t{w} - scrollerWidth - 1) : w, h);
    // When everything fits, a scroll left over from more items would otherwise hide the top rows.
    if (!scrolls)
        firstVisible = 0;
    PlaceSelection();
}

void ListBox::PlaceSelection() {
    // The bar is shown only for a selected row among the rows in view, inset by border: with
    // border 1, itemHeight 18, selected 4 and firstVisible 2 it sits at y 37.
    const bool shown = selected >= firstVisible &&
                       int64_t{selected} < int64_t{firstVisible} + visibleRows && itemHeight > 0;
    selection->SetVisible(shown);
    if (shown)
        selection->SetRect(border,
                           Narrow(int64_t{border} + int64_t{selected - firstVisible} * itemHeight),
                           Narrow(int64_t{listBase->Width()} - 2 * int64_t{border}), itemHeight);
}

bool ListBox::ScrollerMoved(const EventArgs&) {
    // There is one position per possible first row: 20 items in 5 rows give 16 positions, first
    // rows 0 to 15, so the last step shows items 15 to 19; at least one position is asked for even
    // when all items fit.
    const int32_t positions = std::max(ItemCount() - visibleRows + 1, 1);
    firstVisible = scroller->IndexAtPosition(positions);
    PlaceSelection();
    MarkChanged();
    return true;
}

void ListBox::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params != nullptr) {
        font = ReadFont(*this, params, u"listboxFont", font);
        fontFlags = params->GetInt(u"fontFlags", fontFlags);
        scrollerWidth = params->GetInt(u"scrollerWidth", scrollerWidth);
        itemHeight = params->GetInt(u"listboxItemHeight", itemHeight);
        elementDeltaY = params->GetInt(u"listboxElementDeltaY", elementDeltaY);
        border = params->GetInt(u"listboxBorder", border);
        scroller->SetElement(
            ReadElement(*this, params, u"listboxScrollerElement", scroller->Element()));
        listBase->SetElement(
            ReadElement(*this, params, u"listboxListbaseElement", listBase->Element()));
        selection->SetElement(
            ReadElement(*this, params, u"listboxSelectionElement", selection->Element()));
    }
    // Layout reruns even without params, since item height, border and scroller width feed it.
    SetSize(Width(), Height());
}

void ListBox::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 100);
}

void ListBox::ClearItems() {
    items.clear();
    // A cleared list has no selection and shows from the top.
    selected = -1;
    firstVisible = 0;
    SetSize(Width(), Height());
}

void ListBox::AddItem(const String& text) {
    items.push_back(text);
    // Each added item may push the count past the visible rows and bring in the scroller.
    SetSize(Width(), Height());
}

const String& ListBox::ItemAt(int32_t index) const {
    // Out-of-range indexes, -1 included, get a reference to one shared empty string that outlives
    // every call.
    static const String none;
    return index >= 0 && index < ItemCount() ? items[static_cast<size_t>(index)] : none;
}

void ListBox::SetSelected(int32_t index) {
    // Any index outside the items clears the selection to -1.
    selected = index >= 0 && index < ItemCount() ? index : -1;
    PlaceSelection();
    MarkChanged();
}

std::string ListBox::Describe() const {
    return "listbox items=" + std::to_string(ItemCount()) +
           " selected=" + std::to_string(selected) +
           (selected >= 0 ? " " + Quoted(ItemAt(selected)) : std::string()) +
           (IsVisible() ? "" : " hidden");
}

} // namespace UI
