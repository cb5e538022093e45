#pragma once

#include "engine/core/Stopwatch.h"
#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/ui/ScreenWindows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Clock;
class EnPanel;
class EnPuzzleWindow;
class LogicGridPuzzle;
class StateManager;
struct LogicGridSave;

namespace UI {
class EventArgs;
class FixedButton;
class Label;
class Scroller;
class Window;
class WindowManager;
} // namespace UI

// What the logic grid screen uses of the program; the program owns all of it and hands it over
// when the screen loads, so this module needs nothing from the program's own.
struct LogicGridScreenServices : GameScreenServices {
    // The game kept in the settings record, the program-wide size setting and the player's two
    // point counters.
    LogicGridSave* save = nullptr;
    int32_t* size = nullptr;
    // The clock of the saved game (none: each visit starts it at zero).
    uint32_t* elapsedMs = nullptr;
};

// The logic grid play screen: the candidate grid, the two clue panels, the timer, the in-game
// menu with the size choice, restart and help, the win and loss boxes, and the check of the
// board. The puzzle is made on entering and saved into the settings record on leaving.
class GameEnState final : public State {
public:
    using ServicesSource = std::function<LogicGridScreenServices()>;

    explicit GameEnState(ServicesSource source);
    ~GameEnState() override;

    // The windows of "GameEnMenu" the screen binds, with their classes and layers.
    [[nodiscard]] static std::span<const UI::WindowSlot<GameEnState>> WindowTable();
    [[nodiscard]] static std::vector<UI::WindowRequirement> Windows();

    // Binds the table (a missing window fails the load with its name).
    void Load() override;
    void Unload() override;
    // Continues the saved game, or asks a fresh player for the size first.
    void Enter() override;
    // Closes every layer and lets the puzzle go; the progress was handed in by SaveProgress
    // just before.
    void Leave() override;
    void Update() override;
    void Render(Graphics::Surface16& target) override;
    // The play clock's next second.
    [[nodiscard]] int64_t MillisecondsToNextChange() const override;
    // The puzzle (or, once won, the next one) and its clock into the settings.
    void SaveProgress() override;
    // Escape with no layer open: leaves the screen.
    bool Back() override;

    // Desktop keys over the candidate grid: the arrows move the cursor, Space rules the candidate
    // under it out, Enter keeps it as the cell's value. False when the key means nothing here.
    bool KeyDown(int32_t key, bool shift) override;

    // The puzzle on display, null outside the screen (scripted runs and tests read it).
    [[nodiscard]] const LogicGridPuzzle* Puzzle() const { return puzzle.get(); }

private:
    // Shows or hides one of the bound layers (the modal ones through the window manager).
    void ShowLayer(UI::Window* layer, bool shown);
    // A menu, page or box lies open over the game.
    [[nodiscard]] bool LayerOpen() const;
    // The grid takes taps only while a game is on and no layer lies over it.
    void UpdateInput();
    // Back to the main menu; the game is stored on the way out.
    bool LeaveScreen(const UI::EventArgs&);
    void ShowPuzzle();
    void NewPuzzle(int32_t n);

    bool OnExit(const UI::EventArgs&);
    bool OnMenu(const UI::EventArgs&);
    bool OnNewGame(const UI::EventArgs&);
    bool OnRestart(const UI::EventArgs&);
    bool OnNext(const UI::EventArgs&);
    bool OnSize(const UI::EventArgs&);
    bool OnSizeBack(const UI::EventArgs&);
    bool OnHelp(const UI::EventArgs&);
    bool OnHelpBack(const UI::EventArgs&);
    bool OnMenuBack(const UI::EventArgs&);
    bool OnHelpScroll(const UI::EventArgs&);
    bool OnCheck(const UI::EventArgs&);

    ServicesSource source;
    LogicGridScreenServices services;
    std::optional<Stopwatch> stopwatch;
    std::unique_ptr<LogicGridPuzzle> puzzle;
    UI::ScreenLayers layers;

    // The windows of the table, bound at load.
    UI::Window* screen = nullptr;
    EnPanel* panel = nullptr;
    EnPuzzleWindow* vHints = nullptr;
    EnPuzzleWindow* hHints = nullptr;
    UI::Label* timer = nullptr;
    UI::FixedButton* menuButton = nullptr;
    UI::FixedButton* exitButton = nullptr;
    UI::Window* menu = nullptr;
    UI::FixedButton* newGameButton = nullptr;
    UI::FixedButton* restartButton = nullptr;
    UI::FixedButton* checkButton = nullptr;
    UI::Label* checkResult = nullptr;
    UI::FixedButton* helpButton = nullptr;
    UI::FixedButton* menuBack = nullptr;
    UI::Window* sizeChooser = nullptr;
    // Sizes 4, 5 and 6.
    UI::FixedButton* sizeButtons[3] = {};
    UI::FixedButton* sizeBack = nullptr;
    UI::Window* lossBox = nullptr;
    UI::FixedButton* lossNew = nullptr;
    UI::FixedButton* lossRestart = nullptr;
    UI::Window* winBox = nullptr;
    UI::Label* wonPoints = nullptr;
    UI::Label* availablePoints = nullptr;
    UI::FixedButton* winOk = nullptr;
    UI::Window* helpPage = nullptr;
    UI::Window* helpClip = nullptr;
    UI::Window* helpText = nullptr;
    UI::Scroller* helpScroller = nullptr;
    UI::FixedButton* helpBack = nullptr;
};
