#pragma once

#include <cstdint>

class Clock;
class StateManager;

namespace UI {
class Window;
class WindowManager;
} // namespace UI

// What every game screen takes from the program: the toolkit, the screen switcher, the clock and
// the player's two point counters. The program owns all of it and hands it over when a screen
// loads; each screen's own services add what only that screen uses.
struct GameScreenServices {
    UI::WindowManager* manager = nullptr;
    UI::Window* layoutRoot = nullptr;
    StateManager* states = nullptr;
    const Clock* clock = nullptr;
    uint32_t* availablePoints = nullptr;
    uint32_t* totalPoints = nullptr;
};
