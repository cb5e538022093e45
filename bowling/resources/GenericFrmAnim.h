#pragma once

// GenericFrmAnim is one frame-strip animation played on the program's millisecond clock.

#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface16.h"

#include <cstdint>
#include <functional>
#include <memory>

// A frame-strip animation as the message lamp plays it.
class FrmAnim {
public:
    virtual ~FrmAnim() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsFinished() = 0;
    // Draws the frame due now; false once the animation has ended.
    virtual bool Draw(Graphics::Surface16& surface) = 0;
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void Setup(int32_t duration, int32_t loopMode, uint8_t extra) = 0;
    [[nodiscard]] virtual int32_t GetDuration() const = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
};

// One picture whose frames are stacked vertically, shown one after another over a duration
// measured on the program's millisecond clock.
class GenericFrmAnim : public FrmAnim {
public:
    static constexpr int32_t LoopForever = -1;

    void Start() override;
    void Stop() override { playing = false; }
    bool IsFinished() override;
    bool Draw(Graphics::Surface16& surface) override;
    void SetPosition(int32_t px, int32_t py) override {
        x = px;
        y = py;
    }
    void Setup(int32_t durationMs, int32_t mode, uint8_t extra) override {
        duration = durationMs;
        loopMode = mode;
        extraByte = extra;
    }
    [[nodiscard]] int32_t GetDuration() const override { return duration; }
    [[nodiscard]] bool IsLoaded() const override { return image != nullptr && !image->IsEmpty(); }

    // Takes the picture; the frame size follows from its size and the frame count.
    void SetImage(std::unique_ptr<Graphics::Surface16> picture, int32_t frames);
    void ReleaseImage();
    [[nodiscard]] bool IsPlaying() const { return playing; }
    [[nodiscard]] const Graphics::Rect& SourceRect() const { return source; }
    // Where the milliseconds come from (the owner's clock); without one time stands at 0.
    void SetTickSource(const std::function<uint32_t()>* ticks) { tickCount = ticks; }

private:
    bool playing = false;
    int32_t x = 0, y = 0;
    uint32_t start = 0;
    int32_t duration = 0;
    int32_t frameWidth = 0, frameHeight = 0, frameCount = 1;
    Graphics::Rect source;
    std::unique_ptr<Graphics::Surface16> image;
    int32_t loopMode = LoopForever;
    uint8_t extraByte = 0;
    const std::function<uint32_t()>* tickCount = nullptr;

    [[nodiscard]] uint32_t Now() const { return tickCount != nullptr ? (*tickCount)() : 0; }
};
