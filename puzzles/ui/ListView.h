#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

#include <vector>

class StyleElement;

namespace UI {

class Scroller;

// A table of texts in columns, one row per item, with a header band (row 0 when head is set), a
// separator between columns, a selection bar and a scroller that appears when the rows do not
// fit. A tap below the header selects the row under it and raises SelectionChangedEvent.
class ListView : public Window {
public:
    ListView(Window* parent, WindowManager* manager, UIParams* params);
    ListView(Window* parent, const String& elementName);

    void Draw() override;
    // Selects the row under the stylus, then raises the window's own press handling.
    bool OnMouseDown(const MouseEventArgs& args) override;
    // Fills the list base, counts the visible rows and shows the scroller when they are fewer
    // than the rows.
    void SetSize(int32_t w, int32_t h) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "ListView"; }
    // list rows=N selected=S: "a"|"b"; "c"|"d" (the visible rows, then ...) [hidden]
    [[nodiscard]] std::string Describe() const override;

    // The table.
    void ClearRows();
    // Appends a row of empty cells and returns its index.
    int32_t AddRow();
    // A row or column outside the table addresses nothing: the set is ignored, the get empty.
    void SetCell(int32_t row, int32_t column, const String& text);
    [[nodiscard]] String GetCell(int32_t row, int32_t column) const;
    // Columns beyond n are dropped from every row, new ones are empty.
    void SetColumnCount(int32_t n);
    [[nodiscard]] int32_t ColumnCount() const { return columnCount; }
    [[nodiscard]] int32_t RowCount() const { return static_cast<int32_t>(rows.size()); }
    // A width above 0 is fixed; the columns below 1 share what is left.
    void SetColumnWidths(const std::vector<int32_t>& widths);
    // The width each column gets in the list base as it is now.
    [[nodiscard]] std::vector<int32_t> ColumnWidths() const;
    // Re-lays the list after its rows changed: scroller shown or hidden, offset recomputed.
    void UpdateScroll();

    [[nodiscard]] int32_t Selected() const { return selected; }
    void SetSelected(int32_t row);
    [[nodiscard]] int32_t ScrollOffset() const { return scrollOffset; }
    [[nodiscard]] int32_t VisibleRows() const { return visibleRows; }
    [[nodiscard]] int32_t ItemHeight() const { return itemHeight; }
    [[nodiscard]] int32_t ElementDeltaY() const { return elementDeltaY; }
    [[nodiscard]] int32_t Border() const { return border; }
    [[nodiscard]] int32_t SeparatorWidth() const { return separatorWidth; }
    [[nodiscard]] bool HasHead() const { return head; }
    [[nodiscard]] int32_t Font() const { return font; }
    [[nodiscard]] const Graphics::Rect& ListBase() const { return listBase; }
    [[nodiscard]] Scroller* GetScroller() const { return scroller; }
    [[nodiscard]] StyleElement* ListBaseElement() const { return listBaseElement; }
    [[nodiscard]] StyleElement* HeadElement() const { return headElement; }
    [[nodiscard]] StyleElement* SeparatorElement() const { return separatorElement; }
    [[nodiscard]] StyleElement* SelectionElement() const { return selectionElement; }

    Event SelectionChangedEvent;

private:
    bool ScrollerMoved(const EventArgs& args);
    void ComputeOffset();

    Scroller* scroller = nullptr;
    int32_t columnCount = 1;
    std::vector<std::vector<String>> rows;
    std::vector<int32_t> columnWidths;
    int32_t itemHeight = 18;
    int32_t elementDeltaY = 3;
    int32_t border = 1;
    int32_t scrollerWidth = 21;
    int32_t separatorWidth = 2;
    bool head = true;
    int32_t scrollOffset = 0;
    int32_t selected = -1;
    int32_t visibleRows = 0;
    int32_t font = 0;
    Graphics::Rect listBase{0, 0, 100, 100};
    StyleElement* listBaseElement = nullptr;
    StyleElement* headElement = nullptr;
    StyleElement* separatorElement = nullptr;
    StyleElement* selectionElement = nullptr;
};

// The list base, the selection bar, the cell texts clipped to their columns, the separators and
// the header band on top.
class LListView : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
