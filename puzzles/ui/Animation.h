#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

namespace UI {

// A picture that is a vertical strip of equal frames, shown one frame at a time; each frame
// stays for ticksPerFrame ticks. The frames advance even while the window is disabled.
class Animation : public Window {
public:
    Animation(Window* parent, WindowManager* manager, UIParams* params);
    Animation(Window* parent, const String& elementName);

    void Draw() override;
    bool OnTick(const EventArgs& args) override;
    // More than one frame to show: the picture changes by itself.
    [[nodiscard]] bool Animating() const override { return frameCount > 1; }
    // The base keys, then "tickHeight", "apt" and "src" (SetImage).
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "Animation"; }
    // animation "name" frame i/n [hidden]
    [[nodiscard]] std::string Describe() const override;

    // Stores name and cuts its picture into frames frameHeight high: the window becomes one
    // frame in size. A picture the renderer lacks, a frame height of 0 or less or one taller
    // than the picture gives no frames and keeps the window's size.
    void SetImage(const String& name, int32_t frameHeight, int32_t ticksPerFrame);

    [[nodiscard]] const String& ImageName() const { return imageName; }
    [[nodiscard]] int32_t ImageIndex() const { return imageIndex; }
    [[nodiscard]] int32_t FrameHeight() const { return frameHeight; }
    [[nodiscard]] int32_t FrameCount() const { return frameCount; }
    [[nodiscard]] int32_t CurrentFrame() const { return currentFrame; }
    [[nodiscard]] int32_t TicksPerFrame() const { return ticksPerFrame; }

private:
    String imageName;
    int32_t imageIndex = -1;
    int32_t frameHeight = 0;
    int32_t frameCount = 0;
    int32_t currentFrame = 0;
    int32_t ticksPerFrame = 1;
    int32_t tickCounter = 0;
};

class LAnimation : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
