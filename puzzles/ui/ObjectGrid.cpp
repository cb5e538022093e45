#include "puzzles/ui/ObjectGrid.h"

#include "puzzles/ui/UIParams.h"

#include <algorithm>

namespace UI {

ObjectGrid::ObjectGrid(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    ObjectGrid::LoadParams(params);
}

void ObjectGrid::AddChild(Window* child) {
    Window::AddChild(child);
    if (child == nullptr || child->Parent() != this)
        return;
    if (child->Name() == u"buttonPrev")
        child->MouseUpEvent.Subscribe(Bind(&ObjectGrid::PreviousPressed, this));
    else if (child->Name() == u"buttonNext")
        child->MouseUpEvent.Subscribe(Bind(&ObjectGrid::NextPressed, this));
    for (uint32_t i = FIRST_ELEMENT; i < ChildCount(); ++i)
        ChildAt(i)->MouseUpEvent.Subscribe(Bind(&ObjectGrid::ElementReleased, this));
}

void ObjectGrid::Draw() {
    for (uint32_t i = 0; i < std::min<uint32_t>(FIRST_ELEMENT, ChildCount()); ++i) {
        if (ChildAt(i)->IsVisible())
            ChildAt(i)->Draw();
    }
    const int64_t shown = std::min<int64_t>(
        int64_t{std::max(countElemX, 0)} * std::max(countElemY, 0), int64_t{ChildCount()});
    for (int64_t i = FIRST_ELEMENT; i < shown; ++i) {
        Window* element = ChildAt(static_cast<uint32_t>(i));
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
    const GridElement* first = ElementAt(FIRST_ELEMENT);
    int32_t selectedIndex = -1;
    for (uint32_t i = FIRST_ELEMENT; i < ChildCount(); ++i) {
        if (ChildAt(i) == selected)
            selectedIndex = static_cast<int32_t>(i - FIRST_ELEMENT);
    }
    return "grid first=" + std::to_string(first != nullptr ? first->FigureNumber() : -1) +
           " selected=" + std::to_string(selectedIndex);
}

GridElement* ObjectGrid::ElementAt(uint32_t i) const {
    return i < ChildCount() ? dynamic_cast<GridElement*>(ChildAt(i)) : nullptr;
}

void ObjectGrid::ClearSelection() {
    // Only a window that is still one of the elements is told; a removed one is forgotten.
    for (uint32_t i = FIRST_ELEMENT; i < ChildCount(); ++i) {
        if (ChildAt(i) == selected) {
            if (GridElement* element = ElementAt(i))
                element->SetSelectedFlag(false);
        }
    }
    selected = nullptr;
    MarkChanged();
}

void ObjectGrid::ShiftNumbers(int32_t delta) {
    for (uint32_t i = FIRST_ELEMENT; i < ChildCount(); ++i) {
        if (GridElement* element = ElementAt(i))
            element->SetFigureNumber(element->FigureNumber() + delta);
    }
    MarkChanged();
}

void ObjectGrid::PreviousPage() {
    ClearSelection();
    const GridElement* first = ElementAt(FIRST_ELEMENT);
    if (first == nullptr || first->FigureNumber() <= 0)
        return;
    ShiftNumbers(-PAGE_STEP);
    OnPreviousPage();
}

void ObjectGrid::NextPage() {
    ClearSelection();
    const GridElement* first = ElementAt(FIRST_ELEMENT);
    if (first == nullptr || first->FigureNumber() >= int64_t{objectCount} - 5)
        return;
    ShiftNumbers(PAGE_STEP);
    OnNextPage();
}

bool ObjectGrid::ElementReleased(const EventArgs& args) {
    const auto* window = dynamic_cast<const WindowEventArgs*>(&args);
    Window* released = window != nullptr ? window->window : nullptr;
    if (released == nullptr || released->Parent() != this)
        return true;
    ClearSelection();
    selected = released;
    if (auto* element = dynamic_cast<GridElement*>(released))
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
