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
    SetLook(std::make_unique<WindowLook>());
}

} // namespace UI
