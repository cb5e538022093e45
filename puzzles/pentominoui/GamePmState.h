#pragma once

#include "engine/core/Stopwatch.h"
#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentomino/PentominoGame.h"
#include "puzzles/pentomino/PentominoProgress.h"
#include "puzzles/pentominoui/PmFigureElement.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Clock;
class PmFigure;
class StateManager;

namespace UI {
class EventArgs;
class ObjectGrid;
class Window;
class WindowManager;
} // namespace UI

// What the Pentomino screen uses of the program: the program owns all of it and hands it over
// when the screen loads, so the screen needs nothing from the program's own module.
struct PentominoScreenServices : GameScreenServices {
    // The figure table with its solved flags, the figure being built (-1: none chosen).
    std::vector<PentominoFigure>* figures = nullptr;
    int32_t* currentFigure = nullptr;
    // Where the pieces of the current figure lie and its clock, kept between runs (none: the
    // figure starts afresh on each run).
    PentominoProgress* progress = nullptr;
};

// The Pentomino play screen: the figure to build, the twelve pieces, the chooser, the in-game
// menu, help, undo and reset, the clock and the win box. The game itself (where the pieces lie,
// undo, completion and its award) is a PentominoGame; the screen turns gestures into its steps
// and shows its board. Leaving the screen keeps the game, so coming back continues it.
class GamePmState final : public State, public UI::PmPieceListener {
public:
    using ServicesSource = std::function<PentominoScreenServices()>;
    explicit GamePmState(ServicesSource source);
    ~GamePmState() override;

    void Load() override;
    void Unload() override;
    void Enter() override;
    void Leave() override { SaveProgress(); }
    void Update() override {}
    void Render(Graphics::Surface16& target) override;
    // The figure's pieces and clock into the program's settings.
    void SaveProgress() override;
    bool Back() override;

    void PieceMoved(UI::PmFigureElement& piece, int32_t x, int32_t y) override;
    void PieceTurned(UI::PmFigureElement& piece) override;
    void PieceFlipped(UI::PmFigureElement& piece) override;

    // The board as the pieces lie: one line per piece, then the covered count, the figure number
    // and whether it was won.
    [[nodiscard]] std::string Describe() const;
    [[nodiscard]] const PentominoGame& Game() const { return game; }

private:
    [[nodiscard]] UI::Window* Find(const char16_t* name) const;
    void Bind(const char16_t* name, bool (GamePmState::*handler)(const UI::EventArgs&));
    void Show(const char16_t* name, bool shown) const;
    void SetLabel(const char16_t* name, const String& text) const;
    void LeaveToMenu();
    // The figure with that index starts afresh.
    void StartFigure(int32_t index);
    // The figure with that index as the settings keep it, or afresh when they keep another.
    void ResumeFigure(int32_t index);
    // Every piece shown where the game has it; the pieces take gestures only while the game
    // takes steps and nothing lies open over them.
    void ShowPieces();
    // After a step: the board shown, and a completion claimed, paid and announced.
    void AfterStep();
    // A layer (menu, help, chooser, win box) lies over the game: taps beneath it change nothing.
    [[nodiscard]] bool LayerOpen() const;
    // The piece's index when the game may take a step from it now, else -1.
    [[nodiscard]] int32_t StepPiece(const UI::PmFigureElement& piece) const;

    bool OnExit(const UI::EventArgs&);
    bool OnMenu(const UI::EventArgs&);
    bool OnMenuBack(const UI::EventArgs&);
    bool OnNewGame(const UI::EventArgs&);
    bool OnHelp(const UI::EventArgs&);
    bool OnHelpBack(const UI::EventArgs&);
    bool OnStart(const UI::EventArgs&);
    bool OnCancel(const UI::EventArgs&);
    bool OnReset(const UI::EventArgs&);
    bool OnUndo(const UI::EventArgs&);
    bool OnWinOk(const UI::EventArgs&);

    ServicesSource source;
    PentominoScreenServices services;
    std::optional<Stopwatch> stopwatch;
    PentominoGame game;
    // Home placements of the pieces in figure squares, as the layout puts them.
    PentominoGame::Placements homes{};
    // The piece windows by piece index (all twelve, or the screen has no game).
    std::array<UI::PmFigureElement*, PM_PIECE_COUNT> pieces{};
    UI::Window* screen = nullptr;
    UI::Window* piecesLayer = nullptr;
    PmFigure* target = nullptr;
    UI::ObjectGrid* grid = nullptr;
    bool playing = false;
    // The figure number the game was started for (-1: none yet).
    int32_t gameFigure = -1;
};
