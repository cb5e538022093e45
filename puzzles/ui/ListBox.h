#pragma once

#include "puzzles/ui/Window.h"

#include <vector>

namespace UI {

class Scroller;
class SimpleWindow;

// A list of one-line items over a list base, with a selection bar on the selected item and a
// scroller when the items do not fit. A tap selects the item under it.
class ListBox : public Window {
public:
    ListBox(Window* parent, WindowManager* manager, UIParams* params);
    ListBox(Window* parent, const String& elementName);

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    void SetSize(int32_t w, int32_t h) override;
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "ListBox"; }
    // listbox items=N selected=S "item" [hidden]
    [[nodiscard]] std::string Describe() const override;

    void ClearItems();
    void AddItem(const String& text);
    [[nodiscard]] int32_t ItemCount() const { return static_cast<int32_t>(items.size()); }
    [[nodiscard]] const String& ItemAt(int32_t index) const;
    [[nodiscard]] int32_t Selected() const { return selected; }
    void SetSelected(int32_t index);
    [[nodiscard]] int32_t FirstVisible() const { return firstVisible; }
    [[nodiscard]] int32_t VisibleRows() const { return visibleRows; }
    [[nodiscard]] Scroller* GetScroller() const { return scroller; }

private:
    void CreateInnerWindows();
    void PlaceSelection();
    bool ScrollerMoved(const EventArgs& args);

    Scroller* scroller = nullptr;
    SimpleWindow* listBase = nullptr;
    SimpleWindow* selection = nullptr;
    std::vector<String> items;
    int32_t font = 0;
    int32_t fontFlags = 0;
    int32_t itemHeight = 18;
    int32_t elementDeltaY = 3;
    int32_t border = 1;
    int32_t scrollerWidth = 21;
    int32_t selected = -1;
    int32_t firstVisible = 0;
    int32_t visibleRows = 0;
};

} // namespace UI
