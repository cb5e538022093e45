#pragma once

class State;

// Holds the screen that receives frames and input, and is the one way to change it: the screen
// left hears OnLeave, then the screen entered hears OnEnter. Leaving is where a screen keeps
// what must outlive it (a finished game's score), so every way out of a screen, the program's
// end included, goes through here.
class ScreenSwitcher {
public:
    [[nodiscard]] State* Current() const { return current; }
    // Makes screen current; switching to the current screen does nothing.
    void SwitchTo(State* screen);
    // The program ends: the current screen is left and none follows.
    void LeaveCurrent() { SwitchTo(nullptr); }

private:
    State* current = nullptr;
};
