#pragma once

// SGScoreMenu is the score screen of the one-device game.

#include "bowling/game/ScoreMenu.h"

// The one-device score screen: the sheet of the one player, drawn as it stands.
class SGScoreMenu final : public ScoreMenu {
public:
    using ScoreMenu::ScoreMenu;
    void DrawSheet(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "SGScoreMenu"; }
};
