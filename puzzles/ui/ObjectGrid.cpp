/*
 * Pages a window's grid-element children through a numbered list of objects and keeps at most one
 * of them selected. AddChild records each child it actually adopted in added and subscribes to the
 * child's mouse-up: the two page buttons turn pages, and a release on any other child goes to
 * ElementReleased. Elements filters added down to grid elements, and Draw, paging, numbering and
 * Describe all work from that list. Removing a child therefore drops it from added and from the
 * selection first. Turning a page clears the selection, shifts every element's number by PAGE_STEP
 * and then calls the page hook.
 */
#include "puzzles/ui/ObjectGrid.h"

#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

namespace {

bool IsPageButton(const Window& window) {
    return window.Name() == u"buttonPrev" || window.Name() == u"buttonNext";
}

} // namespace

ObjectGrid::ObjectGrid(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    ObjectGrid::LoadParams(params);
}

void ObjectGrid::AddChild(Window* child) {
    Window::AddChild(child);
    // The base call may leave the child with another parent; such a child is neither recorded nor
    // subscribed.
    if (child == nullptr || child->Parent() != this)
        return;
    // Erasing before appending keeps each child in added once; a child added again moves to the
    // end.
    std::erase(added, child);
    added.push_back(child);
    // The name is known here, the element's own class not yet (a child adds itself while it is
    // being built): a release on any other child is offered to the selection, which takes it
    // only from an element.
    if (child->Name() == u"buttonPrev")
        child->MouseUpEvent.Subscribe(Bind(&ObjectGrid::PreviousPressed, this));
    else if (child->Name() == u"buttonNext")
        child->MouseUpEvent.Subscribe(Bind(&ObjectGrid::NextPressed, this));
    else
        child->MouseUpEvent.Subscribe(Bind(&ObjectGrid::ElementReleased, this));
}

void ObjectGrid::RemoveChildAt(uint32_t oneBasedIndex, bool destroy) {
    // The child is looked up before the base call, which may destroy it. An out-of-range index
    // goes to the base unchanged.
    if (oneBasedIndex >= 1 && oneBasedIndex <= ChildCount()) {
        Window* child = ChildAt(oneBasedIndex - 1);
        std::erase(added, child);
        if (child == selected)
            selected = nullptr;
    }
    Window::RemoveChildAt(oneBasedIndex, destroy);
}

std::vector<Window*> ObjectGrid::Elements() const {
    std::vector<Window*> elements;
    for (Window* child : added) {
        // A page button is never an element, even if it also implements GridElement.
        if (!IsPageButton(*child) && dynamic_cast<GridElement*>(child) != nullptr)
            elements.push_back(child);
    }
    return elements;
}

const GridElement* ObjectGrid::FirstElement() const {
    const std::vector<Window*> elements = Elements();
    return elements.empty() ? nullptr : dynamic_cast<const GridElement*>(elements.front());
}

void ObjectGrid::Draw() {
    // The page buttons are drawn first, so the elements are drawn over them.
    for (Window* child : added) {
        if (IsPageButton(*child) && child->IsVisible())
            child->Draw();
    }
    const std::vector<Window*> elements = Elements();
    // The product is taken in 64 bits, with a negative count treated as 0. With 3 x 2 and 10
    // elements, the first 6 are drawn. An invisible element is skipped but still counts toward the
    // 6.
    const int64_t shown =
        std::min<int64_t>(int64_t{std::max(countElemX, 0)} * std::max(countElemY, 0),
                          static_cast<int64_t>(elements.size()));
    for (int64_t i = 0; i < shown; ++i) {
        Window* element = elements[static_cast<size_t>(i)];
        if (element->IsVisible())
            element->Draw();
    }
}

void ObjectGrid::LoadParams(UIParams* params) {
    if (params == nullptr)
        return;
    countElemX = params->GetInt(u"countElemX", 0);
    countElemY = params->GetInt(u"countElemY", 0);
}

std::string ObjectGrid::Describe() const {
    const std::vector<Window*> elements = Elements();
    const GridElement* first =
        elements.empty() ? nullptr : dynamic_cast<const GridElement*>(elements.front());
    // For example, first number 8 with the third element selected gives "grid first=8 selected=2".
    int32_t selectedIndex = -1;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] == selected)
            selectedIndex = static_cast<int32_t>(i);
    }
    return "grid first=" + std::to_string(first != nullptr ? first->FigureNumber() : -1) +
           " selected=" + std::to_string(selectedIndex);
}

void ObjectGrid::ClearSelection() {
    // Only a window that is still one of the elements is told; a removed one is forgotten.
    for (Window* element : Elements()) {
        if (element == selected)
            dynamic_cast<GridElement*>(element)->SetSelectedFlag(false);
    }
    selected = nullptr;
    MarkChanged();
}

void ObjectGrid::ShiftNumbers(int32_t delta) {
    // Every element is shifted, including those beyond the countElemX x countElemY that Draw
    // shows.
    for (Window* window : Elements()) {
        auto* element = dynamic_cast<GridElement*>(window);
        element->SetFigureNumber(element->FigureNumber() + delta);
    }
    MarkChanged();
}

void ObjectGrid::PreviousPage() {
    // The selection is cleared even when the page does not turn.
    ClearSelection();
    const GridElement* first = FirstElement();
    // Numbers 8, 4, 0 step back one page at a time; at 0 paging back stops.
    if (first == nullptr || first->FigureNumber() <= 0)
        return;
    ShiftNumbers(-PAGE_STEP);
    OnPreviousPage();
}

void ObjectGrid::NextPage() {
    ClearSelection();
    const GridElement* first = FirstElement();
    // The bound is computed in 64 bits, so a very negative objectCount cannot overflow the
    // subtraction. With objectCount 12 the bound is 7: the first number goes 0, then 4, then 8,
    // and stops there.
    if (first == nullptr || first->FigureNumber() >= int64_t{objectCount} - 5)
        return;
    ShiftNumbers(PAGE_STEP);
    OnNextPage();
}

bool ObjectGrid::ElementReleased(const EventArgs& args) {
    // A release whose arguments are not WindowEventArgs, or whose window is not a grid element
    // that is still this grid's child, is ignored. It still answers true.
    const auto* window = dynamic_cast<const WindowEventArgs*>(&args);
    Window* released = window != nullptr ? window->window : nullptr;
    auto* element = dynamic_cast<GridElement*>(released);
    if (element == nullptr || released->Parent() != this)
        return true;
    ClearSelection();
    // ClearSelection runs first, so the previous element's flag is cleared before the new one is
    // set.
    selected = released;
    element->SetSelectedFlag(true);
    return true;
}

bool ObjectGrid::PreviousPressed(const EventArgs&) {
    PreviousPage();
    return true;
}

bool ObjectGrid::NextPressed(const EventArgs&) {
    NextPage();
    return true;
}

} // namespace UI
