#pragma once

// BwlGame is the interface of a bowling game (one device or two) as the menus drive it.

#include "bowling/widgets/Screen.h"

class CPlayer;

// A game of bowling as the menus see it: the one-device game, and later the two-device game
// over the link. The menus open a game with Enter and leave it with QuitToMenu.
class BwlGame : public State {
public:
    [[nodiscard]] virtual CPlayer* CurrentPlayer() = 0;
    [[nodiscard]] virtual int32_t PlayerCount() const = 0;
    // Opens the game's options screen (lane and pin size).
    virtual void Enter() = 0;
    virtual void SetPinSize(int32_t pinSize) = 0;
    virtual void SetLane(int32_t lane) = 0;
    virtual void StartGame() = 0;
    virtual void ProceedToNextThrow() = 0;
    virtual void QuitToMenu() = 0;
    [[nodiscard]] virtual bool IsGameOver() const = 0;
    [[nodiscard]] virtual bool IsNetworkGame() const = 0;
    // Whether this device may act now (choose options, throw).
    [[nodiscard]] virtual bool CanThrow() const = 0;
};
