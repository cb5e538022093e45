#pragma once

// ScoreMenu is the score screen a throw ends on, before the next ball.

#include "bowling/widgets/Screen.h"

class LaneGame;

// The score screen a throw ends on: it shows the pins the next throw finds and hands on to the
// next throw at its first frame. Its variants draw the score sheet the lamp shows between
// messages.
class ScoreMenu : public State {
public:
    explicit ScoreMenu(LaneGame& game) : game(game) {}

    // After every throw: rebuilds what the sheet shows (nothing for a sheet drawn directly).
    virtual void Rebuild() {}
    // The score sheet at the lamp.
    virtual void DrawSheet(Graphics::Surface16& surface) = 0;

    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "ScoreMenu"; }

protected:
    LaneGame& game;
};
