#pragma once

#include "puzzles/ui/Window.h"

namespace UI {

// The draggable part of a scroller: a press grabs it, moving the stylus moves it up and down
// within its minY..maxY (set by the scroller), each move raising MovedEvent.
class Thumb : public Window {
public:
    Thumb(Window* parent, WindowManager* manager, UIParams* params);
    Thumb(Window* parent, const String& elementName);

    void Draw() override;
    bool OnMouseDown(const MouseEventArgs& args) override;
    bool OnMouseUp(const MouseEventArgs& args) override;
    bool OnMouseMove(const MouseEventArgs& args) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "Thumb"; }

    [[nodiscard]] bool IsDragging() const { return dragging; }

private:
    bool dragging = false;
    int32_t grabY = 0;
};

} // namespace UI
