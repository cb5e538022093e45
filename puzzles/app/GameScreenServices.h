#pragma once

#include <cstdint>

class Clock;
class PointsLedger;
class StateManager;

namespace UI {
class Window;
class WindowManager;
} // namespace UI

// What every game screen takes from the program: the toolkit, the screen switcher, the clock and
// the points ledger. The program owns all of it and hands it over when a screen loads; each
// screen's own services add what only that screen uses.
struct GameScreenServices {
    UI::WindowManager* manager = nullptr;
    UI::Window* layoutRoot = nullptr;
    StateManager* states = nullptr;
    const Clock* clock = nullptr;
    // The one way points are paid: a win pays through the ledger, never by adding to the
    // counters below, which are read-only views kept while the screens move over to it.
    PointsLedger* points = nullptr;
    uint32_t* availablePoints = nullptr;
    uint32_t* totalPoints = nullptr;
};
