#pragma once

#include "puzzles/ui/ScreenWindows.h"

#include <memory>
#include <span>
#include <vector>

class AppContext;
class State;

namespace UI {
class MyWndFactory;
}

// One puzzle of the program: its screen, the window classes it brings to the layout and the
// menu button that starts it. The menu, the context and the data pack tool iterate the table of
// them; a fifth puzzle is its own folder and one line in PuzzleModules().
struct PuzzleModule {
    // The screen's name in the StateManager ("GameSuState").
    const char16_t* stateName;
    // The layout window the screen shows ("GameSuMenu").
    const char16_t* screenWindow;
    // The main menu's button that opens the screen.
    const char16_t* menuButton;
    // Registers the module's own window classes with the layout's factory; null when it has none.
    void (*installWindows)(UI::MyWndFactory& factory);
    // Makes the screen over the program's context (which outlives it).
    std::unique_ptr<State> (*createScreen)(AppContext& context);
    // The windows the screen binds, as its table declares them (the data pack check runs them).
    std::vector<UI::WindowRequirement> (*windows)();
};

// The puzzles in the order the menu offers them.
[[nodiscard]] std::span<const PuzzleModule> PuzzleModules();

// Registers every module's window classes with factory (the program and the layout tools).
void InstallPuzzleWindows(UI::MyWndFactory& factory);

// A screen of the program shell (menu, rewards) that declares its windows, for the checks.
struct ShellScreenWindows {
    const char16_t* screenWindow;
    std::vector<UI::WindowRequirement> (*windows)();
};

// The shell's own screens with window tables.
[[nodiscard]] std::span<const ShellScreenWindows> ShellScreens();
