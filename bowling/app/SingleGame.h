#pragma once

#include "bowling/app/BackGroundChoice.h"
#include "bowling/app/BwlGame.h"
#include "bowling/sim/Player.h"

// The one-device game as far as the menus reach: its options screen, its player and the end of
// a game (final score, name entry or back to the menu). The throw input and playback screens
// are not part of this program yet, so StartGame sets the game up and returns to the main menu.
class SingleGame : public BwlGame {
public:
    SingleGame();

    // Builds the options screen from the text table.
    void Build() { options.Build(); }

    [[nodiscard]] CPlayer* CurrentPlayer() override { return &player; }
    [[nodiscard]] int32_t PlayerCount() const override { return 1; }
    void Enter() override;
    void SetPinSize(int32_t pinSize) override;
    void SetLane(int32_t value) override { lane = value; }
    void StartGame() override;
    void ProceedToNextThrow() override {}
    void QuitToMenu() override;
    [[nodiscard]] bool IsGameOver() const override { return player.Score().IsGameOver(); }
    [[nodiscard]] bool IsNetworkGame() const override { return false; }
    [[nodiscard]] bool CanThrow() const override { return true; }

    // The end of a finished game: when the final score qualifies for the table of the current
    // pin size the name entry opens, otherwise the main menu.
    void EndGame();

    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "SingleGame"; }

    [[nodiscard]] BackGroundChoice& Options() { return options; }
    [[nodiscard]] int32_t Lane() const { return lane; }

private:
    BackGroundChoice options;
    CPlayer player;
    int32_t lane = 0;
};
