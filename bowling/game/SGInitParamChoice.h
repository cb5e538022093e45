#pragma once

// SGInitParamChoice is the throw input of the one-device game.

#include "bowling/game/InitParamChoice.h"

// The throw input of the one-device game: every stroke is the player's.
class SGInitParamChoice final : public InitParamChoice {
public:
    using InitParamChoice::InitParamChoice;
    [[nodiscard]] const char* ScreenName() const override { return "SGInitParamChoice"; }
};
