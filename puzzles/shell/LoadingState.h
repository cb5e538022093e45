#pragma once

#include "puzzles/app/State.h"

// The first screen: its first Update loads the program's data, the window toolkit and its
// layout, adds the screens, asks for the main menu and registers the exit screen. When something
// the program cannot run without is missing, the run ends as a failed start-up. It is never
// marked loaded and draws nothing; the loading picture shown at start-up stays on screen.
class LoadingState final : public State {
public:
    LoadingState() : State(u"LoadingState") {}

    void Load() override {}
    void Unload() override {}
    void Enter() override {}
    void Leave() override {}
    void Update() override;
    void Render(Graphics::Surface16&) override {}

private:
    // Loading happens once, even if the menu never takes over.
    bool done = false;
};
