#pragma once

// LampAnimation is the lamp above the lane: the score sheet or a message animation.

#include "bowling/widgets/Screen.h"

#include <cstdint>

class FrmAnim;
class LaneGame;

// The lamp above the lane: the score sheet, or for a while a message animation (miss, spare,
// strike, double, triple, high score) chosen at random among the message's variants.
class LampAnimation : public State {
public:
    static constexpr int32_t None = 0;
    static constexpr int32_t Miss = 1;
    static constexpr int32_t Spare = 4;
    static constexpr int32_t Strike = 5;
    static constexpr int32_t DoubleStrike = 6;
    static constexpr int32_t TripleStrike = 7;
    static constexpr int32_t HighScore = 8;

    explicit LampAnimation(LaneGame& game) : game(game) {}

    // The animation a message shows for a random number r in [0, 1); -1 for no animation.
    [[nodiscard]] static int32_t AnimationFor(int32_t id, double r);

    // Replaces the message (releasing the picture of the one shown so far); ids without an
    // animation bring the score sheet back. Draws from the services' random generator.
    void SetMessage(int32_t id);
    // Starts the message's animation; any mode but -1 plays it once.
    void PlayOnce(int32_t mode);

    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "LampAnimation"; }

    [[nodiscard]] int32_t MessageId() const { return messageId; }
    [[nodiscard]] int32_t AnimationIndex() const { return animationIndex; }
    // True while an animation is shown instead of the score sheet.
    [[nodiscard]] bool ShowsMessage() const { return animation != nullptr; }

private:
    LaneGame& game;
    bool highScore = false;
    FrmAnim* animation = nullptr;
    int32_t messageId = None;
    int32_t animationIndex = -1;
};
