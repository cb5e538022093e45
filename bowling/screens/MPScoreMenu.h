#pragma once

// MPScoreMenu is the score screen of the two-device game, with both players' sheets.

#include "bowling/game/ScoreMenu.h"
#include "bowling/view/ScoreSheet.h"

class MultiPlayer;

// The two-device score screen: one row per player on a board rebuilt after every throw.
class MPScoreMenu final : public ScoreMenu {
public:
    explicit MPScoreMenu(MultiPlayer& game);
    void Rebuild() override;
    void DrawSheet(Graphics::Surface16& surface) override { sheet.Draw(surface); }
    [[nodiscard]] const char* ScreenName() const override { return "MPScoreMenu"; }

    [[nodiscard]] const MultiScoreSheet& Sheet() const { return sheet; }

private:
    MultiPlayer& multi;
    MultiScoreSheet sheet;
};
