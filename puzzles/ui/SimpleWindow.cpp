#include "puzzles/ui/SimpleWindow.h"

#include "puzzles/ui/WindowLook.h"

namespace UI {

SimpleWindow::SimpleWindow(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    SimpleWindow::CreateDefaultLook();
    Window::LoadParams(params);
}

SimpleWindow::SimpleWindow(Window* parent, const String& elementName)
    : Window(parent, elementName) {
    SimpleWindow::CreateDefaultLook();
}

void SimpleWindow::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

void SimpleWindow::CreateDefaultLook() {
    // The class's defaults are the plain window's: the second reading of the base keys then
    // compares the layout's values with those defaults, as every other class does with its own.
    ResetGeometry(0, 0, 0, 0);
    SetLook(std::make_unique<WindowLook>());
}

} // namespace UI
