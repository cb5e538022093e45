#pragma once

// ProgressMenuElement is the sound item of the options: on/off switch and volume slider.

#include "bowling/widgets/MenuElement.h"

// The sound item of the options: a switch (touch area toggleWidth x toggleHeight at (x, y))
// and a volume slider box at (sliderX, sliderY). The value it controls is the settings' volume,
// the switch the settings' sound switch (nothing changes while it has no settings).
class Settings;

class ProgressMenuElement : public MenuElement {
public:
    static constexpr int32_t SliderWidth = 158;
    static constexpr int32_t SliderHeight = 39;

    void DrawItem(const Painter& painter, int32_t atX, int32_t atY) override;
    void OnStylusDown(int32_t, int32_t) override {}
    void OnStylusUp(int32_t px, int32_t py) override;

    int32_t minimum = 0;
    int32_t maximum = 255;
    int32_t step = 5;
    int32_t toggleHeight = 0, toggleWidth = 0;
    int32_t sliderX = 0, sliderY = 0;
    int32_t labelX = 0, labelY = 0;
    std::u16string_view label;
    // The settings whose sound switch and volume this item shows and changes.
    Settings* settings = nullptr;
    const Utils::BitmapFont* labelFont = nullptr;
    bool switchOn = false;
    int32_t onPicture = -1, offPicture = -1, emptyBarPicture = -1, fullBarPicture = -1;
    // Key auto-repeat: no key reaches the bowling screens, so these never change.
    bool keyHeld = false;
    bool keyUp = false;
    int32_t repeatFrames = 0;
};
