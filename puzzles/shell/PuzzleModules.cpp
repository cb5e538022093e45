/*
 * Holds the program's fixed tables of puzzle modules and shell screens and returns them as spans
 * over static arrays, so callers iterate them without copying or owning anything. Each module's
 * factory lambda captures nothing, so it converts to the plain createScreen function pointer. The
 * screen it builds gets a callable that returns that puzzle's services from the context it holds
 * by reference. InstallPuzzleWindows walks the modules in table order and calls each installer
 * that is set.
 */
#include "puzzles/shell/PuzzleModules.h"

#include "puzzles/cubeui/GameCuState.h"
#include "puzzles/logicgridui/EnPanels.h"
#include "puzzles/logicgridui/GameEnState.h"
#include "puzzles/pentominoui/GamePmState.h"
#include "puzzles/pentominoui/PmFigure.h"
#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/MenuState.h"
#include "puzzles/shell/RewardsState.h"
#include "puzzles/sudokuui/GameSuState.h"
#include "puzzles/sudokuui/SudokuFigure.h"

namespace {

const PuzzleModule MODULES[] = {
    {u"GamePmState", u"GamePmMenu", u"buttonPlayPentamino", &InstallPentominoWindows,
     [](AppContext& context) -> std::unique_ptr<State> {
         return std::make_unique<GamePmState>([&context] { return context.PentominoServices(); });
     },
     &GamePmState::Windows},
    {u"GameSuState", u"GameSuMenu", u"buttonPlaySudoku", &InstallSudokuWindows,
     [](AppContext& context) -> std::unique_ptr<State> {
         return std::make_unique<GameSuState>([&context] { return context.SudokuServices(); });
     },
     &GameSuState::Windows},
    {u"GameCuState", u"GameCuMenu", u"buttonPlayCube", nullptr,
     [](AppContext& context) -> std::unique_ptr<State> {
         return std::make_unique<GameCuState>([&context] { return context.CubeServices(); });
     },
     &GameCuState::Windows},
    {u"GameEinState", u"GameEnMenu", u"buttonPlayEin", &InstallLogicGridWindows,
     [](AppContext& context) -> std::unique_ptr<State> {
         return std::make_unique<GameEnState>([&context] { return context.LogicGridServices(); });
     },
     &GameEnState::Windows},
};

// Shell screens carry only a window table for the layout checks; they are not created through this
// table.
const ShellScreenWindows SHELL_SCREENS[] = {
    {u"MainMenu", &MenuState::Windows},
    {u"GameRewards", &RewardsState::Windows},
};

} // namespace

std::span<const PuzzleModule> PuzzleModules() {
    return MODULES;
}

void InstallPuzzleWindows(UI::MyWndFactory& factory) {
    for (const PuzzleModule& module : PuzzleModules()) {
        // Modules with a null installer are passed over rather than called.
        if (module.installWindows != nullptr)
            module.installWindows(factory);
    }
}

std::span<const ShellScreenWindows> ShellScreens() {
    return SHELL_SCREENS;
}
