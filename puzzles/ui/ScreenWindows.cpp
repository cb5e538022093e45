/*
 * Implements the lookup and checking behind screen binding. FindRequired resolves a requirement's
 * holder, finds the named window below it, then checks its layout class, its C++ type and its
 * parentage, writing one line into problem at the first failure. CheckRequirements runs
 * FindRequired over a whole table and collects every problem, plus start-visibility and
 * cancel-button mismatches, instead of stopping at the first. ScreenLayers keeps the bound layers
 * in a vector and routes each show or hide through the window manager's modal calls or through
 * ShowWindow.
 */
#include "puzzles/ui/ScreenWindows.h"

#include "puzzles/ui/Label.h"

#include <cstring>

namespace UI {

namespace {

// A null name quotes as two quotation marks with nothing between them, so a problem line never
// reads through a null pointer.
std::string Quoted(const char16_t* name) {
    return "\"" + String(name != nullptr ? name : u"").ToUtf8() + "\"";
}

// "\"UndoSu\" (FixedButton)" or "\"1\" below \"DigitsLayer\"".
std::string Describe(const WindowRequirement& need) {
    std::string text = Quoted(need.name);
    if (need.holder != nullptr)
        text += " below " + Quoted(need.holder);
    if (need.className != nullptr)
        text += std::string(" (") + need.className + ")";
    return text;
}

} // namespace

Window* FindRequired(Window& screenWindow, const WindowRequirement& need, std::string& problem) {
    // Every problem line starts with the screen window's name, for example "GameSuMenu: ".
    const std::string screen = screenWindow.Name().ToUtf8() + ": ";
    Window* holder =
        need.holder != nullptr ? screenWindow.FindChildByName(need.holder) : &screenWindow;
    if (holder == nullptr) {
        problem = screen + "no window " + Quoted(need.holder) + ", which holds " + Describe(need);
        return nullptr;
    }
    Window* window = holder->FindChildByName(need.name);
    // A search can match the holder itself, so a name that resolves to the screen window is
    // rejected: the screen window never satisfies one of its own requirements.
    if (window == nullptr || window == &screenWindow) {
        problem = screen + "no window " + Describe(need);
        return nullptr;
    }
    const bool classMatches =
        need.className == nullptr || std::strcmp(window->ClassName(), need.className) == 0;
    // Both checks must pass: the class name as the layout gives it, compared as a string, and isA,
    // which Bound and BoundAt set to a dynamic_cast test of the member's type.
    if (!classMatches || (need.isA != nullptr && !need.isA(*window))) {
        problem = screen + "window " + Quoted(need.name) + " is a " + window->ClassName() +
                  ", the screen uses a " + (need.className ? need.className : "different class");
        return nullptr;
    }
    // The search also finds deeper descendants, so direct parentage is checked on its own here.
    if (need.directChild && window->Parent() != holder) {
        problem = screen + "window " + Quoted(need.name) + " must be a direct child of " +
                  Quoted(need.holder);
        return nullptr;
    }
    return window;
}

std::vector<std::string> CheckRequirements(Window& screenWindow,
                                           std::span<const WindowRequirement> needs) {
    std::vector<std::string> problems;
    for (const WindowRequirement& need : needs) {
        std::string problem;
        Window* window = FindRequired(screenWindow, need, problem);
        if (window == nullptr) {
            problems.push_back(problem);
            continue;
        }
        // Checked for every scope, Screen included, while BindWindows only sets the start
        // visibility of layers.
        if (window->IsVisible() != need.shownAtStart)
            problems.push_back(screenWindow.Name().ToUtf8() + ": window " + Quoted(need.name) +
                               (need.shownAtStart ? " must start shown" : " must start hidden"));
        // The cancel button is searched below the window itself, the same search BindWindows uses
        // for the modal options.
        if (need.cancel != nullptr && window->FindChildByName(need.cancel) == nullptr)
            problems.push_back(screenWindow.Name().ToUtf8() + ": no window " + Quoted(need.cancel) +
                               " below " + Quoted(need.name) + " to back out of it");
    }
    return problems;
}

void ScreenLayers::Add(Window* layer, WindowScope scope, ModalOptions options) {
    layers.push_back({layer, scope, options});
}

// Linear search that returns the first match; Add does not reject duplicates, so a layer added
// twice keeps its first scope and options.
const ScreenLayers::Entry* ScreenLayers::EntryOf(const Window* window) const {
    for (const Entry& entry : layers) {
        if (entry.layer == window)
            return &entry;
    }
    return nullptr;
}

bool ScreenLayers::IsModal(const Window* window) const {
    const Entry* entry = EntryOf(window);
    return entry != nullptr && entry->scope == WindowScope::Modal;
}

void ScreenLayers::Show(WindowManager* manager, Window* layer, bool shown) const {
    if (layer == nullptr)
        return;
    const Entry* entry = EntryOf(layer);
    // A modal layer with no manager falls through to the plain ShowWindow below.
    if (entry != nullptr && entry->scope == WindowScope::Modal && manager != nullptr) {
        if (shown)
            manager->OpenModal(layer, entry->options);
        else
            manager->CloseModal(layer);
        return;
    }
    ShowWindow(layer, shown);
}

void ScreenLayers::HideAll(WindowManager* manager) const {
    // Layers are hidden in the order they were added.
    for (const Entry& entry : layers)
        Show(manager, entry.layer, false);
}

void ShowWindow(Window* window, bool shown) {
    if (window == nullptr)
        return;
    window->SetVisible(shown);
    if (shown)
        window->BringToFront();
}

bool SetLabelText(Window* window, const String& text) {
    // dynamic_cast accepts any class derived from Label as well.
    auto* label = dynamic_cast<Label*>(window);
    if (label == nullptr)
        return false;
    label->SetText(text);
    return true;
}

} // namespace UI
