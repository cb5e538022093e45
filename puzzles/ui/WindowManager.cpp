#include "puzzles/ui/WindowManager.h"

#include "puzzles/ui/ButtonBase.h"
#include "puzzles/ui/UISystem.h"

#include <vector>

namespace UI {

namespace {

int32_t RelativeX(const Window* window, int32_t screenX) {
    return static_cast<int32_t>(static_cast<uint32_t>(screenX) -
                                static_cast<uint32_t>(window->AbsoluteX()));
}

int32_t RelativeY(const Window* window, int32_t screenY) {
    return static_cast<int32_t>(static_cast<uint32_t>(screenY) -
                                static_cast<uint32_t>(window->AbsoluteY()));
}

MouseEventArgs MouseArgs(Window* window, int32_t x, int32_t y, bool down) {
    return MouseEventArgs(window, RelativeX(window, x), RelativeY(window, y), down ? 1 : 0);
}

} // namespace

WindowManager::WindowManager(Renderer* renderer, UISystem* config)
    : renderer(renderer), config(config) {}

WindowManager::~WindowManager() {
    Window* doomed = root;
    root = nullptr;
    if (doomed == nullptr)
        return;
    // A screen that still sits in a larger tree is taken out first, so its parent does not keep
    // a pointer to a deleted child.
    if (doomed->Parent() != nullptr)
        doomed->Parent()->RemoveChild(doomed, false);
    delete doomed;
}

void WindowManager::SetRoot(Window* window) {
    if (window == root)
        return;
    if (root != nullptr)
        root->DeactivatedEvent.Fire(WindowEventArgs(window));
    root = window;
    if (root != nullptr)
        root->ActivatedEvent.Fire(WindowEventArgs(root));
    MarkChanged();
}

void WindowManager::SetFocus(Window* window) {
    // A window that may be activated hands the request up to its nearest ancestor that may
    // hold the focus; the checks apply again at each step.
    for (;;) {
        if (window != nullptr && window->IsGhost())
            return;
        if (window == focus)
            return;
        if (window != nullptr && window->CanActivate()) {
            window = window->Parent();
            continue;
        }
        break;
    }
    Window* old = focus;
    if (old != nullptr) {
        // The losing window's handler may destroy either window, or move the focus itself (a
        // nested SetFocus with its own record). ForgetWindow clears the windows it destroys from
        // every record, so neither is touched again.
        FocusMove move{window, old, focusMoves};
        focusMoves = &move;
        old->OnLostFocus(WindowChangeEventArgs(old, window));
        focusMoves = move.outer;
        if (window != nullptr && move.target == nullptr) {
            // The window being focused is gone. A focus the handler moved elsewhere stays; the
            // old one has already been told that it lost the focus.
            if (focus == move.old)
                focus = nullptr;
            return;
        }
        old = move.old;
    }
    focus = window;
    if (window != nullptr)
        window->OnGotFocus(WindowChangeEventArgs(window, old));
}

void WindowManager::PushModal(Window* window) {
    if (window != nullptr)
        modalList.push_front(window);
}

void WindowManager::RemoveModal(Window* window) {
    for (auto it = modalList.begin(); it != modalList.end(); ++it) {
        if (*it == window) {
            modalList.erase(it);
            return;
        }
    }
}

void WindowManager::ForgetWindow(Window* window) {
    if (window == nullptr)
        return;
    if (hovered == window)
        hovered = nullptr;
    if (focus == window)
        focus = nullptr;
    if (capturedWindow == window)
        capturedWindow = nullptr;
    // The root and the window being routed are cleared too: a handler that destroys them must
    // not leave the manager drawing or calling a deleted window.
    if (root == window)
        root = nullptr;
    if (routed == window)
        routed = nullptr;
    for (FocusMove* move = focusMoves; move != nullptr; move = move->outer) {
        if (move->target == window)
            move->target = nullptr;
        if (move->old == window)
            move->old = nullptr;
    }
    modalList.remove(window);
    modalRecords.remove_if([window](const ModalRecord& r) { return r.layer == window; });
    for (ModalRecord& record : modalRecords) {
        if (record.options.cancel == window)
            record.options.cancel = nullptr;
        if (record.focusBefore == window)
            record.focusBefore = nullptr;
    }
}

const WindowManager::ModalRecord* WindowManager::RecordOf(const Window* layer) const {
    for (const ModalRecord& record : modalRecords) {
        if (record.layer == layer)
            return &record;
    }
    return nullptr;
}

void WindowManager::OpenModal(Window* layer, ModalOptions options) {
    if (layer == nullptr)
        return;
    const bool open = IsModalOpen(layer);
    Window* before = focus;
    if (open) {
        // Reopening keeps the focus it will hand back, and is never the focus it hands back.
        if (const ModalRecord* record = RecordOf(layer))
            before = record->focusBefore;
    }
    RemoveModal(layer);
    modalRecords.remove_if([layer](const ModalRecord& r) { return r.layer == layer; });
    if (before != nullptr && before->IsChildOf(layer))
        before = nullptr;
    layer->SetVisible(true);
    modalList.push_front(layer);
    modalRecords.push_front({layer, options, before});
    layer->BringToFront();
    // A press held on a window below would otherwise keep reaching it through the capture.
    if (capturedWindow != nullptr && !capturedWindow->IsChildOf(layer))
        capturedWindow = nullptr;
    if (focus == nullptr || !focus->IsChildOf(layer))
        SetFocus(layer);
    WindowChanged(layer);
}

void WindowManager::CloseModal(Window* layer) {
    if (layer == nullptr)
        return;
    Window* before = nullptr;
    if (const ModalRecord* record = RecordOf(layer))
        before = record->focusBefore;
    const bool wasOpen = IsModalOpen(layer);
    RemoveModal(layer);
    modalRecords.remove_if([layer](const ModalRecord& r) { return r.layer == layer; });
    layer->SetVisible(false);
    if (!wasOpen)
        return;
    if (focus != nullptr && !focus->IsChildOf(layer))
        return;
    // The focus goes back below: to the window that had it, unless that one is now inside a
    // layer that is closed, or to the next open layer.
    Window* next = TopModal();
    if (before != nullptr && (next == nullptr || before->IsChildOf(next)))
        SetFocus(before);
    else
        SetFocus(next);
}

bool WindowManager::IsModalOpen(const Window* layer) const {
    if (layer == nullptr || !layer->IsVisible())
        return false;
    for (const Window* entry : modalList) {
        if (entry == layer)
            return true;
    }
    return false;
}

bool WindowManager::HoldsOpenModal(const Window* window) const {
    if (window == nullptr)
        return false;
    for (const Window* layer : modalList) {
        if (layer->IsVisible() && layer->IsChildOf(window))
            return true;
    }
    return false;
}

namespace {

// The shown buttons below window, at most two (enough to tell whether there is exactly one).
void CollectButtons(Window* window, std::vector<Window*>& found) {
    for (uint32_t i = 0; i < window->ChildCount() && found.size() < 2; ++i) {
        Window* child = window->ChildAt(i);
        if (!child->IsVisible())
            continue;
        if (dynamic_cast<ButtonBase*>(child) != nullptr && child->IsEnabledInTree())
            found.push_back(child);
        else
            CollectButtons(child, found);
    }
}

} // namespace

bool WindowManager::CancelTopModal() {
    Window* layer = TopModal();
    if (layer == nullptr)
        return false;
    Window* answer = nullptr;
    if (const ModalRecord* record = RecordOf(layer); record != nullptr) {
        answer = record->options.cancel;
        if (answer != nullptr && (!answer->IsVisible() || !answer->IsEnabledInTree()))
            answer = nullptr;
    }
    if (answer == nullptr) {
        std::vector<Window*> buttons;
        CollectButtons(layer, buttons);
        if (buttons.size() == 1)
            answer = buttons.front();
    }
    if (answer == nullptr) {
        CloseModal(layer);
        return true;
    }
    // The answer is clicked as a tap would click it; its handler closes the layer. A handler
    // that leaves it open keeps it open: the screen decided.
    answer->MouseUpEvent.Fire(MouseEventArgs(answer, 0, 0, 0));
    KeepDrawing();
    return true;
}

Window* WindowManager::TopModal() const {
    for (Window* layer : modalList) {
        if (layer->IsVisible())
            return layer;
    }
    return nullptr;
}

Window* WindowManager::HitLayerOrRoot(int32_t x, int32_t y) const {
    if (Window* layer = TopModal())
        return layer->FindWindowAt(RelativeX(layer, x), RelativeY(layer, y));
    return root != nullptr ? root->FindWindowAt(x, y) : nullptr;
}

bool WindowManager::Press(Window* hit, int32_t x, int32_t y) {
    routed = hit;
    if (hit != hovered) {
        if (hovered != nullptr)
            hovered->OnMouseLeave(MouseArgs(hovered, x, y, stylusDown));
        hovered = routed;
    }
    if (routed != nullptr)
        SetFocus(routed);
    if (routed == nullptr)
        return false;
    routed = nullptr;
    return hit->OnMouseDown(MouseArgs(hit, x, y, true));
}

bool WindowManager::StylusDown(int32_t x, int32_t y) {
    stylusDown = true;
    swallowing = false;
    if (Window* layer = TopModal()) {
        // A modal layer swallows every press outside itself.
        Window* hit = layer->FindWindowAt(RelativeX(layer, x), RelativeY(layer, y));
        if (hit == nullptr) {
            // The rest of this press (its moves and its release) is swallowed too, even when the
            // layer closes now and the release lands on the window below.
            swallowing = true;
            const ModalRecord* record = RecordOf(layer);
            if (record != nullptr && record->options.closeOnOutsidePress)
                CancelTopModal();
            return false;
        }
        return Press(hit, x, y);
    }
    if (capturedWindow != nullptr) {
        // A capture left over from a release that never came ends here.
        Window* under = root != nullptr ? root->FindWindowAt(x, y) : nullptr;
        Window* stale = capturedWindow;
        capturedWindow = nullptr;
        if (under != stale)
            stale->OnMouseLeave(MouseArgs(stale, x, y, true));
    }
    if (root == nullptr)
        return false;
    Window* hit = root->FindWindowAt(x, y);
    if (hit == nullptr || !hit->IsEnabledInTree())
        return false;
    return Press(hit, x, y);
}

bool WindowManager::StylusUp(int32_t x, int32_t y) {
    stylusDown = false;
    if (swallowing) {
        swallowing = false;
        return false;
    }
    if (capturedWindow != nullptr) {
        // The captured window gets the release wherever the stylus is now.
        Window* holder = capturedWindow;
        bool result = holder->OnMouseUp(MouseArgs(holder, x, y, false));
        capturedWindow = nullptr;
        return result;
    }
    Window* hit = HitLayerOrRoot(x, y);
    if (hit == nullptr)
        return false;
    return hit->OnMouseUp(MouseArgs(hit, x, y, false));
}

bool WindowManager::StylusMove(int32_t x, int32_t y) {
    if (swallowing && stylusDown)
        return false;
    if (capturedWindow != nullptr)
        capturedWindow->OnMouseMove(MouseArgs(capturedWindow, x, y, stylusDown));
    Window* hit = HitLayerOrRoot(x, y);
    routed = hit;
    if (hit != hovered) {
        if (hovered != nullptr)
            hovered->OnMouseLeave(MouseArgs(hovered, x, y, stylusDown));
        if (routed != nullptr)
            routed->OnMouseEnter(MouseArgs(routed, x, y, stylusDown));
        hovered = routed;
    }
    hit = routed;
    routed = nullptr;
    if (hit != nullptr && capturedWindow == nullptr)
        return hit->OnMouseMove(MouseArgs(hit, x, y, stylusDown));
    return false;
}

bool WindowManager::DispatchKeyDown(int32_t key) {
    if (focus == nullptr)
        return false;
    return focus->OnKeyDown(KeyboardEventArgs(focus, key));
}

bool WindowManager::DispatchKeyUp(int32_t key) {
    if (focus == nullptr)
        return false;
    return focus->OnKeyUp(KeyboardEventArgs(focus, key));
}

void WindowManager::TickWindows() {
    if (root != nullptr)
        root->OnTick(MouseEventArgs(focus, 0, 0, 0));
    // Newest task first. Tasks appended while stepping wait for the next frame.
    auto it = taskList.end();
    while (it != taskList.begin()) {
        --it;
        (*it)->Step();
        if ((*it)->Finished())
            it = taskList.erase(it);
    }
    if (taskList.empty())
        busy = false;
}

void WindowManager::DrawWindows() {
    if (redraw && root != nullptr && root->IsVisible())
        root->Draw();
}

void WindowManager::WindowChanged(const Window* window) {
    redraw = true;
    if (root == nullptr || window == nullptr)
        return;
    // The screen itself or a window holding it: everything moves.
    if (root->IsChildOf(window)) {
        damage.AddAll();
        return;
    }
    if (window->IsDrawnWith(root))
        damage.Add(window->DrawnExtent());
}

namespace {

bool AnimatingBelow(const Window* window) {
    if (window->Animating())
        return true;
    for (uint32_t i = 0; i < window->ChildCount(); ++i) {
        const Window* child = window->ChildAt(i);
        if (child->IsVisible() && AnimatingBelow(child))
            return true;
    }
    return false;
}

} // namespace

bool WindowManager::Animating() const {
    if (!taskList.empty())
        return true;
    return root != nullptr && root->IsVisible() && AnimatingBelow(root);
}

void WindowManager::AddTask(std::unique_ptr<Task> task) {
    if (task != nullptr) {
        taskList.push_back(std::move(task));
        busy = true;
    }
}

StyleElement* WindowManager::GetElement(const String& elementName) const {
    if (config == nullptr)
        return nullptr;
    UIStyle* style = config->GetStyle(styleIndex);
    return style != nullptr ? style->FindElement(elementName) : nullptr;
}

} // namespace UI
