#pragma once

#include "engine/core/String.h"

#include <array>
#include <cstddef>

namespace UI {

class UIParams;
class Window;
class WindowManager;

// Builds one window of a layout; the window joins parent (and is owned by it) when there is one.
using WindowCreator = Window* (*)(Window* parent, WindowManager* manager, UIParams* params);

// The creator of a class that has the layout constructor.
template <typename T>
Window* CreateWindowOf(Window* parent, WindowManager* manager, UIParams* params) {
    return new T(parent, manager, params);
}

// Creates the windows whose classes the toolkit does not know: the application's own.
class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    // A new window of that class, or null when the factory does not make it.
    virtual Window* CreateWindow(const String& className, Window* parent, WindowManager* manager,
                                 UIParams* params) = 0;
};

// The puzzle program's factory. Its list of class names is fixed; each screen module installs the
// creator of its own class when it is linked in, so this folder stays below the screens that
// depend on it.
class MyWndFactory final : public WindowFactory {
public:
    static constexpr std::array<const char16_t*, 8> CLASS_NAMES{
        u"PmFigureElement", u"PmFigure", u"ObjectGrid", u"SudokuFigure",
        u"SuDrawPanel",     u"EnPanel",  u"EnHHints",   u"EnVHints"};

    // "ObjectGrid" is the toolkit's own and is installed from the start.
    MyWndFactory();

    // Installs the creator of one of the names above; false for any other name.
    bool SetCreator(const String& className, WindowCreator creator);

    Window* CreateWindow(const String& className, Window* parent, WindowManager* manager,
                         UIParams* params) override;

private:
    std::array<WindowCreator, CLASS_NAMES.size()> creators{};
};

} // namespace UI
