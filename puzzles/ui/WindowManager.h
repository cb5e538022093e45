#pragma once

#include "engine/core/String.h"
#include "engine/graphics/DamageList.h"
#include "puzzles/ui/Window.h"

#include <cstdint>
#include <list>
#include <memory>

class StyleElement;
class UISystem;

namespace UI {

class Renderer;

// How a modal layer behaves besides holding the input: what backs out of it and what a press
// outside it does.
struct ModalOptions {
    // The button whose click backs out of the layer: Escape clicks it. Null: a layer with a
    // single shown button takes that one as its answer, any other is just closed.
    Window* cancel = nullptr;
    // A press outside the layer backs out of it (as Escape does) instead of only being swallowed.
    bool closeOnOutsidePress = false;
};

// Work that runs once per frame beside the window tree (animations, delayed actions).
class Task {
public:
    virtual ~Task() = default;
    // Advances the task by one frame.
    virtual void Step() = 0;
    // True once the task is done; the manager then deletes it.
    virtual bool Finished() = 0;
};

// The one object between the application frame and the window tree: it owns the current root,
// remembers the focus, hovered and captured windows and the modal layers, routes stylus and key
// input, ticks the tree and its tasks, and draws the tree.
class WindowManager {
public:
    WindowManager(Renderer* renderer, UISystem* config);
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Deletes the window that is the root at this moment (with its whole subtree).
    ~WindowManager();

    // Makes window the screen shown: the old root is deactivated, the new one activated. The
    // manager owns whatever is root when it is destroyed.
    void SetRoot(Window* window);
    // Moves the keyboard focus; see the rules in the source.
    void SetFocus(Window* window);
    // Adds a layer in front of all others; callers make it visible first.
    void PushModal(Window* window);
    // Removes the newest entry for window.
    void RemoveModal(Window* window);
    // Drops every reference to a window that is going away.
    void ForgetWindow(Window* window);

    // Opens layer as a modal layer: shown, raised above its siblings, first in the modal list
    // and holding the focus. Until it closes, input outside it reaches nothing, no window below
    // it can be raised over it and the keyboard stays inside it. Opening it again only raises it.
    void OpenModal(Window* layer, ModalOptions options = {});
    // Hides layer, takes it out of the modal list and gives the focus back to the window that
    // held it when the layer opened (when that one is still there).
    void CloseModal(Window* layer);
    // True while layer is an open (visible) modal layer.
    [[nodiscard]] bool IsModalOpen(const Window* layer) const;
    // Backs out of the topmost open modal layer (what Escape does): clicks its cancel button, or
    // its only button, or closes it. False when no modal layer is open.
    bool CancelTopModal();
    // The newest modal layer that is visible, or null.
    [[nodiscard]] Window* TopModalLayer() const { return TopModal(); }
    // True when window or one of its descendants is an open modal layer: nothing may be raised
    // above it by a window outside the topmost layer.
    [[nodiscard]] bool HoldsOpenModal(const Window* window) const;

    // Stylus input in screen coordinates; the results are the handlers' answers, false when
    // nothing took the event.
    bool StylusDown(int32_t x, int32_t y);
    bool StylusUp(int32_t x, int32_t y);
    bool StylusMove(int32_t x, int32_t y);
    // Key input for the focus window.
    bool DispatchKeyDown(int32_t key);
    bool DispatchKeyUp(int32_t key);

    // Once per frame before the screen updates: ticks the tree, then steps the tasks.
    void TickWindows();
    // Once per frame after the renderer has its target: draws the visible root.
    void DrawWindows();
    // Appends a task; the manager owns it until it finishes.
    void AddTask(std::unique_ptr<Task> task);

    // The element of that name in the style in use, or null.
    [[nodiscard]] StyleElement* GetElement(const String& elementName) const;

    // Hands the root back to the caller without activation events, for shutdown paths that free
    // the window tree themselves.
    [[nodiscard]] Window* TakeRoot() {
        Window* taken = root;
        root = nullptr;
        return taken;
    }

    // Sets the redraw flag (the root is drawn from then on) and damages the whole screen.
    void MarkChanged() {
        redraw = true;
        damage.AddAll();
    }
    // Input reached the tree: the root is drawn from now on, though nothing is damaged yet (the
    // windows that change report what they cover).
    void KeepDrawing() { redraw = true; }
    // A window changed: what it covers is damaged when the screen on display draws it.
    void WindowChanged(const Window* window);
    // Damages a rectangle of the screen (screen coordinates).
    void AddDamage(const Graphics::Rect& rect) { damage.Add(rect); }
    // The screen the damage is cut to; damaging everything until told.
    void SetScreenSize(int32_t width, int32_t height) {
        damage.SetBounds(width, height);
        damage.AddAll();
    }
    // What changed since the damage was last cleared, cut to the screen.
    [[nodiscard]] const Graphics::DamageList& Damage() const { return damage; }
    [[nodiscard]] Graphics::DamageList& Damage() { return damage; }
    void ClearDamage() { damage.Clear(); }
    // True while the screen on display changes by itself (a task runs, a window animates), so
    // frames must keep coming without input.
    [[nodiscard]] bool Animating() const;

    [[nodiscard]] Renderer* GetRenderer() const { return renderer; }
    [[nodiscard]] UISystem* Config() const { return config; }
    [[nodiscard]] Window* Root() const { return root; }
    [[nodiscard]] Window* Focus() const { return focus; }
    [[nodiscard]] Window* Hovered() const { return hovered; }
    [[nodiscard]] Window* CapturedWindow() const { return capturedWindow; }
    void SetCapturedWindow(Window* window) { capturedWindow = window; }
    [[nodiscard]] bool Redraw() const { return redraw; }
    [[nodiscard]] bool StylusIsDown() const { return stylusDown; }
    [[nodiscard]] bool Busy() const { return busy; }
    void SetBusy(bool value) { busy = value; }
    [[nodiscard]] size_t ModalCount() const { return modalList.size(); }
    // The modal layers, newest first (hidden ones included).
    [[nodiscard]] const std::list<Window*>& ModalLayers() const { return modalList; }
    [[nodiscard]] size_t TaskCount() const { return taskList.size(); }

    int32_t styleIndex = 0;

private:
    // The newest modal layer that is visible, or null.
    [[nodiscard]] Window* TopModal() const;
    // The window under (x, y) in the top modal layer, else in the root.
    [[nodiscard]] Window* HitLayerOrRoot(int32_t x, int32_t y) const;
    // Leaves the hovered window for hit, focuses hit and presses it.
    bool Press(Window* hit, int32_t x, int32_t y);

    Renderer* renderer = nullptr;
    UISystem* config = nullptr;
    Window* root = nullptr;
    Window* focus = nullptr;
    Window* hovered = nullptr;
    Window* capturedWindow = nullptr;
    // The window input is being routed to while its handlers run; ForgetWindow clears it, which
    // tells the routing that a handler destroyed it.
    Window* routed = nullptr;
    // A focus change in progress while the old focus hears of it: the window being focused and
    // the one losing the focus (each cleared when destroyed meanwhile), and the change it
    // interrupted, since a LostFocus handler may move the focus itself.
    struct FocusMove {
        Window* target;
        Window* old;
        FocusMove* outer;
    };
    // The innermost change in progress, or null.
    FocusMove* focusMoves = nullptr;
    // Newest first; the layers are owned by the tree, not by this list.
    std::list<Window*> modalList;
    // What OpenModal was told about each layer it opened, and the focus before it.
    struct ModalRecord {
        Window* layer;
        ModalOptions options;
        Window* focusBefore;
    };
    std::list<ModalRecord> modalRecords;
    // The record of layer, or null when it was pushed without OpenModal.
    [[nodiscard]] const ModalRecord* RecordOf(const Window* layer) const;
    bool redraw = false;
    Graphics::DamageList damage;
    bool stylusDown = false;
    // A press outside the top modal layer is under way: its moves and release go nowhere.
    bool swallowing = false;
    bool busy = false;
    std::list<std::unique_ptr<Task>> taskList;
};

} // namespace UI
