#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/graphics/Rect.h"
#include "puzzles/ui/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class StyleElement;

namespace UI {

class UIParams;
class WindowLook;
class WindowManager;

// A rectangle of the window tree. A window owns its children and its look; it reports changes
// to its manager and raises its events when the manager routes input to it. Screens are not
// coded but built from the layout (see Layout.h), so every field has a layout key and a default.
class Window {
public:
    // Built from a layout: reads "element" and the 17 base keys from params, then joins parent.
    Window(Window* parent, WindowManager* manager, UIParams* params);
    // Built in code with an element looked up by name through the nearest ancestor's manager.
    Window(Window* parent, const String& elementName);
    // Built in code with an explicit element.
    Window(Window* parent, StyleElement* element);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Releases the children (each forgotten by the manager), the look and the events.
    virtual ~Window();
    // Draws the visible children in array order; a plain window draws nothing of its own.
    virtual void Draw();
    // Adds child (which becomes owned) below any alwaysOnTop siblings, or last when it is
    // alwaysOnTop itself.
    virtual void AddChild(Window* child);
    // Drops every child; with destroy they are also forgotten by the manager and deleted.
    virtual void RemoveAllChildren(bool destroy);
    // RemoveChildAt with the child's one-based index; nothing when child is not ours.
    virtual void RemoveChild(Window* child, bool destroy);
    // Removes the child at a one-based index (0 or past the count: nothing). Without destroy
    // the caller takes ownership of the child.
    virtual void RemoveChildAt(uint32_t oneBasedIndex, bool destroy);
    // Geometry.
    virtual void SetRect(int32_t x, int32_t y, int32_t w, int32_t h);
    virtual void SetSize(int32_t w, int32_t h);
    virtual void MoveBy(int32_t dx, int32_t dy);
    virtual void MoveTo(int32_t x, int32_t y);
    virtual void SetMaxX(int32_t v);
    virtual void SetMinX(int32_t v);
    virtual void SetMaxY(int32_t v);
    virtual void SetMinY(int32_t v);
    // Moves this window under newParent (null: just detaches it, and the caller then owns it).
    virtual void SetParent(Window* newParent);
    // Input and notifications; each raises its event when the window is enabled in tree.
    virtual bool OnMouseDown(const MouseEventArgs& args);
    virtual bool OnMouseUp(const MouseEventArgs& args);
    virtual bool OnMouseMove(const MouseEventArgs& args);
    virtual bool OnGotFocus(const WindowChangeEventArgs& args);
    virtual bool OnLostFocus(const WindowChangeEventArgs& args);
    virtual bool OnMouseEnter(const MouseEventArgs& args);
    virtual bool OnMouseLeave(const MouseEventArgs& args);
    virtual bool OnTick(const EventArgs& args);
    virtual bool OnMoved(const WindowEventArgs& args);
    virtual bool OnKeyDown(const KeyboardEventArgs& args);
    virtual bool OnKeyUp(const KeyboardEventArgs& args);
    // True when window is this window or one of its ancestors.
    virtual bool IsChildOf(const Window* window) const;
    // Raises this window within its parent (keeping alwaysOnTop siblings above), then the
    // parent within its own parent, and so on up.
    virtual void BringToFront();
    // Stores the position clamped to the bounds, raises MovedEvent and marks a change.
    virtual void SetPosition(int32_t x, int32_t y);
    // Named notifications through the tree.
    virtual void OnNotify(int32_t a, int32_t b);
    virtual void NotifyNamed(const String& name, int32_t a, int32_t b);
    // Shaped controls refine the rectangle hit test here.
    virtual bool HitTest(int32_t x, int32_t y);
    // Reads the 17 base keys, each defaulting to the current value; null params: nothing.
    virtual void LoadParams(UIParams* params);
    // Controls install their look here.
    virtual void CreateDefaultLook();

    [[nodiscard]] int32_t AbsoluteX() const;
    [[nodiscard]] int32_t AbsoluteY() const;
    [[nodiscard]] bool IsEnabledInTree() const;
    // The topmost visible window under (x, y), relative to this window; null when none.
    [[nodiscard]] Window* FindWindowAt(int32_t x, int32_t y);
    // This window or the first descendant (depth first, array order) named name.
    [[nodiscard]] Window* FindChildByName(const String& name);
    // The absolute rectangle cut by every clipping ancestor; none when nothing clips.
    [[nodiscard]] std::optional<Graphics::Rect> GetVisibleRect() const;
    // Tells the manager (if any) that what this window and its shown descendants cover needs
    // drawing again.
    void MarkChanged();
    // The absolute rectangle holding this window and its shown descendants: where drawing it may
    // change pixels. Clipping ancestors are not asked (not every look honours them, and a larger
    // rectangle only costs a little drawing), nor is the window's own visibility: a window being
    // hidden damages where it was.
    [[nodiscard]] Graphics::Rect DrawnExtent() const;
    // True when drawing top draws this window: it lies in top's subtree and every window from
    // its parent up to top, top included, is shown. Its own visibility is not asked.
    [[nodiscard]] bool IsDrawnWith(const Window* top) const;
    // Where the window's own drawing may reach with its corner at absolute (ax, ay): its
    // rectangle, unless the class draws past it (an outline one pixel outside its squares).
    [[nodiscard]] virtual Graphics::Rect OwnDrawnRect(int32_t ax, int32_t ay) const {
        return {ax, ay, width, height};
    }
    // True while the window changes by itself from frame to frame without input (a running
    // animation, a held repeat button, the end of a press), so the program must keep ticking.
    [[nodiscard]] virtual bool Animating() const { return false; }

    // The class name a layout uses for this class; controls override it so that tools can print
    // a tree ("Window" for the base class).
    [[nodiscard]] virtual const char* ClassName() const { return "Window"; }

    [[nodiscard]] Window* Parent() const { return parent; }
    [[nodiscard]] uint32_t ChildCount() const { return static_cast<uint32_t>(children.Count()); }
    [[nodiscard]] Window* ChildAt(uint32_t index) const {
        return children[static_cast<int32_t>(index)].get();
    }
    [[nodiscard]] WindowManager* Manager() const { return manager; }
    // Attaches the window (not its children) to a manager; windows built in code without a
    // parent use it.
    void SetManager(WindowManager* value) { manager = value; }
    [[nodiscard]] WindowLook* Look() const { return look.get(); }
    void SetLook(std::unique_ptr<WindowLook> newLook);
    [[nodiscard]] const String& Name() const { return name; }
    void SetName(const String& value) { name = value; }
    [[nodiscard]] StyleElement* Element() const { return element; }
    void SetElement(StyleElement* value) {
        element = value;
        MarkChanged();
    }

    // One line of what the window shows, for scripted runs and tools (which print it beside the
    // tree). Plain windows show nothing of their own and say nothing; controls say their state.
    [[nodiscard]] virtual std::string Describe() const { return {}; }

    // Geometry: the position is relative to the parent and kept inside [min, max] by
    // SetPosition; changing it goes through the virtual operations above so that controls can
    // lay out their inner windows.
    [[nodiscard]] int32_t X() const { return x; }
    [[nodiscard]] int32_t Y() const { return y; }
    [[nodiscard]] int32_t Width() const { return width; }
    [[nodiscard]] int32_t Height() const { return height; }
    [[nodiscard]] int32_t MinX() const { return minX; }
    [[nodiscard]] int32_t MaxX() const { return maxX; }
    [[nodiscard]] int32_t MinY() const { return minY; }
    [[nodiscard]] int32_t MaxY() const { return maxY; }

    // Flags. Those that change what is drawn mark the screen for drawing.
    [[nodiscard]] bool IsVisible() const { return visible; }
    void SetVisible(bool value);
    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Kept above its siblings; takes effect the next time the window is added or raised.
    [[nodiscard]] bool IsAlwaysOnTop() const { return alwaysOnTop; }
    void SetAlwaysOnTop(bool value) { alwaysOnTop = value; }
    // Hands the focus to its nearest ancestor that may hold it.
    [[nodiscard]] bool CanActivate() const { return canActivate; }
    void SetCanActivate(bool value) { canActivate = value; }
    // Keeps the stylus from the press to the release.
    [[nodiscard]] bool IsCaptured() const { return captured; }
    void SetCaptured(bool value) { captured = value; }
    // Raised within its parent when pressed.
    [[nodiscard]] bool IsOverlapped() const { return overlapped; }
    void SetOverlapped(bool value) { overlapped = value; }
    // Invisible to the stylus (unless canActivate) and never focused.
    [[nodiscard]] bool IsGhost() const { return ghost; }
    void SetGhost(bool value) { ghost = value; }
    // Cuts the drawing of its subtree to its rectangle.
    [[nodiscard]] bool ClipsChildren() const { return clipChildren; }
    void SetClipChildren(bool value);

    Event MouseDownEvent;
    Event MouseUpEvent;
    Event MouseMoveEvent;
    Event GotFocusEvent;
    Event LostFocusEvent;
    Event MouseEnterEvent;
    Event MouseLeaveEvent;
    Event MovedEvent;
    Event KeyDownEvent;
    Event KeyUpEvent;
    Event ActivatedEvent;
    Event DeactivatedEvent;

protected:
    // Puts the window at a class's default rectangle without clamping or events: controls call
    // it while installing their defaults, before the window is placed anywhere.
    void ResetGeometry(int32_t newX, int32_t newY, int32_t w, int32_t h) {
        x = newX;
        y = newY;
        width = w;
        height = h;
    }

    Window* parent = nullptr;
    Array<std::unique_ptr<Window>> children;
    std::unique_ptr<WindowLook> look;
    String name;
    StyleElement* element = nullptr;

private:
    WindowManager* manager = nullptr;
    bool visible = true;
    bool enabled = true;
    bool alwaysOnTop = false;
    bool canActivate = false;
    bool captured = false;
    bool overlapped = true;
    bool ghost = false;
    bool clipChildren = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t maxX = 65535;
    int32_t maxY = 65535;
    int32_t minX = -65535;
    int32_t minY = -65535;

    // Whether the parent's array holds this window. A window removed without being destroyed
    // keeps its parent pointer, and that parent may be deleted before the window is added
    // elsewhere; the pointer is then never followed.
    bool held = false;

    // The index of child in the array, or -1.
    [[nodiscard]] int32_t IndexOf(const Window* child) const;
    // Takes the window out of the array without deleting it.
    Window* Detach(int32_t index);
    // Deletes the subtree below child, lets the manager forget child, then deletes it.
    void Destroy(Window* child);
    // The union of this window's rectangle and its shown descendants' with this window at
    // absolute (ax, ay).
    [[nodiscard]] Graphics::Rect SubtreeBox(int32_t ax, int32_t ay) const;
};

} // namespace UI
