#pragma once

#include "engine/core/Stopwatch.h"
#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentominoui/PmFigureElement.h"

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
};

// The Pentomino play screen: the figure to build, the twelve pieces, the chooser, the in-game
// menu, help, undo and reset, the clock and the win box. Leaving the screen keeps the pieces
// where they lie, so coming back continues the same figure.
class GamePmState final : public State, public UI::PmPieceListener {
public:
    // Points a figure earns the first time it is completed.
    static constexpr uint32_t WIN_POINTS = 1000;

    using ServicesSource = std::function<PentominoScreenServices()>;
    explicit GamePmState(ServicesSource source);
    ~GamePmState() override;

    void Load() override;
    void Unload() override;
    void Enter() override;
    void Leave() override {}
    void Update() override {}
    void Render(Graphics::Surface16& target) override;
    bool Back() override;

    void PieceChanged(UI::PmFigureElement& piece, int32_t kind, int32_t a, int32_t b) override;
    void PieceEvaluated(UI::PmFigureElement& piece) override;

    // The board as the pieces lie: one line per piece, then the covered count, the figure number
    // and whether it was won.
    [[nodiscard]] std::string Describe() const;
    [[nodiscard]] bool Won() const { return won; }
    [[nodiscard]] size_t UndoCount() const { return undoList.size(); }

private:
    struct UndoRecord {
        UI::PmFigureElement* piece;
        int32_t kind;
        int32_t a;
        int32_t b;
    };

    [[nodiscard]] UI::Window* Find(const char16_t* name) const;
    void Bind(const char16_t* name, bool (GamePmState::*handler)(const UI::EventArgs&));
    void Show(const char16_t* name, bool shown) const;
    void SetLabel(const char16_t* name, const String& text) const;
    [[nodiscard]] const PentominoFigure* CurrentFigure() const;
    [[nodiscard]] bool IsComplete() const;
    void LeaveToMenu();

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
    std::vector<UndoRecord> undoList;
    std::vector<UI::PmFigureElement*> pieces;
    UI::Window* screen = nullptr;
    UI::Window* piecesLayer = nullptr;
    PmFigure* target = nullptr;
    UI::ObjectGrid* grid = nullptr;
    bool playing = false;
    // The figure on display was completed (its win box shown); cleared when a figure starts.
    bool won = false;
};
