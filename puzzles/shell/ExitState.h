#pragma once

#include "puzzles/app/State.h"

// The last screen: its Update quits the application at once. Quitting destroys the context and
// with it this very object, so Update returns without touching anything after the call.
class ExitState final : public State {
public:
    ExitState() : State(u"ExitState") {}

    void Load() override {}
    void Unload() override {}
    void Enter() override {}
    void Leave() override {}
    void Update() override;
    void Render(Graphics::Surface16&) override {}
};
