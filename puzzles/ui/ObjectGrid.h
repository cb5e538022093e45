#pragma once

#include "puzzles/ui/Window.h"

#include <vector>

namespace UI {

// What ObjectGrid needs of the windows it pages through: each shows the object whose number it
// holds, and can be marked selected. The Pentomino chooser's figure windows implement it.
class GridElement {
public:
    virtual ~GridElement() = default;
    [[nodiscard]] virtual int32_t FigureNumber() const = 0;
    virtual void SetFigureNumber(int32_t number) = 0;
    virtual void SetSelectedFlag(bool selected) = 0;
};

// A page of objects: the children named "buttonPrev" and "buttonNext" are the page buttons, the
// children that are grid elements show countElemX x countElemY objects, in the order they were
// added. Each is found by its role, never by its place among the children, which a press
// changes by raising the pressed window. Paging moves every element's number by 4 and clears
// the selection; a release on an element selects it.
class ObjectGrid : public Window {
public:
    // How far one page moves the numbers.
    static constexpr int32_t PAGE_STEP = 4;

    ObjectGrid(Window* parent, WindowManager* manager, UIParams* params);

    // Hooks the page buttons by name and every other child's release to the selection.
    void AddChild(Window* child) override;
    void RemoveChildAt(uint32_t oneBasedIndex, bool destroy) override;
    // The page buttons, then the first countElemX x countElemY elements that are visible.
    void Draw() override;
    // "countElemX", "countElemY" only.
    void LoadParams(UIParams* params) override;
    [[nodiscard]] const char* ClassName() const override { return "ObjectGrid"; }
    // grid first=N selected=S
    [[nodiscard]] std::string Describe() const override;

    // Called after a page has turned, for screens that keep more state per page.
    virtual void OnPreviousPage() {}
    virtual void OnNextPage() {}

    // How many objects there are to page through (the figure table's size).
    void SetObjectCount(int32_t value) { objectCount = value; }
    [[nodiscard]] int32_t ObjectCount() const { return objectCount; }
    [[nodiscard]] int32_t CountX() const { return countElemX; }
    [[nodiscard]] int32_t CountY() const { return countElemY; }
    // The selected element window, or null.
    [[nodiscard]] Window* Selected() const { return selected; }
    void ClearSelection();
    void PreviousPage();
    void NextPage();

private:
    bool ElementReleased(const EventArgs& args);
    bool PreviousPressed(const EventArgs& args);
    bool NextPressed(const EventArgs& args);
    // The children that are grid elements, in the order they were added.
    [[nodiscard]] std::vector<Window*> Elements() const;
    // The first element, or null.
    [[nodiscard]] const GridElement* FirstElement() const;
    void ShiftNumbers(int32_t delta);

    // The children in the order they were added.
    std::vector<Window*> added;
    int32_t countElemX = 0;
    int32_t countElemY = 0;
    int32_t objectCount = 0;
    Window* selected = nullptr;
};

} // namespace UI
