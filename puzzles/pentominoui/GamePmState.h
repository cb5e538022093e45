#pragma once

#include "engine/core/Stopwatch.h"
#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentomino/PentominoGame.h"
#include "puzzles/pentomino/PentominoProgress.h"
#include "puzzles/pentominoui/PmFigureElement.h"
#include "puzzles/ui/ScreenWindows.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Clock;
class PmFigure;
class StateManager;

namespace UI {
class EventArgs;
class FixedButton;
class Label;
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

    // The windows of "GamePmMenu" the screen binds, with their classes and layers.
    [[nodiscard]] static std::span<const UI::WindowSlot<GamePmState>> WindowTable();
    [[nodiscard]] static std::vector<UI::WindowRequirement> Windows();

    // Binds the table (a missing window fails the load with its name) and finds the pieces.
    void Load() override;
    void Unload() override;
    void Enter() override;
    // Closes every layer; the progress was handed in by SaveProgress just before.
    void Leave() override;
    void Update() override {}
    void Render(Graphics::Surface16& target) override;
    // The play clock's next second.
    [[nodiscard]] int64_t MillisecondsToNextChange() const override;
    // The figure's pieces and clock into the program's settings.
    void SaveProgress() override;
    // Escape with no layer open: leaves the screen.
    bool Back() override;

    void PieceMoved(UI::PmFigureElement& piece, int32_t x, int32_t y) override;
    void PieceTurned(UI::PmFigureElement& piece) override;
    void PieceFlipped(UI::PmFigureElement& piece) override;

    // The board as the pieces lie: one line per piece, then the covered count, the figure number
    // and whether it was won.
    [[nodiscard]] std::string Describe() const;
    [[nodiscard]] const PentominoGame& Game() const { return game; }

private:
    // Shows or hides one of the bound layers (the modal ones through the window manager).
    void ShowLayer(UI::Window* layer, bool shown);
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
    UI::ScreenLayers layers;
    // Home placements of the pieces in figure squares, as the layout puts them.
    PentominoGame::Placements homes{};
    // The piece windows by piece index: all twelve, found among the pieces layer's children.
    std::array<UI::PmFigureElement*, PM_PIECE_COUNT> pieces{};
    bool playing = false;
    // The figure number the game was started for (-1: none yet).
    int32_t gameFigure = -1;

    // The windows of the table, bound at load.
    UI::Window* screen = nullptr;
    UI::Window* piecesLayer = nullptr;
    PmFigure* target = nullptr;
    // The first piece of the layer; the others share its name and are found with it.
    UI::PmFigureElement* firstPiece = nullptr;
    UI::Label* timeLabel = nullptr;
    UI::FixedButton* menuButton = nullptr;
    UI::FixedButton* undoButton = nullptr;
    UI::FixedButton* resetButton = nullptr;
    UI::FixedButton* exitButton = nullptr;
    UI::Window* chooser = nullptr;
    UI::ObjectGrid* grid = nullptr;
    UI::FixedButton* startButton = nullptr;
    UI::FixedButton* cancelButton = nullptr;
    UI::Window* menu = nullptr;
    UI::FixedButton* menuBack = nullptr;
    UI::FixedButton* newGameButton = nullptr;
    UI::FixedButton* helpButton = nullptr;
    UI::Window* helpPage = nullptr;
    UI::FixedButton* helpBack = nullptr;
    UI::Window* winBox = nullptr;
    UI::Label* wonPoints = nullptr;
    UI::Label* availablePoints = nullptr;
    UI::FixedButton* winOk = nullptr;
};
