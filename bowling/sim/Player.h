#pragma once

#include "bowling/sim/GameScore.h"

// A player of a game: one on a one-device game, one per device in a two-device game.
class CPlayer {
public:
    virtual ~CPlayer() = default;

    [[nodiscard]] CGameScore& Score() { return score; }
    [[nodiscard]] const CGameScore& Score() const { return score; }

private:
    CGameScore score;
};
