#pragma once

#include "engine/core/String.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace UI {

// The screen contract. A screen declares every window of the layout it uses once, as a table of
// typed slots (name, class, scope, shown at start), and binds the table once when it loads: each
// window is found, checked for its class and stored into a member of the right type. A window
// that is missing or of another class fails the load with one line naming it, so a damaged
// layout never leaves a dead control. The data pack tool runs the same tables over the pack.

// How a screen uses a window it binds.
enum class WindowScope {
    // Part of the screen itself, shown with it.
    Screen,
    // A part the screen shows and hides over the rest, which stays usable meanwhile.
    Layer,
    // A layer that holds the input while it is shown (menus, message and win boxes, choosers,
    // help, settings and statistics pages, pop-ups): see WindowManager::OpenModal.
    Modal,
};

// What a screen requires of one window, without the screen's type.
struct WindowRequirement {
    const char16_t* name = nullptr;
    // The class as the layout names it ("FixedButton"); null accepts any class.
    const char* className = nullptr;
    WindowScope scope = WindowScope::Screen;
    // Whether the window is shown when the screen is first entered. Layers are set so on load.
    bool shownAtStart = true;
    // The window (below the screen window) that the name is searched below, for names that
    // occur more than once on a screen; null: the screen window itself.
    const char16_t* holder = nullptr;
    // The window must be a direct child of its holder (the screen hides the holder through it).
    bool directChild = false;
    // A modal layer's button that backs out of it (Escape clicks it), searched below the layer.
    const char16_t* cancel = nullptr;
    // A press outside the modal layer backs out of it rather than only being swallowed.
    bool closeOnOutsidePress = false;
    // The class check of the member the window is bound to (derived classes pass).
    bool (*isA)(const Window&) = nullptr;
};

// A requirement and where the window goes in a screen of type Screen.
template <typename Screen>
struct WindowSlot {
    WindowRequirement need;
    void (*store)(Screen& screen, Window* window) = nullptr;
};

namespace detail {

template <typename Member>
struct SlotMember;

template <typename S, typename T>
struct SlotMember<T * S::*> {
    using Screen = S;
    using Type = T;
};

template <typename S, typename T, size_t N>
struct SlotMember<T* (S::*)[N]> {
    using Screen = S;
    using Type = T;
    static constexpr size_t COUNT = N;
};

template <typename T>
bool IsA(const Window& window) {
    if constexpr (std::is_same_v<T, Window>) {
        static_cast<void>(window);
        return true;
    } else {
        return dynamic_cast<const T*>(&window) != nullptr;
    }
}

} // namespace detail

// The slot that binds a window to the member Member (a pointer member of the screen, of the
// class the screen uses the window as): UI::Bound<&GameSuState::undoButton>({u"UndoSu",
// "FixedButton"}).
template <auto Member>
WindowSlot<typename detail::SlotMember<decltype(Member)>::Screen> Bound(WindowRequirement need) {
    using Traits = detail::SlotMember<decltype(Member)>;
    need.isA = &detail::IsA<typename Traits::Type>;
    return {need, [](typename Traits::Screen& screen, Window* window) {
                screen.*Member = static_cast<typename Traits::Type*>(window);
            }};
}

// The same for one element of a pointer array member (repeated controls such as digit buttons).
template <auto Member, size_t Index>
WindowSlot<typename detail::SlotMember<decltype(Member)>::Screen> BoundAt(WindowRequirement need) {
    using Traits = detail::SlotMember<decltype(Member)>;
    static_assert(Index < Traits::COUNT, "the member array has no such element");
    need.isA = &detail::IsA<typename Traits::Type>;
    return {need, [](typename Traits::Screen& screen, Window* window) {
                (screen.*Member)[Index] = static_cast<typename Traits::Type*>(window);
            }};
}

// Finds the window need names below screenWindow and checks it. The window, or null with one
// line in problem that names it ("GameSuMenu: no window \"UndoSu\" (FixedButton)").
Window* FindRequired(Window& screenWindow, const WindowRequirement& need, std::string& problem);

// Every problem of a table over screenWindow (the data pack check lists them all), including
// windows whose visibility in the layout is not the one the table says they start with.
std::vector<std::string> CheckRequirements(Window& screenWindow,
                                           std::span<const WindowRequirement> needs);

// The requirements of a typed table, for the checks that do not know the screen's type.
template <typename Screen>
std::vector<WindowRequirement> RequirementsOf(std::span<const WindowSlot<Screen>> table) {
    std::vector<WindowRequirement> needs;
    needs.reserve(table.size());
    for (const WindowSlot<Screen>& slot : table)
        needs.push_back(slot.need);
    return needs;
}

// The layers a screen bound, with the way each is shown: a modal one opens and closes through
// the window manager, any other is made visible and brought to the front.
class ScreenLayers {
public:
    void Clear() { layers.clear(); }
    void Add(Window* layer, WindowScope scope, ModalOptions options);
    // Shows or hides a layer as its scope says; a window not bound as a layer is shown plainly.
    void Show(WindowManager* manager, Window* layer, bool shown) const;
    // True when window is a bound modal layer.
    [[nodiscard]] bool IsModal(const Window* window) const;
    // Hides every bound layer (closing the modal ones), as a screen does when it is left.
    void HideAll(WindowManager* manager) const;

private:
    struct Entry {
        Window* layer;
        WindowScope scope;
        ModalOptions options;
    };
    [[nodiscard]] const Entry* EntryOf(const Window* window) const;

    std::vector<Entry> layers;
};

// Binds table over screenWindow into screen: every window found and checked first, then stored,
// layers set to their start visibility and registered in layers. Empty on success; otherwise
// the one line naming the first window that failed, and nothing is stored.
template <typename Screen>
[[nodiscard]] std::string BindWindows(Window& screenWindow,
                                      std::span<const WindowSlot<Screen>> table, Screen& screen,
                                      ScreenLayers& layers) {
    std::vector<Window*> found(table.size(), nullptr);
    std::string problem;
    for (size_t i = 0; i < table.size(); ++i) {
        found[i] = FindRequired(screenWindow, table[i].need, problem);
        if (found[i] == nullptr)
            return problem;
    }
    layers.Clear();
    for (size_t i = 0; i < table.size(); ++i) {
        const WindowRequirement& need = table[i].need;
        table[i].store(screen, found[i]);
        if (need.scope == WindowScope::Screen)
            continue;
        ModalOptions options;
        options.closeOnOutsidePress = need.closeOnOutsidePress;
        if (need.cancel != nullptr)
            options.cancel = found[i]->FindChildByName(need.cancel);
        layers.Add(found[i], need.scope, options);
        found[i]->SetVisible(need.shownAtStart);
    }
    return {};
}

// Finds the screen window screenName below root and binds table over it (see BindWindows). The
// screen window, or null with the one line that says why in problem.
template <typename Screen>
[[nodiscard]] Window* BindScreen(Window* root, const char16_t* screenName,
                                 std::span<const WindowSlot<Screen>> table, Screen& screen,
                                 ScreenLayers& layers, std::string& problem) {
    Window* found = root != nullptr ? root->FindChildByName(screenName) : nullptr;
    if (found == nullptr) {
        problem = "no screen window \"" + String(screenName).ToUtf8() + "\"";
        return nullptr;
    }
    problem = BindWindows(*found, table, screen, layers);
    return problem.empty() ? found : nullptr;
}

// The small things every play screen does with its windows: find one below a holder, show or
// hide a layer (a shown layer comes to the front), set a label's text and bind a member function
// to a window's click.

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
