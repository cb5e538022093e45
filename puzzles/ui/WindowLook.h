#pragma once

namespace UI {

class Window;

// How a window looks: a stateless strategy owned by its window. The base look draws the first
// state of the window's style element over the window's rectangle; the controls' looks choose
// other states and draw text, marks and images on top.
class WindowLook {
public:
    WindowLook() = default;
    WindowLook(const WindowLook&) = delete;
    WindowLook& operator=(const WindowLook&) = delete;
    virtual ~WindowLook() = default;

    // Draws window (absolute position, cut to its visible rectangle); nothing without a
    // manager, a renderer or an element.
    virtual void Draw(Window* window);
};

} // namespace UI
