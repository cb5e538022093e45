#pragma once

#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/sudoku/SudokuGame.h"
#include "puzzles/sudokuui/SudokuFigure.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Clock;
class FileSystem;
class SoundManager;
class StateManager;
class SuDrawPanel;
class SudokuPuzzleStore;
struct SudokuSettings;

namespace UI {
class CheckButton;
class EventArgs;
class Window;
class WindowManager;
} // namespace UI

// What the Sudoku screen uses of the program: the program owns all of it and hands it over when
// the screen loads, so this module needs nothing from the program's own.
struct SudokuScreenServices : GameScreenServices {
    FileSystem* files = nullptr;
    SudokuPuzzleStore* store = nullptr;
    // The Sudoku block of the settings record: the game kept across runs, statistics, options.
    SudokuSettings* settings = nullptr;
    // Null when the program runs without sound.
    SoundManager* sounds = nullptr;
};

// The Sudoku play screen: the board with its digit pop-up and pencil marks, the eraser, the
// scratch overlay, undo and checkpoints, the in-game menu (new game, making a puzzle, filling in
// the marks, the next-step hint, clearing, settings, help, statistics), the win box and the clock.
// The game rules live in SudokuGame; this class wires the windows to them.
class GameSuState final : public State, public SudokuCellListener {
public:
    using ServicesSource = std::function<SudokuScreenServices()>;

    explicit GameSuState(ServicesSource source);
    ~GameSuState() override;

    void Load() override;
    void Unload() override;
    void Enter() override;
    void Leave() override {}
    void Update() override {}
    void Render(Graphics::Surface16& target) override;
    void SaveProgress() override;
    bool Back() override;
    // Arrows move the selection, 1-9 place a digit (a mark with Pencil on), Backspace or 0
    // clears the cell, P toggles Pencil, U undoes. False when a layer is open or the key means
    // nothing here.
    bool KeyDown(int32_t key, bool shift) override;

    void CellPressed(int32_t cell) override;

    [[nodiscard]] const SudokuGame* Game() const { return game.get(); }

private:
    [[nodiscard]] UI::Window* Find(const char16_t* name) const;
    [[nodiscard]] UI::CheckButton* Check(const char16_t* name) const;
    [[nodiscard]] bool IsChecked(const char16_t* name) const;
    // Sets a check button; a change raises its changed event as a press would.
    void SetCheck(const char16_t* name, bool checked);
    void Show(const char16_t* name, bool shown) const;
    void SetText(const char16_t* name, const String& text) const;
    void Play(const char16_t* sound) const;
    void Click() const { Play(u"sndClick"); }
    void BindClick(const char16_t* name, bool (GameSuState::*handler)(const UI::EventArgs&));
    void BindChanged(const char16_t* name, bool (GameSuState::*handler)(const UI::EventArgs&));

    void UpdateIndicator();
    void ResetPencilButtons();
    void ShowMarksOnPencilButtons(int32_t cell);
    void ResetSelection();
    void Select(int32_t cell);
    void OpenDigitLayer(int32_t cell);
    void PlaceDigit(int32_t cell, int32_t digit);
    void CycleMark(int32_t cell, int32_t digit);
    void EraseWithUndo(int32_t cell);
    void StartNewGame(int32_t difficulty);
    void ShowStats(int32_t index);
    void ShowMessage(const std::string& text);
    void ClearHint();
    [[nodiscard]] bool LayerOpen() const;
    [[nodiscard]] bool Creating() const;
    void LeaveCreating();
    // "PlayCreatedSu" is enabled while the entries of a puzzle being made have no conflict.
    void SyncPlayCreated();

    bool OnExit(const UI::EventArgs&);
    bool OnMenu(const UI::EventArgs&);
    bool OnDigitLayerLost(const UI::EventArgs&);
    bool OnWinOk(const UI::EventArgs&);
    bool OnPencil(const UI::EventArgs&);
    bool OnEraser(const UI::EventArgs&);
    bool OnArrows(const UI::EventArgs&);
    bool OnUndo(const UI::EventArgs&);
    bool OnSavePoint(const UI::EventArgs&);
    bool OnLoadPoint(const UI::EventArgs&);
    bool OnPencilButton(const UI::EventArgs&);
    bool OnMenuLost(const UI::EventArgs&);
    bool OnNew(const UI::EventArgs&);
    bool OnDifficulty(const UI::EventArgs&);
    bool OnCreate(const UI::EventArgs&);
    bool OnPlayCreated(const UI::EventArgs&);
    bool OnFillMarks(const UI::EventArgs&);
    bool OnNextStep(const UI::EventArgs&);
    bool OnClear(const UI::EventArgs&);
    bool OnSettings(const UI::EventArgs&);
    bool OnHelp(const UI::EventArgs&);
    bool OnStatistics(const UI::EventArgs&);
    bool OnBackToGame(const UI::EventArgs&);
    bool OnBackToMenu(const UI::EventArgs&);
    bool OnStatTab(const UI::EventArgs&);
    bool OnStatReset(const UI::EventArgs&);
    bool OnSureYes(const UI::EventArgs&);
    bool OnSureNo(const UI::EventArgs&);
    bool OnShowCrossed(const UI::EventArgs&);
    bool OnSound(const UI::EventArgs&);
    bool OnPencilMode1(const UI::EventArgs&);
    bool OnPencilMode2(const UI::EventArgs&);
    bool OnHelpScroll(const UI::EventArgs&);
    bool OnPen(const UI::EventArgs&);
    bool OnWipe(const UI::EventArgs&);
    bool OnMessageOk(const UI::EventArgs&);
    bool OnToolClick(const UI::EventArgs&);

    ServicesSource source;
    SudokuScreenServices services;
    std::unique_ptr<SudokuGame> game;
    UI::Window* screen = nullptr;
    SudokuFigure* figure = nullptr;
    SuDrawPanel* drawing = nullptr;
    // The cell under the selection frame (-1: none yet) and the cell the digit pop-up edits.
    int32_t selectedCell = -1;
    int32_t layerCell = -1;
    // The open pop-up was just closed by a press on the board (the press then does not reopen it).
    bool layerClosedByPress = false;
    // The mark state each pencil button shows: 0 none, 1 mark, 2 crossed.
    int32_t pencilStates[9] = {};
};
