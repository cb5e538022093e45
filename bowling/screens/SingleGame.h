#pragma once

#include "bowling/game/LaneGame.h"
#include "bowling/sim/Player.h"

// The one-device game: one player bowls ten frames; after the last throw the next touch shows
// the name entry when the score makes the table, else the main menu.
class ScreenServices;

class SingleGame final : public LaneGame {
public:
    explicit SingleGame(ScreenServices& services);

    [[nodiscard]] CPlayer* CurrentPlayer() override { return &player; }
    [[nodiscard]] int32_t PlayerCount() const override { return 1; }
    [[nodiscard]] CPlayer* PlayerAt(int32_t index) override {
        return index == 0 ? &player : nullptr;
    }
    void Enter() override;
    void SetPinSize(int32_t pinSize) override;
    void SetLane(int32_t value) override { lane = value; }
    void StartGame() override;
    void ProceedToNextThrow() override { PrepareInput(); }
    void QuitToMenu() override;
    [[nodiscard]] bool IsGameOver() const override { return player.Score().IsGameOver(); }
    [[nodiscard]] bool IsNetworkGame() const override { return false; }
    [[nodiscard]] bool CanThrow() const override { return true; }

    // The end of a finished game: when the final score qualifies for the table of the current
    // pin size the name entry opens, otherwise the main menu.
    void EndGame();
    void TouchAfterGameOver() override { EndGame(); }
    // Leaving a finished game before its last touch (Escape, the close box, the program's end)
    // keeps a score that makes the table, under the default name.
    void OnLeave() override;

    void RenderFrame(Graphics::Surface16& surface) override;
    [[nodiscard]] const char* ScreenName() const override { return "SingleGame"; }
    // Waiting for the player's throw with the pins set and the lamp showing the sheet.
    [[nodiscard]] bool IsStill() const override;

protected:
    bool FinalScoreMadeTable(int32_t score) override;

private:
    ScreenServices& screenServices;
    CPlayer player;
    // The finished game's score went into the table, or to the name entry, or did not qualify.
    bool finalScoreHandled = false;
};
