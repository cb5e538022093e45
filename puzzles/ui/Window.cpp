#include "puzzles/ui/Window.h"

#include "puzzles/ui/UIParams.h"
#include "puzzles/ui/WindowLook.h"
#include "puzzles/ui/WindowManager.h"

#include <utility>

namespace UI {

namespace {

// The manager of the nearest window, starting at window itself, that has one.
WindowManager* NearestManager(const Window* window) {
    for (; window != nullptr; window = window->Parent()) {
        if (window->Manager() != nullptr)
            return window->Manager();
    }
    return nullptr;
}

// Two's complement sums and differences: layout values are outside data, and a coordinate that
// wraps is harmless where signed overflow would not be.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    // The maximum is applied first, so with crossed bounds the minimum wins.
    if (value > high)
        value = high;
    if (value < low)
        value = low;
    return value;
}

} // namespace

Window::Window(Window* parent, WindowManager* manager, UIParams* params)
    : parent(parent), manager(manager) {
    // "element" is always the first query a layout window answers; the compiled layout relies
    // on that order.
    if (manager != nullptr && params != nullptr)
        element = manager->GetElement(params->GetString(u"element", u""));
    // Virtual calls made here reach the base versions, which is what a layout expects: the base
    // keys are read before the control reads its own.
    Window::CreateDefaultLook();
    Window::LoadParams(params);
    if (parent != nullptr)
        parent->AddChild(this);
}

Window::Window(Window* parent, const String& elementName)
    : parent(parent), manager(NearestManager(parent)) {
    if (manager != nullptr)
        element = manager->GetElement(elementName);
    if (parent != nullptr)
        parent->AddChild(this);
}

Window::Window(Window* parent, StyleElement* element) : parent(parent), element(element) {
    if (parent != nullptr)
        parent->AddChild(this);
    manager = NearestManager(parent);
}

Window::~Window() {
    RemoveAllChildren(true);
    look.reset();
    // Whoever deletes a window directly (the manager its root, a tool its tree) must not leave
    // the manager pointing at it.
    if (manager != nullptr)
        manager->ForgetWindow(this);
}

void Window::SetLook(std::unique_ptr<WindowLook> newLook) {
    look = std::move(newLook);
    MarkChanged();
}

void Window::SetVisible(bool value) {
    if (visible != value) {
        visible = value;
        MarkChanged();
    }
}

void Window::SetEnabled(bool value) {
    if (enabled != value) {
        enabled = value;
        MarkChanged();
    }
}

void Window::SetClipChildren(bool value) {
    if (clipChildren != value) {
        clipChildren = value;
        MarkChanged();
    }
}

void Window::Draw() {
    for (int32_t i = 0; i < children.Count(); ++i) {
        if (children[i]->visible)
            children[i]->Draw();
    }
}

void Window::AddChild(Window* child) {
    if (child == nullptr || child == this)
        return;
    // A window held by another array would end up owned twice; take it out first so that the
    // tree stays a tree even when a caller skips SetParent. A window removed earlier is not
    // looked for: its former parent may be gone by now.
    if (child->parent != nullptr && child->held) {
        int32_t old = child->parent->IndexOf(child);
        if (old >= 0)
            static_cast<void>(child->parent->Detach(old));
    }
    child->parent = this;
    int32_t slot = children.Count();
    if (!child->alwaysOnTop) {
        for (int32_t i = 0; i < children.Count(); ++i) {
            if (children[i]->alwaysOnTop) {
                slot = i;
                break;
            }
        }
    }
    bool added = children.Insert(slot, std::unique_ptr<Window>(child));
    assert(added);
    static_cast<void>(added);
    child->held = true;
    child->MarkChanged();
}

void Window::RemoveAllChildren(bool destroy) {
    // The array is emptied before anything is deleted, so a destructor or the manager never sees
    // a half-removed child.
    if (children.Count() > 0 && visible)
        MarkChanged();
    Array<std::unique_ptr<Window>> old = std::move(children);
    for (auto& child : old) {
        Window* window = child.release();
        window->held = false;
        if (destroy)
            Destroy(window);
    }
}

void Window::RemoveChild(Window* child, bool destroy) {
    int32_t index = IndexOf(child);
    if (index >= 0)
        RemoveChildAt(static_cast<uint32_t>(index) + 1, destroy);
}

void Window::RemoveChildAt(uint32_t oneBasedIndex, bool destroy) {
    if (oneBasedIndex == 0 || oneBasedIndex > static_cast<uint32_t>(children.Count()))
        return;
    Window* child = Detach(static_cast<int32_t>(oneBasedIndex - 1));
    if (destroy)
        Destroy(child);
}

void Window::SetRect(int32_t newX, int32_t newY, int32_t w, int32_t h) {
    SetPosition(newX, newY);
    SetSize(w, h);
    MarkChanged();
}

void Window::SetSize(int32_t w, int32_t h) {
    // Where the window was needs drawing too when it shrinks.
    MarkChanged();
    width = w;
    height = h;
    MarkChanged();
}

void Window::MoveBy(int32_t dx, int32_t dy) {
    SetPosition(WrapAdd(x, dx), WrapAdd(y, dy));
}

void Window::MoveTo(int32_t newX, int32_t newY) {
    SetPosition(newX, newY);
}

void Window::SetMaxX(int32_t v) {
    if (x > v)
        SetPosition(v, y);
    maxX = v;
}

void Window::SetMinX(int32_t v) {
    if (x < v)
        SetPosition(v, y);
    minX = v;
}

void Window::SetMaxY(int32_t v) {
    if (y > v)
        SetPosition(x, v);
    maxY = v;
}

void Window::SetMinY(int32_t v) {
    if (y < v)
        SetPosition(x, v);
    minY = v;
}

void Window::SetParent(Window* newParent) {
    if (parent != nullptr && held)
        parent->RemoveChild(this, false);
    if (newParent != nullptr)
        newParent->AddChild(this);
}

bool Window::OnMouseDown(const MouseEventArgs& args) {
    BringToFront();
    if (!IsEnabledInTree())
        return false;
    if (captured && manager != nullptr)
        manager->SetCapturedWindow(this);
    // The handler may close this window; the change is reported to the manager, which outlives
    // it, without touching the window again.
    WindowManager* reportTo = manager;
    bool result = MouseDownEvent.Fire(args);
    if (reportTo != nullptr)
        reportTo->KeepDrawing();
    return result;
}

bool Window::OnMouseUp(const MouseEventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    if (captured && manager != nullptr)
        manager->SetCapturedWindow(nullptr);
    return MouseUpEvent.Fire(args);
}

bool Window::OnMouseMove(const MouseEventArgs& args) {
    return IsEnabledInTree() && MouseMoveEvent.Fire(args);
}

bool Window::OnGotFocus(const WindowChangeEventArgs& args) {
    return IsEnabledInTree() && GotFocusEvent.Fire(args);
}

bool Window::OnLostFocus(const WindowChangeEventArgs& args) {
    return IsEnabledInTree() && LostFocusEvent.Fire(args);
}

bool Window::OnMouseEnter(const MouseEventArgs& args) {
    return IsEnabledInTree() && MouseEnterEvent.Fire(args);
}

bool Window::OnMouseLeave(const MouseEventArgs& args) {
    return IsEnabledInTree() && MouseLeaveEvent.Fire(args);
}

bool Window::OnTick(const EventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    // By index and re-checked each round: a child's tick may remove children.
    for (int32_t i = 0; i < children.Count(); ++i)
        children[i]->OnTick(args);
    return true;
}

bool Window::OnMoved(const WindowEventArgs& args) {
    return IsEnabledInTree() && MovedEvent.Fire(args);
}

bool Window::OnKeyDown(const KeyboardEventArgs& args) {
    return IsEnabledInTree() && KeyDownEvent.Fire(args);
}

bool Window::OnKeyUp(const KeyboardEventArgs& args) {
    return IsEnabledInTree() && KeyUpEvent.Fire(args);
}

bool Window::IsChildOf(const Window* window) const {
    for (const Window* w = this; w != nullptr; w = w->parent) {
        if (w == window)
            return true;
    }
    return false;
}

void Window::BringToFront() {
    // Iterative walk up the ancestors; each level obeys its own overlapped flag.
    for (Window* w = this; w != nullptr && w->overlapped && w->parent != nullptr; w = w->parent) {
        Window* p = w->parent;
        int32_t i = p->IndexOf(w);
        if (i < 0)
            continue;
        int32_t last = p->children.Count() - 1;
        int32_t target = last;
        // An open modal layer stays above everything outside the topmost layer: a window raised
        // from below stops under the sibling that holds one.
        WindowManager* modals = NearestManager(p);
        const bool inTopLayer = modals != nullptr && modals->TopModalLayer() != nullptr &&
                                modals->TopModalLayer()->IsChildOf(w);
        for (int32_t j = i + 1; j <= last; ++j) {
            const Window* sibling = p->children[j].get();
            const bool blocks =
                (!w->alwaysOnTop && sibling->alwaysOnTop) ||
                (modals != nullptr && !inTopLayer && modals->HoldsOpenModal(sibling));
            if (blocks) {
                target = j - 1;
                break;
            }
        }
        // Raising the screen shown among the screens not shown changes nothing on display.
        const bool shown =
            modals == nullptr || modals->Root() == nullptr || !modals->Root()->IsChildOf(w);
        if (target != i && shown)
            w->MarkChanged();
        std::unique_ptr<Window> moving = std::move(p->children[i]);
        for (int32_t k = i; k < target; ++k)
            p->children[k] = std::move(p->children[k + 1]);
        p->children[target] = std::move(moving);
    }
}

void Window::SetPosition(int32_t newX, int32_t newY) {
    // Both where the window was and where it goes need drawing.
    MarkChanged();
    x = Clamp(newX, minX, maxX);
    y = Clamp(newY, minY, maxY);
    OnMoved(WindowEventArgs(this));
    MarkChanged();
}

void Window::OnNotify(int32_t, int32_t) {}

void Window::NotifyNamed(const String& target, int32_t a, int32_t b) {
    for (int32_t i = 0; i < children.Count(); ++i) {
        if (children[i]->name == target)
            children[i]->OnNotify(a, b);
    }
    for (int32_t i = 0; i < children.Count(); ++i)
        children[i]->NotifyNamed(target, a, b);
}

bool Window::HitTest(int32_t, int32_t) {
    return true;
}

void Window::LoadParams(UIParams* params) {
    if (params == nullptr)
        return;
    // The order of these queries is part of the compiled layout format: a stored value is
    // matched to its query by position only.
    auto flag = [params](const char16_t* key, bool value) {
        return params->GetInt(key, value ? 1 : 0) != 0;
    };
    width = params->GetInt(u"width", width);
    height = params->GetInt(u"height", height);
    x = params->GetInt(u"x", x);
    y = params->GetInt(u"y", y);
    visible = flag(u"visible", visible);
    enabled = flag(u"enabled", enabled);
    alwaysOnTop = flag(u"alwaysOnTop", alwaysOnTop);
    overlapped = flag(u"overlapped", overlapped);
    minX = params->GetInt(u"minX", minX);
    maxX = params->GetInt(u"maxX", maxX);
    minY = params->GetInt(u"minY", minY);
    maxY = params->GetInt(u"maxY", maxY);
    name = params->GetString(u"name", name);
    ghost = flag(u"ghost", ghost);
    captured = flag(u"captured", captured);
    canActivate = flag(u"canActivate", canActivate);
    clipChildren = flag(u"clipChildren", clipChildren);
    MarkChanged();
}

void Window::CreateDefaultLook() {}

int32_t Window::AbsoluteX() const {
    int32_t sum = 0;
    for (const Window* w = this; w != nullptr; w = w->parent)
        sum = WrapAdd(sum, w->x);
    return sum;
}

int32_t Window::AbsoluteY() const {
    int32_t sum = 0;
    for (const Window* w = this; w != nullptr; w = w->parent)
        sum = WrapAdd(sum, w->y);
    return sum;
}

bool Window::IsEnabledInTree() const {
    for (const Window* w = this; w != nullptr; w = w->parent) {
        if (!w->enabled)
            return false;
    }
    return true;
}

Window* Window::FindWindowAt(int32_t px, int32_t py) {
    if (!visible)
        return nullptr;
    if (ghost && !canActivate)
        return nullptr;
    // A window without an extent does not bound the search: its children may lie anywhere.
    if (width != 0 && height != 0 && (px < 0 || py < 0 || px > width || py > height))
        return nullptr;
    for (int32_t i = children.Count() - 1; i >= 0; --i) {
        Window* child = children[i].get();
        Window* r = child->FindWindowAt(WrapSub(px, child->x), WrapSub(py, child->y));
        if (r != nullptr && r->visible)
            return r;
    }
    return HitTest(px, py) ? this : nullptr;
}

Window* Window::FindChildByName(const String& target) {
    if (name == target)
        return this;
    for (int32_t i = 0; i < children.Count(); ++i) {
        if (Window* found = children[i]->FindChildByName(target))
            return found;
    }
    return nullptr;
}

std::optional<Graphics::Rect> Window::GetVisibleRect() const {
    std::optional<Graphics::Rect> outer;
    if (parent != nullptr)
        outer = parent->GetVisibleRect();
    if (!clipChildren && !outer)
        return std::nullopt;
    Graphics::Rect rect{AbsoluteX(), AbsoluteY(), width, height};
    if (outer)
        rect.Intersect(*outer);
    return rect;
}

void Window::MarkChanged() {
    if (manager != nullptr)
        manager->WindowChanged(this);
}

bool Window::IsDrawnWith(const Window* top) const {
    if (top == nullptr)
        return false;
    // Only windows held by their parent are followed up: a removed window's parent pointer may
    // be stale.
    for (const Window* w = this; w != top; w = w->parent) {
        if (!w->held || w->parent == nullptr || !w->parent->visible)
            return false;
    }
    return true;
}

Graphics::Rect Window::DrawnExtent() const {
    return SubtreeBox(AbsoluteX(), AbsoluteY());
}

Graphics::Rect Window::SubtreeBox(int32_t ax, int32_t ay) const {
    Graphics::Rect box = OwnDrawnRect(ax, ay);
    for (int32_t i = 0; i < children.Count(); ++i) {
        const Window* child = children[i].get();
        if (child->visible)
            box = Graphics::UnionOf(
                box, child->SubtreeBox(WrapAdd(ax, child->x), WrapAdd(ay, child->y)));
    }
    return box;
}

int32_t Window::IndexOf(const Window* child) const {
    for (int32_t i = 0; i < children.Count(); ++i) {
        if (children[i].get() == child)
            return i;
    }
    return -1;
}

Window* Window::Detach(int32_t index) {
    if (children[index]->visible)
        children[index]->MarkChanged();
    Window* child = children[index].release();
    child->held = false;
    children.RemoveAt(index);
    if (children.Count() == 0)
        children.Clear();
    return child;
}

void Window::Destroy(Window* child) {
    child->RemoveAllChildren(true);
    if (manager != nullptr)
        manager->ForgetWindow(child);
    delete child;
}

} // namespace UI
