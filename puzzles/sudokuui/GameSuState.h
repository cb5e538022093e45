#pragma once

#include "puzzles/app/GameScreenServices.h"
#include "puzzles/app/State.h"
#include "puzzles/sudoku/SudokuGame.h"
#include "puzzles/sudoku/SudokuViewOptions.h"
#include "puzzles/sudokuui/SudokuFigure.h"
#include "puzzles/ui/ScreenWindows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
class FixedButton;
class Label;
class Scroller;
class StaticImage;
class Window;
class WindowManager;
} // namespace UI

// What the Sudoku screen uses of the program: the program owns all of it and hands it over when
// the screen loads, so this module needs nothing from the program's own.
struct SudokuScreenServices : GameScreenServices {
    // The data pack (puzzle files) and the player's folder (the view options beside the
    // settings); the same tree when the program keeps its progress beside its data.
    FileSystem* files = nullptr;
    FileSystem* userFiles = nullptr;
    SudokuPuzzleStore* store = nullptr;
    // The Sudoku block of the settings record: the game kept across runs, statistics, options.
    SudokuSettings* settings = nullptr;
    // Null when the program runs without sound.
    SoundManager* sounds = nullptr;
};

// The Sudoku play screen: the board with its digit pop-up and pencil marks, the eraser, the
// scratch overlay, undo and checkpoints, the in-game menu (new game, making a puzzle, filling in
// the marks, the next-step hint, clearing, settings, help, statistics), the win box and the clock.
// The game rules live in SudokuGame; this class binds the windows of its table once and wires
// them to the game.
class GameSuState final : public State, public SudokuCellListener {
public:
    using ServicesSource = std::function<SudokuScreenServices()>;

    explicit GameSuState(ServicesSource source);
    ~GameSuState() override;

    // The windows of "GameSuMenu" the screen binds, with their classes and layers.
    [[nodiscard]] static std::span<const UI::WindowSlot<GameSuState>> WindowTable();
    [[nodiscard]] static std::vector<UI::WindowRequirement> Windows();

    // Binds the table (a missing window fails the load with its name) and restores the game.
    void Load() override;
    void Unload() override;
    void Enter() override;
    // Closes every layer; the progress was handed in by SaveProgress just before.
    void Leave() override;
    void Update() override {}
    void Render(Graphics::Surface16& target) override;
    // The play clock's next second.
    [[nodiscard]] int64_t MillisecondsToNextChange() const override;
    // The game on the board and its clock into the settings; a puzzle half entered becomes a
    // new easy game, as leaving by the menu makes it.
    void SaveProgress() override;
    // Escape with no layer open: leaves the screen.
    bool Back() override;
    // Arrows move the selection, 1-9 place a digit (a mark with Pencil on), Backspace or 0
    // clears the cell, P toggles Pencil, U undoes. False when a layer holds the input or the key
    // means nothing here.
    bool KeyDown(int32_t key, bool shift) override;

    void CellPressed(int32_t cell) override;

    [[nodiscard]] const SudokuGame* Game() const { return game.get(); }

private:
    // Sets a check button; a change raises its changed event as a press would.
    static void SetCheck(UI::CheckButton* button, bool checked);
    // Shows or hides one of the bound layers (the modal ones through the window manager).
    void ShowLayer(UI::Window* layer, bool shown);
    void Play(const char16_t* sound) const;
    void Click() const { Play(u"sndClick"); }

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
    void ShowDifficulty();
    [[nodiscard]] bool Creating() const;
    void LeaveCreating();
    // The tools of a game in play (pencil, scratch sheet, second pencil mode), hidden while a
    // puzzle is being entered.
    void ShowPlayTools(bool shown);
    // "PlayCreatedSu" is enabled while the entries of a puzzle being made have no conflict.
    void SyncPlayCreated();
    void RefreshBoard();
    // Shows each used-up digit as such on the digit pop-up and the pencil buttons (when the
    // option is on).
    void ShowUsedUp();
    // Keeps the options in their file as soon as the player changes one.
    void SaveViewOptions();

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
    bool OnHighlightOption(const UI::EventArgs&);
    bool OnUsedUpOption(const UI::EventArgs&);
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
    UI::ScreenLayers layers;
    // The cell under the selection frame (-1: none yet) and the cell the digit pop-up edits.
    int32_t selectedCell = -1;
    int32_t layerCell = -1;
    SudokuViewOptions viewOptions;

    // The windows of the table, bound at load.
    UI::Window* screen = nullptr;
    SudokuFigure* figure = nullptr;
    UI::Window* selection = nullptr;
    SuDrawPanel* drawing = nullptr;
    UI::Window* drawTools = nullptr;
    UI::StaticImage* pencilButtons[9] = {};
    UI::Window* shadowNumbers = nullptr;
    // The marks laid over a used-up digit's pencil button and pop-up choice.
    UI::Window* usedPencils[9] = {};
    UI::Window* usedKeys[9] = {};
    UI::Label* timeLabel = nullptr;
    UI::Label* difficultyLabel = nullptr;
    UI::FixedButton* menuButton = nullptr;
    UI::CheckButton* pencilTool = nullptr;
    UI::CheckButton* eraserTool = nullptr;
    UI::CheckButton* arrowsTool = nullptr;
    UI::FixedButton* undoButton = nullptr;
    UI::Window* savingLayer = nullptr;
    UI::FixedButton* saveButton = nullptr;
    UI::FixedButton* loadButton = nullptr;
    UI::CheckButton* indicator = nullptr;
    UI::FixedButton* playCreatedButton = nullptr;
    UI::CheckButton* pens[3] = {};
    UI::FixedButton* wipeButton = nullptr;
    UI::Window* hintBox = nullptr;
    UI::Label* hintText = nullptr;
    UI::Window* digitLayer = nullptr;
    UI::Window* menu = nullptr;
    UI::FixedButton* newButton = nullptr;
    UI::FixedButton* createButton = nullptr;
    UI::FixedButton* fillMarksButton = nullptr;
    UI::FixedButton* nextStepButton = nullptr;
    UI::FixedButton* clearButton = nullptr;
    UI::FixedButton* settingsButton = nullptr;
    UI::FixedButton* helpButton = nullptr;
    UI::FixedButton* statisticsButton = nullptr;
    UI::FixedButton* backToGameButton = nullptr;
    UI::FixedButton* exitButton = nullptr;
    UI::Window* difficultyChooser = nullptr;
    UI::FixedButton* difficultyButtons[4] = {};
    UI::FixedButton* difficultyBack = nullptr;
    UI::Window* settingsPage = nullptr;
    UI::CheckButton* showCrossed = nullptr;
    UI::CheckButton* soundOn = nullptr;
    UI::CheckButton* highlightOption = nullptr;
    UI::CheckButton* usedUpOption = nullptr;
    UI::CheckButton* pencilModes[2] = {};
    UI::FixedButton* settingsBack = nullptr;
    UI::Window* helpPage = nullptr;
    UI::Window* helpClip = nullptr;
    UI::Window* helpText = nullptr;
    UI::Scroller* helpScroller = nullptr;
    UI::FixedButton* helpBack = nullptr;
    UI::Window* statisticsPage = nullptr;
    UI::CheckButton* statTabs[4] = {};
    UI::Label* statCount = nullptr;
    UI::Label* statAverage = nullptr;
    UI::Label* statMinimum = nullptr;
    UI::Label* statMaximum = nullptr;
    UI::FixedButton* statReset = nullptr;
    UI::FixedButton* statBack = nullptr;
    UI::Window* sureBox = nullptr;
    UI::FixedButton* sureYes = nullptr;
    UI::FixedButton* sureNo = nullptr;
    UI::Window* winBox = nullptr;
    UI::Label* wonPoints = nullptr;
    UI::Label* availablePoints = nullptr;
    UI::FixedButton* winOk = nullptr;
};
