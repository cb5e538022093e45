#pragma once

#include "puzzles/app/State.h"

#include <memory>

namespace UI {
class EventArgs;
class Window;
} // namespace UI

// The four games of the menu.
enum class GameScreen {
    Pentomino,
    Sudoku,
    Cube,
    LogicGrid
};

// Where each game lives: its state name, its screen window, the button that leaves it, and whether
// leaving unloads it (the cube and logic grid start afresh, Sudoku and Pentomino resume).
struct GameScreenInfo {
    const char16_t* stateName;
    const char16_t* screenName;
    const char16_t* exitButton;
    bool unloadOnLeave;
    // The button that opens the layer holding the exit button, when it is not on the screen
    // itself (null otherwise).
    const char16_t* menuButton;
    const char16_t* menuLayer;
};
[[nodiscard]] const GameScreenInfo& InfoOf(GameScreen game);

// The screen of a game that has no play of its own in this program yet: entering it shows its
// layout, its menu button opens the layer with the exit button, and the exit button (or Escape)
// returns to the menu. Each game's module replaces it
// through the context's screen creators.
class GameScreenState final : public State {
public:
    explicit GameScreenState(GameScreen game);

    void Load() override { loaded = true; }
    void Unload() override { loaded = false; }
    void Enter() override;
    void Leave() override {}
    void Update() override {}
    void Render(Graphics::Surface16&) override {}
    bool Back() override;

private:
    bool OnExit(const UI::EventArgs& args);
    bool OnMenu(const UI::EventArgs& args);
    [[nodiscard]] UI::Window* MenuLayer() const;

    UI::Window* screen = nullptr;

    const GameScreenInfo& info;
};

[[nodiscard]] std::unique_ptr<State> MakeGameScreen(GameScreen game);
