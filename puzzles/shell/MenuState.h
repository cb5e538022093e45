#pragma once

#include "puzzles/app/State.h"
#include "puzzles/ui/ScreenWindows.h"

#include <vector>

namespace UI {
class EventArgs;
}

// The main menu: the layout's "MainMenu" window with one button per puzzle module, the rewards
// and exit. The toolkit draws it; the state binds the buttons when it loads.
class MenuState final : public State {
public:
    MenuState() : State(u"MenuState") {}

    // The windows the menu binds: exit, rewards and one button per puzzle module.
    [[nodiscard]] static std::vector<UI::WindowRequirement> Windows();

    // Finds and binds the buttons; a missing one fails the load with its name.
    void Load() override;
    // Frees the pictures and fonts (the registries keep their names and indices) and the
    // renderer's own lists.
    void Unload() override;
    // Shows "MainMenu" as the screen.
    void Enter() override;
    void Leave() override {}
    void Update() override {}
    void Render(Graphics::Surface16&) override {}

private:
    bool OnExit(const UI::EventArgs& args);
    bool OnRewards(const UI::EventArgs& args);
    // A puzzle button: opens the module's screen, remembering the menu to come back to.
    bool OnPuzzle(const UI::EventArgs& args);

    UI::Window* menu = nullptr;
    // The puzzle buttons in the order of the module table.
    std::vector<UI::Window*> puzzleButtons;
};
