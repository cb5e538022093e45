#pragma once

#include "engine/core/String.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/Window.h"

namespace UI {

// The small things every play screen does with the windows its layout names: find one below a
// holder, show or hide a layer (a shown layer comes to the front), set a label's text and bind a
// member function to a window's click. Each tolerates a missing window, so a layout without one
// of the names degrades to a screen without that control rather than a crash.

// The window of that name below holder (holder itself included), or null.
[[nodiscard]] inline Window* FindIn(Window* holder, const char16_t* name) {
    return holder != nullptr ? holder->FindChildByName(name) : nullptr;
}

// Shows or hides window; a window being shown is raised above its siblings.
void ShowWindow(Window* window, bool shown);

// Sets the text of a label; false when window is not one.
bool SetLabelText(Window* window, const String& text);

// Binds handler to the click (the release over the window) of window; replaces what an earlier
// visit bound, since an event holds one subscriber.
template <typename T>
void BindClick(Window* window, bool (T::*handler)(const EventArgs&), T* object) {
    if (window != nullptr)
        window->MouseUpEvent.Subscribe(Bind(handler, object));
}

} // namespace UI
