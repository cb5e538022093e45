#pragma once

#include "engine/core/Stopwatch.h"
#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class EnPanel;
class EnPuzzleWindow;
class LogicGridPuzzle;
class StateManager;
struct LogicGridSave;

namespace UI {
class EventArgs;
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
    // Points a solved puzzle earns.
    static constexpr uint32_t WinPoints = 1000;

    explicit GameEnState(ServicesSource source);
    ~GameEnState() override;

    void Load() override;
    void Unload() override;
    void Enter() override;
    void Leave() override;
    void Update() override;
    void Render(Graphics::Surface16& target) override;
    void SaveProgress() override;
    bool Back() override;

    // Desktop keys over the candidate grid: the arrows move the cursor, Space rules the candidate
    // under it out, Enter keeps it as the cell's value. False when the key means nothing here.
    bool KeyDown(int32_t key, bool shift) override;

    // The puzzle on display, null outside the screen (scripted runs and tests read it).
    [[nodiscard]] const LogicGridPuzzle* Puzzle() const { return puzzle.get(); }

private:
    [[nodiscard]] UI::Window* Find(const char16_t* name) const;
    [[nodiscard]] UI::Window* FindIn(const char16_t* layer, const char16_t* name) const;
    void Bind(UI::Window* window, bool (GameEnState::*handler)(const UI::EventArgs&));
    void SetShown(const char16_t* name, bool shown);
    [[nodiscard]] bool Shown(const char16_t* name) const;
    // A menu, page or box lies open over the game.
    [[nodiscard]] bool LayerOpen() const;
    // The grid takes taps only while a game is on and no layer lies over it.
    void UpdateInput();
    // Back to the main menu; the game is stored on the way out.
    bool LeaveScreen(const UI::EventArgs&);
    void SetLabel(UI::Window* window, const String& text) const;
    void ShowPuzzle();
    void NewPuzzle(int32_t n);
    void StoreGame();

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
    UI::Window* screen = nullptr;
    EnPanel* panel = nullptr;
    EnPuzzleWindow* vHints = nullptr;
    EnPuzzleWindow* hHints = nullptr;
    UI::Window* timer = nullptr;
};
