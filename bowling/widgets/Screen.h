#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Graphics {
class Surface16;
}

class MenuElement;

// Drawing half of a bowling screen: called once per frame for the current screen, which advances
// its own animation and draws itself.
class Render {
public:
    Render() = default;
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;
    virtual void RenderFrame(Graphics::Surface16& surface) = 0;
    virtual ~Render() = default;
};

// Input half of a bowling screen. Coordinates are screen pixels, origin top left. Every
// operation does nothing unless a screen wants it; the first two are notifications the program
// never raises and are kept so that the screens' operation order stays that of the handheld.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual void OnNotify() {}
    virtual void OnNotifyDone() {}
    virtual void StylusMove(int32_t, int32_t) {}
    virtual void StylusDown(int32_t, int32_t) {}
    virtual void StylusUp(int32_t, int32_t) {}
};

// What a scripted run can see of one control of a screen.
struct ControlView {
    std::u16string caption; // as drawn (already cut to its field)
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool lit = false;
    bool enabled = true;
    const MenuElement* element = nullptr; // for hit tests; null for controls that are no element
};

// A bowling screen. Screens are made current through the services' screen switcher, which
// tells the screen left and the screen entered; whoever switches calls the new screen's own
// preparation first when it has one.
class State : public Render, public EventHandler {
public:
    // The switcher made this screen current.
    virtual void OnEnter() {}
    // The switcher made another screen current, or the program is ending: a screen keeps here
    // what must outlive it. It must not switch screens itself.
    virtual void OnLeave() {}
    // The class name, for scripted runs ("expect screen Menu").
    [[nodiscard]] virtual const char* ScreenName() const = 0;
    // The visible controls, in the order the screen touches them.
    virtual void Controls(std::vector<ControlView>& out) const { (void)out; }
    // True when only input changes the screen's picture: no animation, timer or peer moves it.
    // The program then sleeps until input arrives once a frame has shown no change.
    [[nodiscard]] virtual bool IsStill() const { return false; }
    // Escape: backs out one level (closes a question, or leaves for the screen this one was
    // opened from). False when there is no level left to leave, which on the main menu closes
    // the program.
    virtual bool BackOut() { return false; }
};
