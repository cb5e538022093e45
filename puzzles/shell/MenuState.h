#pragma once

#include "puzzles/app/State.h"

namespace UI {
class EventArgs;
}

// The main menu: the layout's "MainMenu" window with one button per game, the rewards and exit.
// The toolkit draws it; the state only binds the buttons each time the menu is entered.
class MenuState final : public State {
public:
    MenuState() : State(u"MenuState") {}

    void Load() override { loaded = true; }
    // Frees the pictures and fonts (the registries keep their names and indices) and the
    // renderer's own lists.
    void Unload() override;
    // Shows "MainMenu" as the screen and binds its six buttons.
    void Enter() override;
    void Leave() override {}
    void Update() override {}
    void Render(Graphics::Surface16&) override {}

private:
    bool OnExit(const UI::EventArgs& args);
    bool OnPentomino(const UI::EventArgs& args);
    bool OnSudoku(const UI::EventArgs& args);
    bool OnCube(const UI::EventArgs& args);
    bool OnRewards(const UI::EventArgs& args);
    bool OnLogicGrid(const UI::EventArgs& args);
};
