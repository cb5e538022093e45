#include "puzzles/sudokuui/GameSuState.h"

#include "engine/core/Stopwatch.h"
#include "engine/io/FileSystem.h"
#include "platform/Message.h"
#include "puzzles/app/SoundManager.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/sudoku/SudokuHint.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSettings.h"
#include "puzzles/sudoku/SudokuSolver.h"
#include "puzzles/sudokuui/SuDrawPanel.h"
#include "puzzles/ui/ButtonBase.h"
#include "puzzles/ui/CheckButton.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/StaticImage.h"
#include "puzzles/ui/WindowManager.h"

#include <cmath>

namespace {

constexpr const char16_t* SCREEN = u"GameSuMenu";
constexpr const char16_t* DIGIT_LAYER = u"DigitsLayer";
constexpr const char16_t* SELECTION = u"SelectedSquare";
constexpr const char16_t* MENU = u"menuSu";
constexpr const char16_t* WIN_BOX = u"mbLayerSu";
constexpr const char16_t* HINT_BOX = u"hintSu";
constexpr const char16_t* HINT_TEXT = u"HintTextSu";
constexpr const char16_t* PENCIL_BUTTONS[9] = {u"1", u"2", u"3", u"4", u"5",
                                               u"6", u"7", u"8", u"9"};
constexpr const char16_t* DIFFICULTY_BUTTONS[4] = {u"buttonDif1Su", u"buttonDif2Su",
                                                   u"buttonDif3Su", u"buttonDif4Su"};
constexpr const char16_t* STAT_TABS[4] = {u"buttonStatDif1Su", u"buttonStatDif2Su",
                                          u"buttonStatDif3Su", u"buttonStatDif4Su"};
constexpr const char16_t* PENS[3] = {u"greenarrowSu", u"redarrowSu", u"freearrowSu"};
// The layers over the board that take the keys while they are open, topmost first.
constexpr const char16_t* LAYERS[7] = {u"mbSure",      u"Statistics", u"helpSu", u"settingsSu",
                                       u"chooseDifSu", MENU,          WIN_BOX};

const UI::Window* SourceOf(const UI::EventArgs& args) {
    const auto* event = dynamic_cast<const UI::WindowEventArgs*>(&args);
    return event != nullptr ? event->window : nullptr;
}

// The digit a window's name starts with (1-9), or 0.
int32_t LeadingDigit(const UI::Window* window) {
    if (window == nullptr || window->Name().IsEmpty())
        return 0;
    const char16_t first = window->Name()[0];
    return first >= u'1' && first <= u'9' ? first - u'0' : 0;
}

// Breaks text into lines that fit width in the label's font, at spaces.
String Wrapped(const UI::Label& label, const std::string& text) {
    UI::Renderer* renderer = UI::RendererOf(label);
    std::string out;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        int32_t w = 0;
        int32_t h = 0;
        const bool fits =
            renderer == nullptr ||
            !renderer->MeasureText(String::FromUtf8(longer.c_str()), w, h, label.Font()) ||
            w <= label.Width();
        if (fits || line.empty()) {
            line = longer;
        } else {
            out += line + "\n";
            line = word;
        }
        at = end + 1;
    }
    out += line;
    return String::FromUtf8(out.c_str());
}

} // namespace

GameSuState::GameSuState(ServicesSource source)
    : State(u"GameSuState"), source(std::move(source)) {}

GameSuState::~GameSuState() {
    // The board window outlives the screen in the layout; it must not call back into it.
    if (figure != nullptr) {
        figure->SetListener(nullptr);
        figure->SetBoard(nullptr);
    }
}

UI::Window* GameSuState::Find(const char16_t* name) const {
    return UI::FindIn(screen, name);
}

UI::CheckButton* GameSuState::Check(const char16_t* name) const {
    return dynamic_cast<UI::CheckButton*>(Find(name));
}

bool GameSuState::IsChecked(const char16_t* name) const {
    const UI::CheckButton* button = Check(name);
    return button != nullptr && button->IsChecked();
}

void GameSuState::SetCheck(const char16_t* name, bool checked) {
    UI::CheckButton* button = Check(name);
    if (button == nullptr || button->IsChecked() == checked)
        return;
    button->SetChecked(checked);
    static_cast<void>(button->OnCheckChanged(0, 0));
}

void GameSuState::Show(const char16_t* name, bool shown) const {
    UI::ShowWindow(Find(name), shown);
}

void GameSuState::SetText(const char16_t* name, const String& text) const {
    UI::Window* window = Find(name);
    if (UI::SetLabelText(window, text))
        return;
    if (auto* button = dynamic_cast<UI::ButtonBase*>(window))
        button->SetText(text);
}

void GameSuState::Play(const char16_t* sound) const {
    if (services.sounds != nullptr)
        services.sounds->PlayByName(sound);
}

void GameSuState::BindClick(const char16_t* name,
                            bool (GameSuState::*handler)(const UI::EventArgs&)) {
    UI::BindClick(Find(name), handler, this);
}

void GameSuState::BindChanged(const char16_t* name,
                              bool (GameSuState::*handler)(const UI::EventArgs&)) {
    if (UI::CheckButton* button = Check(name))
        button->CheckChangedEvent.Subscribe(UI::Bind(handler, this));
}

// ------------------------------------------------------------------ life cycle

void GameSuState::Load() {
    services = source ? source() : SudokuScreenServices{};
    UI::Window* root = services.layoutRoot;
    screen = root != nullptr ? root->FindChildByName(SCREEN) : nullptr;
    if (screen == nullptr || services.clock == nullptr || services.store == nullptr ||
        services.settings == nullptr || services.availablePoints == nullptr ||
        services.totalPoints == nullptr)
        return;
    bool empty = true;
    for (int32_t d = 0; d < SudokuPuzzleStore::DIFFICULTIES; ++d)
        empty = empty && services.store->Count(d) == 0;
    if (empty && services.files != nullptr)
        services.store->LoadPuzzleFiles(*services.files);
    game = std::make_unique<SudokuGame>(*services.store, *services.settings, *services.clock,
                                        *services.availablePoints, *services.totalPoints);
    figure = dynamic_cast<SudokuFigure*>(Find(u"SuFigure"));
    drawing = dynamic_cast<SuDrawPanel*>(Find(u"DrawingPanel"));
    if (figure != nullptr) {
        figure->SetBoard(&game->board);
        figure->SetListener(this);
    }

    BindClick(u"ExitSu", &GameSuState::OnExit);
    BindClick(u"btMenuSu", &GameSuState::OnMenu);
    if (UI::Window* layer = Find(DIGIT_LAYER))
        layer->LostFocusEvent.Subscribe(UI::Bind(&GameSuState::OnDigitLayerLost, this));
    if (UI::Window* menu = Find(MENU))
        menu->LostFocusEvent.Subscribe(UI::Bind(&GameSuState::OnMenuLost, this));
    BindClick(u"mbButtonOkSu", &GameSuState::OnWinOk);
    BindChanged(u"PencilSu", &GameSuState::OnPencil);
    BindChanged(u"EraserSu", &GameSuState::OnEraser);
    BindChanged(u"ArrowsSu", &GameSuState::OnArrows);
    // The check buttons click like any button.
    for (const char16_t* name : {u"PencilSu", u"EraserSu", u"ArrowsSu"})
        BindClick(name, &GameSuState::OnToolClick);
    BindClick(u"UndoSu", &GameSuState::OnUndo);
    BindClick(u"SaveSu", &GameSuState::OnSavePoint);
    BindClick(u"LoadSu", &GameSuState::OnLoadPoint);
    for (const char16_t* name : PENCIL_BUTTONS)
        BindClick(name, &GameSuState::OnPencilButton);
    BindClick(u"buttonNewSu", &GameSuState::OnNew);
    for (const char16_t* name : DIFFICULTY_BUTTONS)
        BindClick(name, &GameSuState::OnDifficulty);
    BindClick(u"buttonCreateSu", &GameSuState::OnCreate);
    BindClick(u"PlayCreatedSu", &GameSuState::OnPlayCreated);
    BindClick(u"buttonHintSu", &GameSuState::OnFillMarks);
    BindClick(u"buttonNextStepSu", &GameSuState::OnNextStep);
    BindClick(u"buttonClearSu", &GameSuState::OnClear);
    BindClick(u"buttonSettingsSu", &GameSuState::OnSettings);
    BindClick(u"buttonHelpSu", &GameSuState::OnHelp);
    BindClick(u"buttonStatistics", &GameSuState::OnStatistics);
    BindClick(u"buttonBackToGame", &GameSuState::OnBackToGame);
    for (const char16_t* name :
         {u"buttonDifBack", u"buttonSettingsBackSu", u"buttonHelpBackSu", u"buttonStatBack"})
        BindClick(name, &GameSuState::OnBackToMenu);
    for (const char16_t* name : STAT_TABS)
        BindClick(name, &GameSuState::OnStatTab);
    BindClick(u"buttonStatReset", &GameSuState::OnStatReset);
    BindClick(u"mbSureYes", &GameSuState::OnSureYes);
    BindClick(u"mbSureNo", &GameSuState::OnSureNo);
    BindChanged(u"ShowCrossedNumsSu", &GameSuState::OnShowCrossed);
    BindChanged(u"SoundSu", &GameSuState::OnSound);
    BindClick(u"PencilModeSu1", &GameSuState::OnPencilMode1);
    BindClick(u"PencilModeSu2", &GameSuState::OnPencilMode2);
    if (auto* scroller = dynamic_cast<UI::Scroller*>(Find(u"suhelpscroller")))
        scroller->PositionChangedEvent.Subscribe(UI::Bind(&GameSuState::OnHelpScroll, this));
    for (const char16_t* name : PENS)
        BindClick(name, &GameSuState::OnPen);
    BindClick(u"erasearrowSu", &GameSuState::OnWipe);
    BindClick(HINT_BOX, &GameSuState::OnMessageOk);

    const SudokuSettings& settings = *services.settings;
    // A saved option is shown as if the player had set it, so its effect applies too.
    if (UI::CheckButton* crossed = Check(u"ShowCrossedNumsSu"))
        crossed->SetChecked(settings.showCrossedNums != 0);
    if (UI::CheckButton* sound = Check(u"SoundSu"))
        sound->SetChecked(settings.sound != 0);
    if (services.sounds != nullptr)
        services.sounds->SetEffectsOn(settings.sound != 0);
    if (UI::CheckButton* mode = Check(u"PencilModeSu1"))
        mode->SetChecked(settings.pencilMode == 0);
    if (UI::CheckButton* mode = Check(u"PencilModeSu2"))
        mode->SetChecked(settings.pencilMode == 1);

    game->RestoreFromSettings();
    const int32_t d = settings.difficulty;
    if (d >= 0 && d <= 3) {
        const auto* button = dynamic_cast<const UI::ButtonBase*>(Find(DIFFICULTY_BUTTONS[d]));
        SetText(u"DifficultySu", button != nullptr ? button->Text() : String());
        Show(u"savingLayerSu", d >= 2);
    } else if (d == SudokuSettings::USER_DIFFICULTY) {
        SetText(u"DifficultySu", String());
        Show(u"savingLayerSu", true);
    }
    UpdateIndicator();
    loaded = true;
}

void GameSuState::Unload() {
    if (figure != nullptr) {
        figure->SetListener(nullptr);
        figure->SetBoard(nullptr);
    }
    figure = nullptr;
    drawing = nullptr;
    game.reset();
    if (services.store != nullptr)
        services.store->ClearStore();
    loaded = false;
}

void GameSuState::Enter() {
    if (screen == nullptr || services.manager == nullptr || game == nullptr)
        return;
    services.manager->SetRoot(screen);
    screen->SetVisible(true);
    if (drawing != nullptr)
        drawing->SetPen(0);
    for (int32_t pen = 0; pen < 3; ++pen) {
        if (UI::CheckButton* button = Check(PENS[pen]))
            button->SetChecked(pen == 0);
    }

    // The clock runs on from the time the game was left at; a solved board shows its time
    // frozen. An unsolved game runs even from zero, since it is being played.
    const uint32_t elapsed = services.settings->elapsedSeconds;
    game->stopwatch.Reset();
    const bool solved = game->board.AllLocked();
    if (elapsed != 0 || (!solved && !game->Creating())) {
        game->stopwatch.StartFrom(elapsed);
        if (solved)
            game->stopwatch.Pause();
    }

    if (services.settings->pencilMode == 1) {
        SetCheck(u"PencilSu", true);
        if (UI::Window* pencil = Find(u"PencilSu"))
            pencil->SetEnabled(false);
    } else {
        if (UI::Window* pencil = Find(u"PencilSu"))
            pencil->SetEnabled(true);
        SetCheck(u"PencilSu", false);
    }
    ClearHint();

    // A player with no game yet starts by choosing one rather than facing an empty board.
    bool anyDigit = false;
    for (const SudokuCell& c : game->board.cells)
        anyDigit = anyDigit || c.digit != 0;
    if (!anyDigit && !Creating()) {
        Show(u"chooseDifSu", true);
        game->stopwatch.Reset();
    }
}

void GameSuState::Render(Graphics::Surface16&) {
    if (game != nullptr)
        SetText(u"TimeSu", TimeText(game->stopwatch.ElapsedMs()));
}

void GameSuState::SaveProgress() {
    if (game == nullptr)
        return;
    // A puzzle half entered is no game to come back to: the program keeps a new easy game
    // instead, as leaving the screen does.
    if (Creating())
        LeaveCreating();
    game->SaveToSettings();
}

bool GameSuState::Creating() const {
    const UI::Window* play = Find(u"PlayCreatedSu");
    return game != nullptr && (game->Creating() || (play != nullptr && play->IsVisible()));
}

void GameSuState::SyncPlayCreated() {
    if (UI::Window* play = Find(u"PlayCreatedSu"); play != nullptr && game != nullptr)
        play->SetEnabled(game->board.PlayCreatedEnabled());
}

void GameSuState::LeaveCreating() {
    Show(u"PencilSu", true);
    Show(u"ArrowsSu", true);
    Show(u"PencilModeSu2", true);
    ResetSelection();
    Show(u"PlayCreatedSu", false);
    game->NewGame(0);
    // The board now holds an easy game, and the screen says so when the player comes back.
    const auto* easy = dynamic_cast<const UI::ButtonBase*>(Find(DIFFICULTY_BUTTONS[0]));
    SetText(u"DifficultySu", easy != nullptr ? easy->Text() : String());
    Show(u"savingLayerSu", false);
    UpdateIndicator();
}

bool GameSuState::Back() {
    if (game == nullptr)
        return false;
    UI::EventArgs none;
    if (UI::Window* hint = Find(HINT_BOX); hint != nullptr && hint->IsVisible()) {
        ClearHint();
        return true;
    }
    if (UI::Window* layer = Find(DIGIT_LAYER); layer != nullptr && layer->IsVisible()) {
        layer->SetVisible(false);
        return true;
    }
    if (UI::Window* sure = Find(u"mbSure"); sure != nullptr && sure->IsVisible())
        return OnSureNo(none);
    for (const char16_t* layer : {u"Statistics", u"helpSu", u"settingsSu", u"chooseDifSu"}) {
        if (UI::Window* window = Find(layer); window != nullptr && window->IsVisible()) {
            Show(layer, false);
            Show(MENU, true);
            return true;
        }
    }
    if (UI::Window* menu = Find(MENU); menu != nullptr && menu->IsVisible())
        return OnBackToGame(none);
    return OnExit(none);
}

// ------------------------------------------------------------------ board and selection

void GameSuState::UpdateIndicator() {
    if (game == nullptr)
        return;
    game->UpdateIndicator();
    if (UI::Window* undo = Find(u"UndoSu"))
        undo->SetEnabled(game->UndoEnabled());
    SetText(u"infomSu", game->IndicatorText());
    if (UI::CheckButton* info = Check(u"infomSu"))
        info->SetChecked(game->AtCheckpoint());
}

void GameSuState::ResetPencilButtons() {
    for (int32_t d = 0; d < 9; ++d) {
        pencilStates[d] = 0;
        if (auto* image = dynamic_cast<UI::StaticImage*>(Find(PENCIL_BUTTONS[d])))
            image->SetImage(u"pencil0");
    }
}

void GameSuState::ShowMarksOnPencilButtons(int32_t cell) {
    const SudokuCell& c = game->board.cells[static_cast<size_t>(cell)];
    for (int32_t d = 0; d < 9; ++d) {
        const int8_t mark = c.marks[static_cast<size_t>(d)];
        pencilStates[d] = mark > 0 ? 1 : mark < 0 ? 2 : 0;
        if (auto* image = dynamic_cast<UI::StaticImage*>(Find(PENCIL_BUTTONS[d])))
            image->SetImage(mark > 0 ? u"1" : mark < 0 ? u"2" : u"pencil0");
    }
}

void GameSuState::ResetSelection() {
    Show(SELECTION, false);
    if (figure != nullptr)
        figure->SetSelected(-1);
    ResetPencilButtons();
}

// Puts the selection frame on the cell; true when it was there already.
void GameSuState::Select(int32_t cell) {
    UI::Window* frame = Find(SELECTION);
    if (frame != nullptr && figure != nullptr) {
        frame->SetVisible(true);
        const int32_t x = figure->AbsoluteX() + figure->CellX(cell % 9);
        const int32_t y = figure->AbsoluteY() + figure->CellY(cell / 9);
        const UI::Window* parent = frame->Parent();
        frame->MoveTo(x - (parent != nullptr ? parent->AbsoluteX() : 0),
                      y - (parent != nullptr ? parent->AbsoluteY() : 0));
    }
    selectedCell = cell;
    if (figure != nullptr)
        figure->SetSelected(cell);
    ShowMarksOnPencilButtons(cell);
}

void GameSuState::CellPressed(int32_t cell) {
    if (game == nullptr || cell < 0 || cell >= 81)
        return;
    ClearHint();
    ResetPencilButtons();
    const UI::Window* frame = Find(SELECTION);
    const bool sameCell = frame != nullptr && frame->IsVisible() && selectedCell == cell;
    Select(cell);
    const bool closedByPress = layerClosedByPress;
    layerClosedByPress = false;
    if (IsChecked(u"EraserSu")) {
        game->board.EraseCell(cell);
        SyncPlayCreated();
    } else if (services.settings->pencilMode == 0) {
        // A press on the cell whose pop-up was open closes it; the next press opens it again.
        if (!IsChecked(u"PencilSu") && !(sameCell && closedByPress))
            OpenDigitLayer(cell);
    } else if (sameCell) {
        OpenDigitLayer(cell);
    }
    ShowMarksOnPencilButtons(cell);
    if (figure != nullptr)
        figure->MarkChanged();
}

void GameSuState::OpenDigitLayer(int32_t cell) {
    UI::Window* layer = Find(DIGIT_LAYER);
    UI::Window* frame = Find(SELECTION);
    if (layer == nullptr || frame == nullptr || figure == nullptr)
        return;
    layer->SetVisible(true);
    layer->SetEnabled(true);
    layer->BringToFront();
    layerCell = cell;
    const int32_t r = cell / 9;
    const int32_t c = cell % 9;
    const int32_t sx = frame->X();
    const int32_t sy = frame->Y();
    const int32_t sw = frame->Width();
    const int32_t sh = frame->Height();
    const int32_t lw = layer->Width();
    const int32_t lh = layer->Height();
    int32_t x = 0;
    int32_t y = 0;
    if (services.settings->pencilMode == 1) {
        x = c == 0 ? sx : c == 8 ? sx + sw - lw : sx - lw / 3;
        y = r == 0 ? sy : r == 8 ? sy + sh - lh : sy - lh / 3;
    } else {
        x = c > 5 ? sx - lw : sx + sw;
        y = r > 2 ? sy - lh : sy + sh;
    }
    x -= (c * figure->LineW()) / 3;
    y -= (r * figure->LineH()) / 3;
    layer->MoveTo(x, y);
    if (services.manager != nullptr)
        services.manager->SetFocus(layer);
}

bool GameSuState::OnDigitLayerLost(const UI::EventArgs& args) {
    UI::Window* layer = Find(DIGIT_LAYER);
    const auto* change = dynamic_cast<const UI::WindowChangeEventArgs*>(&args);
    layerClosedByPress = layer != nullptr && layer->IsVisible() && change != nullptr &&
                         change->other != nullptr && change->other == figure;
    if (layer != nullptr)
        layer->SetVisible(false);
    const int32_t digit = change != nullptr ? LeadingDigit(change->other) : 0;
    // Only the choices inside the pop-up place a digit; the pencil buttons start with digits too.
    if (digit == 0 || layer == nullptr || change->other == nullptr ||
        !change->other->IsChildOf(layer))
        return true;
    PlaceDigit(layerCell, digit);
    return true;
}

void GameSuState::PlaceDigit(int32_t cell, int32_t digit) {
    if (game == nullptr || cell < 0 || cell >= 81)
        return;
    ClearHint();
    const SudokuGame::Placement p = game->PlaceFromDigitLayer(cell, digit);
    if (UI::Window* undo = Find(u"UndoSu"))
        undo->SetEnabled(true);
    if (p.solved) {
        Play(u"sndWin");
        if (UI::Window* box = Find(WIN_BOX)) {
            UI::ShowWindow(box, true);
            if (services.manager != nullptr) {
                services.manager->RemoveModal(box);
                services.manager->PushModal(box);
            }
        }
        // A puzzle of one's own earns nothing, and the box says so rather than showing the
        // figures of an earlier win.
        SetText(u"gotScoresSu", String::FromUnsigned(p.award));
        SetText(u"haveScoresSu", String::FromUnsigned(*services.availablePoints));
    } else {
        Play(u"sndClickNum");
    }
    if (UI::Window* layer = Find(DIGIT_LAYER))
        layer->SetVisible(false);
    SyncPlayCreated();
    if (p.changed) {
        ResetPencilButtons();
        SetText(u"infomSu", game->IndicatorText());
        if (UI::CheckButton* info = Check(u"infomSu"))
            info->SetChecked(false);
    }
    if (figure != nullptr)
        figure->MarkChanged();
}

bool GameSuState::OnPencilButton(const UI::EventArgs& args) {
    Click();
    ClearHint();
    const int32_t digit = LeadingDigit(SourceOf(args));
    if (digit == 0 || selectedCell < 0 || game == nullptr)
        return true;
    CycleMark(selectedCell, digit);
    return true;
}

void GameSuState::CycleMark(int32_t cell, int32_t digit) {
    const SudokuCell& c = game->board.cells[static_cast<size_t>(cell)];
    if (c.state == SudokuCell::STATE_LOCKED)
        return;
    int32_t& state = pencilStates[digit - 1];
    auto* image = dynamic_cast<UI::StaticImage*>(Find(PENCIL_BUTTONS[digit - 1]));
    if (state == 0) {
        state = 1;
        game->board.SetMark(cell, digit);
    } else if (state == 1 && services.settings->showCrossedNums != 0) {
        state = 2;
        game->board.CrossMark(cell, digit);
    } else {
        state = 0;
        game->board.ClearMark(cell, digit);
    }
    if (image != nullptr)
        image->SetImage(state == 1 ? u"1" : state == 2 ? u"2" : u"pencil0");
    if (figure != nullptr)
        figure->MarkChanged();
}

void GameSuState::EraseWithUndo(int32_t cell) {
    const SudokuCell& c = game->board.cells[static_cast<size_t>(cell)];
    if (c.state == SudokuCell::STATE_LOCKED)
        return;
    bool any = c.digit != 0;
    for (int8_t m : c.marks)
        any = any || m != 0;
    if (!any)
        return;
    // A key press is easy to make by mistake, so it can be undone.
    game->PushUndo();
    game->board.EraseCell(cell);
    SyncPlayCreated();
    UpdateIndicator();
    ShowMarksOnPencilButtons(cell);
    if (figure != nullptr)
        figure->MarkChanged();
}

// ------------------------------------------------------------------ buttons on the screen

bool GameSuState::OnExit(const UI::EventArgs&) {
    Click();
    Show(MENU, false);
    ClearHint();
    if (game == nullptr)
        return true;
    if (Creating())
        LeaveCreating();
    game->Leave();
    if (services.states != nullptr)
        services.states->ReturnToPrevious(false);
    return true;
}

bool GameSuState::OnMenu(const UI::EventArgs&) {
    Click();
    ClearHint();
    SetCheck(u"ArrowsSu", false);
    if (UI::Window* menu = Find(MENU)) {
        UI::ShowWindow(menu, true);
        if (services.manager != nullptr)
            services.manager->SetFocus(menu);
    }
    if (game != nullptr)
        game->stopwatch.Pause();
    return true;
}

bool GameSuState::OnMenuLost(const UI::EventArgs&) {
    return true;
}

bool GameSuState::OnWinOk(const UI::EventArgs&) {
    Click();
    if (UI::Window* box = Find(WIN_BOX)) {
        box->SetVisible(false);
        if (services.manager != nullptr)
            services.manager->RemoveModal(box);
    }
    Show(SELECTION, false);
    return true;
}

bool GameSuState::OnPencil(const UI::EventArgs&) {
    if (UI::Window* layer = Find(DIGIT_LAYER)) {
        layer->SetVisible(false);
        layer->SetEnabled(false);
    }
    Show(u"ShadowNumbers", !IsChecked(u"PencilSu"));
    if (IsChecked(u"PencilSu") && IsChecked(u"EraserSu"))
        SetCheck(u"EraserSu", false);
    return true;
}

bool GameSuState::OnEraser(const UI::EventArgs&) {
    if (UI::Window* layer = Find(DIGIT_LAYER)) {
        layer->SetVisible(false);
        layer->SetEnabled(false);
    }
    Show(u"ShadowNumbers", !IsChecked(u"PencilSu"));
    if (IsChecked(u"EraserSu") && services.settings != nullptr &&
        services.settings->pencilMode == 0 && IsChecked(u"PencilSu"))
        SetCheck(u"PencilSu", false);
    return true;
}

bool GameSuState::OnArrows(const UI::EventArgs&) {
    const bool on = IsChecked(u"ArrowsSu");
    Show(u"DrawingPanel", on);
    Show(u"SuDrawPanel", on);
    return true;
}

bool GameSuState::OnUndo(const UI::EventArgs&) {
    Click();
    ClearHint();
    if (game == nullptr)
        return true;
    if (game->Undo() == SudokuGame::UndoResult::Restored) {
        ResetSelection();
        // The restored board's conflicts decide whether a puzzle being made can be started.
        if (Creating()) {
            game->board.CheckBoard();
            SyncPlayCreated();
        }
    }
    UpdateIndicator();
    if (figure != nullptr)
        figure->MarkChanged();
    return true;
}

bool GameSuState::OnSavePoint(const UI::EventArgs&) {
    Click();
    ClearHint();
    if (game != nullptr && game->SaveCheckpoint())
        UpdateIndicator();
    return true;
}

bool GameSuState::OnLoadPoint(const UI::EventArgs&) {
    Click();
    ClearHint();
    if (game == nullptr)
        return true;
    const SudokuGame::CheckpointResult result = game->LoadCheckpoint();
    if (result == SudokuGame::CheckpointResult::Nothing)
        return true;
    ResetSelection();
    if (result == SudokuGame::CheckpointResult::StoredBoard) {
        UpdateIndicator();
    } else {
        // At a checkpoint the indicator shows its number without the "+".
        SetText(u"infomSu", game->IndicatorText());
        if (UI::CheckButton* info = Check(u"infomSu"))
            info->SetChecked(true);
        if (UI::Window* undo = Find(u"UndoSu"))
            undo->SetEnabled(game->UndoEnabled());
    }
    if (figure != nullptr)
        figure->MarkChanged();
    return true;
}

bool GameSuState::OnPen(const UI::EventArgs& args) {
    Click();
    const UI::Window* pressed = SourceOf(args);
    for (int32_t pen = 0; pen < 3; ++pen) {
        UI::CheckButton* button = Check(PENS[pen]);
        if (button == nullptr)
            continue;
        if (button == pressed && drawing != nullptr)
            drawing->SetPen(pen);
        // All three go off; the pressed one checks itself after this click.
        button->SetChecked(false);
    }
    return true;
}

bool GameSuState::OnWipe(const UI::EventArgs&) {
    Click();
    if (drawing != nullptr)
        drawing->ClearStrokes();
    return true;
}

// ------------------------------------------------------------------ the in-game menu

bool GameSuState::OnNew(const UI::EventArgs&) {
    Click();
    Show(u"chooseDifSu", true);
    Show(MENU, false);
    return true;
}

void GameSuState::StartNewGame(int32_t difficulty) {
    Show(u"PencilSu", true);
    Show(u"ArrowsSu", true);
    Show(u"PencilModeSu2", true);
    ResetSelection();
    Show(u"PlayCreatedSu", false);
    game->NewGame(difficulty);
    UpdateIndicator();
    if (figure != nullptr)
        figure->MarkChanged();
}

bool GameSuState::OnDifficulty(const UI::EventArgs& args) {
    Click();
    if (game == nullptr)
        return true;
    const UI::Window* pressed = SourceOf(args);
    for (int32_t d = 0; d < 4; ++d) {
        if (pressed == nullptr || pressed->Name() != DIFFICULTY_BUTTONS[d])
            continue;
        Show(u"savingLayerSu", d >= 2);
        Show(u"chooseDifSu", false);
        StartNewGame(d);
        if (drawing != nullptr)
            drawing->ClearStrokes();
        if (const auto* button = dynamic_cast<const UI::ButtonBase*>(pressed))
            SetText(u"DifficultySu", button->Text());
    }
    return true;
}

bool GameSuState::OnCreate(const UI::EventArgs&) {
    Click();
    if (game == nullptr)
        return true;
    services.settings->pencilMode = 0;
    if (UI::CheckButton* mode = Check(u"PencilModeSu1"))
        mode->SetChecked(true);
    if (UI::CheckButton* mode = Check(u"PencilModeSu2"))
        mode->SetChecked(false);
    Show(u"PencilModeSu2", false);
    Show(u"savingLayerSu", false);
    game->StartCreate();
    // Going back with no checkpoint shows the stored board: it is this empty one now, not the
    // game that was on the board before.
    services.settings->storedBoard = game->board.cells;
    SetText(u"DifficultySu", String());
    ResetSelection();
    Show(MENU, false);
    if (UI::Window* pencil = Find(u"PencilSu"))
        pencil->SetEnabled(true);
    SetCheck(u"PencilSu", false);
    Show(u"PencilSu", false);
    SetCheck(u"ArrowsSu", false);
    Show(u"ArrowsSu", false);
    Show(u"PlayCreatedSu", true);
    SyncPlayCreated();
    UpdateIndicator();
    if (figure != nullptr)
        figure->MarkChanged();
    return true;
}

bool GameSuState::OnPlayCreated(const UI::EventArgs&) {
    Click();
    if (game == nullptr || !game->board.PlayCreatedEnabled())
        return true;
    // A puzzle is only worth playing when the digits entered lead to one answer.
    SudokuDigits entered{};
    for (size_t k = 0; k < 81; ++k)
        entered[k] = static_cast<uint8_t>(game->board.cells[k].digit);
    const int32_t solutions = SudokuSolver::CountSolutions(entered, 2, nullptr);
    if (solutions != 1) {
        ShowMessage(solutions == 0 ? "This puzzle has no solution. Change a digit first."
                                   : "This puzzle has more than one solution. Add more digits "
                                     "first.");
        return true;
    }
    Show(u"PencilSu", true);
    Show(u"ArrowsSu", true);
    Show(u"PencilModeSu2", true);
    Show(u"PlayCreatedSu", false);
    // Save points serve a puzzle of one's own as they serve the hard ones.
    Show(u"savingLayerSu", true);
    SetText(u"DifficultySu", u"User");
    game->PlayCreated();
    services.settings->storedBoard = game->board.cells;
    ResetSelection();
    UpdateIndicator();
    if (figure != nullptr)
        figure->MarkChanged();
    return true;
}

bool GameSuState::OnFillMarks(const UI::EventArgs&) {
    Click();
    if (game == nullptr)
        return true;
    game->board.FillCandidates();
    Show(MENU, false);
    game->stopwatch.Resume();
    ResetSelection();
    if (figure != nullptr)
        figure->MarkChanged();
    return true;
}

bool GameSuState::OnNextStep(const UI::EventArgs&) {
    Click();
    Show(MENU, false);
    if (game == nullptr)
        return true;
    game->stopwatch.Resume();
    // The puzzle is what the givens say: its solution is worked out from them, so the hint also
    // knows it after a restart, when the picked solution is no longer kept.
    SudokuDigits position{};
    SudokuDigits givens{};
    for (size_t k = 0; k < 81; ++k) {
        const SudokuCell& c = game->board.cells[k];
        position[k] = static_cast<uint8_t>(c.digit);
        if (c.state == SudokuCell::STATE_LOCKED)
            givens[k] = static_cast<uint8_t>(c.digit);
    }
    SudokuDigits solution{};
    if (SudokuSolver::CountSolutions(givens, 2, &solution) != 1)
        solution = SudokuDigits{};
    const SudokuHint hint = FindSudokuHint(position, solution);
    ShowMessage(hint.text);
    if (figure != nullptr)
        figure->SetHighlight(hint.cells, hint.kind == SudokuHint::Kind::WrongDigit
                                             ? SudokuFigure::Highlight::Wrong
                                             : SudokuFigure::Highlight::Step);
    return true;
}

void GameSuState::ShowMessage(const std::string& text) {
    if (auto* label = dynamic_cast<UI::Label*>(Find(HINT_TEXT)))
        label->SetText(Wrapped(*label, text));
    Show(HINT_BOX, true);
}

void GameSuState::ClearHint() {
    Show(HINT_BOX, false);
    if (figure != nullptr && figure->HighlightKind() != SudokuFigure::Highlight::None)
        figure->ClearHighlight();
}

bool GameSuState::OnMessageOk(const UI::EventArgs&) {
    ClearHint();
    return true;
}

bool GameSuState::OnToolClick(const UI::EventArgs&) {
    Click();
    ClearHint();
    return true;
}

bool GameSuState::OnClear(const UI::EventArgs&) {
    Click();
    if (game == nullptr)
        return true;
    game->ClearBoard();
    Show(MENU, false);
    ResetPencilButtons();
    UpdateIndicator();
    game->stopwatch.Resume();
    if (figure != nullptr)
        figure->MarkChanged();
    return true;
}

bool GameSuState::OnSettings(const UI::EventArgs&) {
    Click();
    Show(MENU, false);
    Show(u"settingsSu", true);
    return true;
}

bool GameSuState::OnHelp(const UI::EventArgs&) {
    Click();
    Show(MENU, false);
    Show(u"helpSu", true);
    return true;
}

bool GameSuState::OnStatistics(const UI::EventArgs&) {
    Click();
    Show(MENU, false);
    Show(u"Statistics", true);
    ShowStats(0);
    for (const char16_t* tab : STAT_TABS) {
        if (UI::CheckButton* button = Check(tab))
            button->SetChecked(tab == STAT_TABS[0]);
    }
    return true;
}

void GameSuState::ShowStats(int32_t index) {
    if (services.settings == nullptr || index < 0 || index > 3)
        return;
    const SudokuStats& s = services.settings->stats[static_cast<size_t>(index)];
    SetText(u"StatCountSolved", String::FromUnsigned(s.solvedCount));
    const auto time = [](uint32_t seconds) {
        return seconds == 0 ? String() : TimeText(seconds * 1000u);
    };
    SetText(u"StatAverageTime", time(s.average));
    SetText(u"StatMinTime", time(s.minimum));
    SetText(u"StatMaxTime", time(s.maximum));
}

bool GameSuState::OnBackToGame(const UI::EventArgs&) {
    Click();
    Show(MENU, false);
    if (game != nullptr)
        game->stopwatch.Resume();
    return true;
}

bool GameSuState::OnBackToMenu(const UI::EventArgs& args) {
    Click();
    Show(MENU, true);
    if (const UI::Window* pressed = SourceOf(args); pressed != nullptr && pressed->Parent())
        pressed->Parent()->SetVisible(false);
    if (game != nullptr)
        game->stopwatch.Resume();
    return true;
}

bool GameSuState::OnStatTab(const UI::EventArgs& args) {
    Click();
    const UI::Window* pressed = SourceOf(args);
    for (int32_t i = 0; i < 4; ++i) {
        UI::CheckButton* tab = Check(STAT_TABS[i]);
        if (tab == nullptr)
            continue;
        // The pressed tab checks itself after this click.
        tab->SetChecked(false);
        if (tab == pressed)
            ShowStats(i);
    }
    return true;
}

bool GameSuState::OnStatReset(const UI::EventArgs&) {
    Click();
    Show(u"mbSure", true);
    return true;
}

bool GameSuState::OnSureYes(const UI::EventArgs&) {
    Click();
    for (int32_t i = 0; i < 4; ++i) {
        if (!IsChecked(STAT_TABS[i]))
            continue;
        if (game != nullptr)
            game->ResetStatistics(i);
        SetText(u"StatCountSolved", u"0");
        for (const char16_t* label : {u"StatAverageTime", u"StatMinTime", u"StatMaxTime"})
            SetText(label, String());
        break;
    }
    Show(u"mbSure", false);
    return true;
}

bool GameSuState::OnSureNo(const UI::EventArgs&) {
    Click();
    Show(u"mbSure", false);
    return true;
}

bool GameSuState::OnShowCrossed(const UI::EventArgs&) {
    if (services.settings != nullptr)
        services.settings->showCrossedNums = IsChecked(u"ShowCrossedNumsSu") ? 1 : 0;
    return true;
}

bool GameSuState::OnSound(const UI::EventArgs&) {
    const bool on = IsChecked(u"SoundSu");
    if (services.settings != nullptr)
        services.settings->sound = on ? 1 : 0;
    if (services.sounds != nullptr)
        services.sounds->SetEffectsOn(on);
    return true;
}

bool GameSuState::OnPencilMode1(const UI::EventArgs&) {
    Click();
    for (const char16_t* name : {u"PencilModeSu1", u"PencilModeSu2"}) {
        if (UI::CheckButton* mode = Check(name))
            mode->SetChecked(false);
    }
    if (services.settings != nullptr)
        services.settings->pencilMode = 0;
    SetCheck(u"PencilSu", false);
    if (UI::Window* pencil = Find(u"PencilSu"))
        pencil->SetEnabled(true);
    return true;
}

bool GameSuState::OnPencilMode2(const UI::EventArgs&) {
    Click();
    for (const char16_t* name : {u"PencilModeSu1", u"PencilModeSu2"}) {
        if (UI::CheckButton* mode = Check(name))
            mode->SetChecked(false);
    }
    if (services.settings != nullptr)
        services.settings->pencilMode = 1;
    SetCheck(u"PencilSu", true);
    if (UI::Window* pencil = Find(u"PencilSu"))
        pencil->SetEnabled(false);
    return true;
}

bool GameSuState::OnHelpScroll(const UI::EventArgs&) {
    auto* scroller = dynamic_cast<UI::Scroller*>(Find(u"suhelpscroller"));
    UI::Window* help = Find(u"SudokuHelp");
    UI::Window* clip = Find(u"suhelpclipwindow");
    if (scroller == nullptr || help == nullptr || clip == nullptr)
        return true;
    const float f = scroller->GetFraction();
    help->SetPosition(0, -static_cast<int32_t>(
                             std::trunc(static_cast<float>(help->Height() - clip->Height()) * f)));
    return true;
}

// ------------------------------------------------------------------ keys

bool GameSuState::LayerOpen() const {
    for (const char16_t* layer : LAYERS) {
        if (const UI::Window* window = Find(layer); window != nullptr && window->IsVisible())
            return true;
    }
    return false;
}

bool GameSuState::KeyDown(int32_t key, bool) {
    if (game == nullptr || services.manager == nullptr || services.manager->Root() != screen ||
        LayerOpen())
        return false;
    const auto code = static_cast<uint32_t>(key);
    int32_t dx = 0;
    int32_t dy = 0;
    switch (code) {
    case Platform::VK_LEFT:
        dx = -1;
        break;
    case Platform::VK_RIGHT:
        dx = 1;
        break;
    case Platform::VK_UP:
        dy = -1;
        break;
    case Platform::VK_DOWN:
        dy = 1;
        break;
    default:
        break;
    }
    ClearHint();
    if (dx != 0 || dy != 0) {
        if (UI::Window* layer = Find(DIGIT_LAYER))
            layer->SetVisible(false);
        // The first arrow puts the frame on the middle cell.
        const int32_t from = selectedCell >= 0 ? selectedCell : 40;
        const int32_t c = selectedCell >= 0 ? (from % 9 + dx + 9) % 9 : 4;
        const int32_t r = selectedCell >= 0 ? (from / 9 + dy + 9) % 9 : 4;
        Select(r * 9 + c);
        return true;
    }
    const UI::Window* frame = Find(SELECTION);
    const bool frameShown = frame != nullptr && frame->IsVisible();
    const int32_t cell = frameShown ? selectedCell : -1;
    if (code >= '1' && code <= '9') {
        if (cell < 0 ||
            game->board.cells[static_cast<size_t>(cell)].state == SudokuCell::STATE_LOCKED)
            return true;
        const auto digit = static_cast<int32_t>(code - '0');
        if (IsChecked(u"PencilSu")) {
            Click();
            CycleMark(cell, digit);
        } else {
            PlaceDigit(cell, digit);
            if (selectedCell == cell && !game->board.AllLocked())
                ShowMarksOnPencilButtons(cell);
        }
        return true;
    }
    if (code == '0' || code == Platform::VK_BACK) {
        if (cell >= 0)
            EraseWithUndo(cell);
        return true;
    }
    if (code == 'P') {
        UI::CheckButton* pencil = Check(u"PencilSu");
        if (pencil != nullptr && pencil->IsVisible() && pencil->IsEnabledInTree()) {
            Click();
            SetCheck(u"PencilSu", !pencil->IsChecked());
        }
        return true;
    }
    if (code == 'U') {
        UI::Window* undo = Find(u"UndoSu");
        if (undo != nullptr && undo->IsEnabledInTree())
            return OnUndo(UI::EventArgs());
        return true;
    }
    return false;
}
