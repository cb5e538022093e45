#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

// A panel: the first state of its element over its rectangle, then its children.
class SimpleWindow : public Window {
public:
    SimpleWindow(Window* parent, WindowManager* manager, UIParams* params);
    SimpleWindow(Window* parent, const String& elementName);

    void Draw() override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "SimpleWindow"; }
};

} // namespace UI
