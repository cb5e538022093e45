#pragma once

// MPInitParamsChoice is the throw input of the two-device game (only on this device's turn).

#include "bowling/game/InitParamChoice.h"
#include "bowling/game/LaneGame.h"

// The throw input of the two-device game: a stroke is followed only on this device's turn.
class MPInitParamsChoice final : public InitParamChoice {
public:
    using InitParamChoice::InitParamChoice;
    void StylusMove(int32_t column, int32_t row) override {
        if (game.CanThrow())
            InitParamChoice::StylusMove(column, row);
    }
    [[nodiscard]] const char* ScreenName() const override { return "MPInitParamsChoice"; }
};
