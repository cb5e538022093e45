#include "bowling/widgets/ScreenSwitcher.h"

#include "bowling/widgets/Screen.h"

void ScreenSwitcher::SwitchTo(State* screen) {
    if (screen == current)
        return;
    State* left = current;
    // The new screen is current before the old one hears of it, so that a screen that asks
    // which screen is current while it leaves sees where the program went.
    current = screen;
    if (left != nullptr)
        left->OnLeave();
    if (screen != nullptr)
        screen->OnEnter();
}
