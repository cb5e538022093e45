/*
 * Thumb is a draggable window. A press marks it dragging, records the press's y and captures the
 * stylus through the WindowManager. Each later move shifts the thumb vertically by the distance
 * from that y, and release drops the capture and redraws. LThumb draws the element's state chosen
 * by PressState from IsDragging.
 */
#include "puzzles/ui/Thumb.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/WindowLook.h"
#include "puzzles/ui/WindowManager.h"

namespace UI {

namespace {

// The thumb shows pressed while it is dragged.
class LThumb : public WindowLook {
public:
    void Draw(Window* window) override {
        auto* thumb = dynamic_cast<Thumb*>(window);
        Renderer* renderer = thumb != nullptr ? RendererOf(*thumb) : nullptr;
        if (renderer == nullptr)
            return;
        const std::optional<Graphics::Rect> visible = thumb->GetVisibleRect();
        // No state for the element means nothing is drawn for the thumb.
        if (ElementState* state = PressState(*thumb, thumb->Element(), thumb->IsDragging()))
            static_cast<void>(renderer->DrawAreas(thumb->AbsoluteX(), thumb->AbsoluteY(),
                                                  thumb->Width(), thumb->Height(), state,
                                                  visible ? &*visible : nullptr));
    }
};

} // namespace

Thumb::Thumb(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    Thumb::CreateDefaultLook();
    // Only the base keys are read, since the thumb has none of its own.
    Window::LoadParams(params);
}

Thumb::Thumb(Window* parent, const String& elementName) : Window(parent, elementName) {
    Thumb::CreateDefaultLook();
}

void Thumb::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

bool Thumb::OnMouseDown(const MouseEventArgs& args) {
    // Brought to the front before the enabled check, so even a disabled thumb is raised by a
    // press.
    BringToFront();
    if (!IsEnabledInTree())
        return false;
    WindowManager* owner = Manager();
    dragging = true;
    // The offset that each later move measures from.
    grabY = args.y;
    // The thumb keeps the stylus whatever its captured flag says: a drag that leaves it must
    // still move it.
    if (owner != nullptr)
        owner->SetCapturedWindow(this);
    const bool result = MouseDownEvent.Fire(args);
    if (owner != nullptr)
        owner->KeepDrawing();
    return result;
}

bool Thumb::OnMouseMove(const MouseEventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    // Listeners hear the move before the thumb shifts.
    const bool result = MouseMoveEvent.Fire(args);
    if (dragging)
        MoveBy(0,
               static_cast<int32_t>(static_cast<uint32_t>(args.y) - static_cast<uint32_t>(grabY)));
    return result;
}

bool Thumb::OnMouseUp(const MouseEventArgs& args) {
    if (!IsEnabledInTree())
        return false;
    if (Manager() != nullptr)
        Manager()->SetCapturedWindow(nullptr);
    dragging = false;
    // Redraws so the look drops the pressed state.
    MarkChanged();
    return MouseUpEvent.Fire(args);
}

void Thumb::CreateDefaultLook() {
    // Also clears any drag state, so a reset look never starts mid-drag.
    ResetGeometry(0, 0, 15, 16);
    dragging = false;
    grabY = 0;
    SetLook(std::make_unique<LThumb>());
}

} // namespace UI
