/*
 * Plays a picture that is a vertical strip, one frame at a time. SetImage resolves the picture
 * through the renderer and derives the frame count and window size from its height. OnTick counts
 * ticks and steps the current frame, wrapping back to the first at the end. The LAnimation look
 * then blits the band of the strip that holds the current frame. Both constructors reset to the
 * default look first; only the layout constructor reads parameters.
 */
#include "puzzles/ui/Animation.h"

#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/UIParams.h"

#include <algorithm>
#include <string>

namespace UI {

Animation::Animation(Window* parent, WindowManager* manager, UIParams* params)
    : Window(parent, manager, params) {
    // The qualified calls name this class's own versions explicitly while constructing.
    Animation::CreateDefaultLook();
    Animation::LoadParams(params);
}

Animation::Animation(Window* parent, const String& elementName) : Window(parent, elementName) {
    Animation::CreateDefaultLook();
}

void Animation::Draw() {
    if (Look() != nullptr)
        Look()->Draw(this);
    Window::Draw();
}

bool Animation::OnTick(const EventArgs& args) {
    ++tickCounter;
    // A ticks-per-frame of 1 or less advances every tick.
    if (tickCounter >= ticksPerFrame) {
        tickCounter = 0;
        if (frameCount > 0) {
            ++currentFrame;
            if (currentFrame >= frameCount)
                currentFrame = 0;
            MarkChanged();
        }
    }
    return Window::OnTick(args);
}

void Animation::LoadParams(UIParams* params) {
    Window::LoadParams(params);
    if (params == nullptr)
        return;
    const int32_t tickHeight = params->GetInt(u"tickHeight", 1);
    // A layout without apt keeps ticksPerFrame as it is, which is 1 after the default look.
    const int32_t apt = params->GetInt(u"apt", ticksPerFrame);
    SetImage(params->GetString(u"src", String()), tickHeight, apt);
}

void Animation::CreateDefaultLook() {
    ResetGeometry(0, 0, 100, 100);
    imageName = String();
    imageIndex = -1;
    frameHeight = 0;
    frameCount = 0;
    currentFrame = 0;
    ticksPerFrame = 1;
    tickCounter = 0;
    SetLook(std::make_unique<LAnimation>());
}

void Animation::SetImage(const String& name, int32_t newFrameHeight, int32_t newTicksPerFrame) {
    imageName = name;
    Renderer* renderer = RendererOf(*this);
    imageIndex = renderer != nullptr ? renderer->GetImageIndex(name) : -1;
    currentFrame = 0;
    frameCount = 0;
    frameHeight = 0;
    ticksPerFrame = newTicksPerFrame;
    int32_t w = 0;
    int32_t h = 0;
    // On this early return the frame state stays cleared, the window keeps its size and no repaint
    // is requested.
    if (renderer == nullptr || imageIndex < 0 || !renderer->GetImageSize(w, h, imageIndex))
        return;
    // For example, a strip 64 pixels high with a frame height of 16 gives 4 frames and a window 16
    // pixels high.
    frameCount = SafeDiv(h, newFrameHeight);
    if (frameCount > 0) {
        SetSize(w, newFrameHeight);
        frameHeight = newFrameHeight;
    }
    MarkChanged();
}

std::string Animation::Describe() const {
    std::string line = "animation " + Quoted(imageName) + " frame " +
                       std::to_string(frameCount > 0 ? currentFrame + 1 : 0) + "/" +
                       std::to_string(frameCount);
    if (!IsVisible())
        line += " hidden";
    return line;
}

void LAnimation::Draw(Window* window) {
    auto* animation = dynamic_cast<Animation*>(window);
    Renderer* renderer = animation != nullptr ? RendererOf(*animation) : nullptr;
    if (renderer == nullptr || animation->ImageIndex() < 0)
        return;
    // The top is computed in 64 bits and capped, so a large frame index times the height cannot
    // overflow; frame 2 of 16-pixel frames starts at 32.
    const int64_t top = int64_t{animation->CurrentFrame()} * animation->FrameHeight();
    const Graphics::Rect source{0, static_cast<int32_t>(std::min<int64_t>(top, INT32_MAX)),
                                animation->Width(), animation->Height()};
    const std::optional<Graphics::Rect> visible = animation->GetVisibleRect();
    static_cast<void>(renderer->DrawImage(animation->AbsoluteX(), animation->AbsoluteY(),
                                          animation->ImageIndex(), IMAGE_BLIT, &source, nullptr,
                                          visible ? &*visible : nullptr));
}

} // namespace UI
