#pragma once

#include "engine/core/String.h"

#include <utility>
#include <vector>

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

// The puzzle program's factory: an open registry of the classes the program's modules bring.
// It knows no game by name; each screen module registers the creators of its own classes when
// the program starts (and the layout tools do the same), so this folder stays below the screens.
class MyWndFactory final : public WindowFactory {
public:
    // "ObjectGrid" is the toolkit's own and is registered from the start.
    MyWndFactory();

    // Registers the creator of className. False for an empty name, a null creator or a name
    // already taken by another creator (two modules must not claim one class); registering the
    // same creator again is harmless.
    bool SetCreator(const String& className, WindowCreator creator);
    // True when className has a creator.
    [[nodiscard]] bool Knows(const String& className) const;

    Window* CreateWindow(const String& className, Window* parent, WindowManager* manager,
                         UIParams* params) override;

private:
    [[nodiscard]] WindowCreator CreatorOf(const String& className) const;

    std::vector<std::pair<String, WindowCreator>> creators;
};

} // namespace UI
