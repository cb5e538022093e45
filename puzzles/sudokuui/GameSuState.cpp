/*
 * Runs the Sudoku game screen. A table binds the layout's windows to fields, and the code wires
 * their clicks and check changes to handlers. Each press or key becomes calls on the SudokuGame,
 * after which the board window, pencil buttons, indicator and used-up marks are refreshed. Load
 * takes the services, binds the screen, fills an empty puzzle store, builds the game and restores
 * the options; Enter and Leave run on each visit, and Unload detaches the board window and drops
 * the game. Every pop-up and page is a layer shown through the one layer set, and a modal layer
 * holds the input until it closes.
 */
#include "puzzles/sudokuui/GameSuState.h"

#include "engine/core/Stopwatch.h"
#include "engine/io/FileSystem.h"
#include "platform/Message.h"
#include "puzzles/app/SoundManager.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/sudoku/SudokuHint.h"
#include "puzzles/sudoku/SudokuPuzzleStore.h"
#include "puzzles/sudoku/SudokuSettings.h"
#include "puzzles/sudoku/SudokuTints.h"
#include "puzzles/sudokuui/SuDrawPanel.h"
#include "puzzles/ui/ButtonBase.h"
#include "puzzles/ui/CheckButton.h"
#include "puzzles/ui/ControlSupport.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/Renderer.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/StaticImage.h"
#include "puzzles/ui/WindowManager.h"

#include <cmath>
#include <cstdio>

namespace {

// The name BindScreen looks for under the layout root to find this screen's windows.
constexpr const char16_t* SCREEN = u"GameSuMenu";

// The window an event came from, or null when the event carries none, as with the bare EventArgs
// that Back and the U key pass.
const UI::Window* SourceOf(const UI::EventArgs& args) {
    const auto* event = dynamic_cast<const UI::WindowEventArgs*>(&args);
    return event != nullptr ? event->window : nullptr;
}

// The digit a window's name starts with (1-9), or 0.
int32_t LeadingDigit(const UI::Window* window) {
    if (window == nullptr || window->Name().IsEmpty())
        return 0;
    // The pop-up's choices are named by their digit: a window named "7" gives 7, while a name
    // starting with '0' or a letter gives 0.
    const char16_t first = window->Name()[0];
    return first >= u'1' && first <= u'9' ? first - u'0' : 0;
}

// Breaks text into lines that fit width in the label's font, at spaces.
String Wrapped(const UI::Label& label, const std::string& text) {
    // Greedy wrap: each word joins the current line while the measured width still fits the label.
    // When it does not fit, the line is flushed and the word starts the next one. A word alone on
    // a line is kept even when it is wider than the label, so no line comes out empty.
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
        // With no renderer, or when measuring fails, the text counts as fitting, so everything
        // stays on one line.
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
        // Steps past the space. Two spaces in a row give an empty word, which joins the line as an
        // extra space.
        at = end + 1;
    }
    out += line;
    return String::FromUtf8(out.c_str());
}

} // namespace

// Only stores the source; services stay empty until Load calls it.
GameSuState::GameSuState(ServicesSource source)
    : State(u"GameSuState"), source(std::move(source)) {}

GameSuState::~GameSuState() {
    // The board window outlives the screen in the layout; it must not call back into it.
    if (figure != nullptr) {
        figure->SetListener(nullptr);
        figure->SetBoard(nullptr);
    }
}

// One static table serves every instance. Each slot names a layout window, its expected class,
// where it must sit (holder, direct child, layer or modal scope), whether it starts shown, and
// which field or array element receives it. BindScreen fills the fields from this table, and
// Windows derives the layout requirements from the same table, so a new window needs one slot here
// plus its field.
std::span<const UI::WindowSlot<GameSuState>> GameSuState::WindowTable() {
    using UI::Bound;
    using UI::BoundAt;
    using UI::WindowScope;
    // Class names that the bound windows are required to have.
    constexpr const char* BUTTON = "FixedButton";
    constexpr const char* CHECK = "CheckButton";
    constexpr const char* LABEL = "Label";
    constexpr const char* IMAGE = "StaticImage";
    constexpr const char* SIMPLE = "SimpleWindow";
    static const UI::WindowSlot<GameSuState> table[] = {
        // The board and what lies over it.
        Bound<&GameSuState::figure>(
            {.name = u"SuFigure", .className = "SudokuFigure", .directChild = true}),
        Bound<&GameSuState::selection>({.name = u"SelectedSquare",
                                        .className = "SimpleWindow",
                                        .shownAtStart = false,
                                        .directChild = true}),
        Bound<&GameSuState::drawing>({.name = u"DrawingPanel",
                                      .className = "SuDrawPanel",
                                      .scope = WindowScope::Layer,
                                      .shownAtStart = false}),
        Bound<&GameSuState::drawTools>(
            {.name = u"SuDrawPanel", .scope = WindowScope::Layer, .shownAtStart = false}),
        // The pencil buttons and the digits drawn over them.
        BoundAt<&GameSuState::pencilButtons, 0>({.name = u"1", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 1>({.name = u"2", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 2>({.name = u"3", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 3>({.name = u"4", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 4>({.name = u"5", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 5>({.name = u"6", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 6>({.name = u"7", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 7>({.name = u"8", .className = IMAGE}),
        BoundAt<&GameSuState::pencilButtons, 8>({.name = u"9", .className = IMAGE}),
        Bound<&GameSuState::shadowNumbers>({.name = u"ShadowNumbers"}),
        // What marks a digit used up on its pencil button.
        BoundAt<&GameSuState::usedPencils, 0>(
            {.name = u"UsedPencil1Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 1>(
            {.name = u"UsedPencil2Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 2>(
            {.name = u"UsedPencil3Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 3>(
            {.name = u"UsedPencil4Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 4>(
            {.name = u"UsedPencil5Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 5>(
            {.name = u"UsedPencil6Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 6>(
            {.name = u"UsedPencil7Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 7>(
            {.name = u"UsedPencil8Su", .className = SIMPLE, .shownAtStart = false}),
        BoundAt<&GameSuState::usedPencils, 8>(
            {.name = u"UsedPencil9Su", .className = SIMPLE, .shownAtStart = false}),
        // The bar.
        Bound<&GameSuState::timeLabel>({.name = u"TimeSu", .className = LABEL}),
        Bound<&GameSuState::difficultyLabel>({.name = u"DifficultySu", .className = LABEL}),
        Bound<&GameSuState::menuButton>({.name = u"btMenuSu", .className = BUTTON}),
        Bound<&GameSuState::pencilTool>({.name = u"PencilSu", .className = CHECK}),
        Bound<&GameSuState::eraserTool>({.name = u"EraserSu", .className = CHECK}),
        Bound<&GameSuState::arrowsTool>({.name = u"ArrowsSu", .className = CHECK}),
        Bound<&GameSuState::undoButton>({.name = u"UndoSu", .className = BUTTON}),
        Bound<&GameSuState::savingLayer>({.name = u"savingLayerSu", .scope = WindowScope::Layer}),
        Bound<&GameSuState::saveButton>(
            {.name = u"SaveSu", .className = BUTTON, .holder = u"savingLayerSu"}),
        Bound<&GameSuState::loadButton>(
            {.name = u"LoadSu", .className = BUTTON, .holder = u"savingLayerSu"}),
        Bound<&GameSuState::indicator>({.name = u"infomSu", .className = CHECK}),
        Bound<&GameSuState::playCreatedButton>(
            {.name = u"PlayCreatedSu", .className = BUTTON, .shownAtStart = false}),
        // The scratch sheet's pens.
        BoundAt<&GameSuState::pens, 0>(
            {.name = u"greenarrowSu", .className = CHECK, .holder = u"SuDrawPanel"}),
        BoundAt<&GameSuState::pens, 1>(
            {.name = u"redarrowSu", .className = CHECK, .holder = u"SuDrawPanel"}),
        BoundAt<&GameSuState::pens, 2>(
            {.name = u"freearrowSu", .className = CHECK, .holder = u"SuDrawPanel"}),
        Bound<&GameSuState::wipeButton>(
            {.name = u"erasearrowSu", .className = BUTTON, .holder = u"SuDrawPanel"}),
        // The layers, each holding the input while it is shown.
        Bound<&GameSuState::hintBox>({.name = u"hintSu",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"hintSu",
                                      .closeOnOutsidePress = true}),
        Bound<&GameSuState::hintText>(
            {.name = u"HintTextSu", .className = LABEL, .holder = u"hintSu"}),
        Bound<&GameSuState::digitLayer>({.name = u"DigitsLayer",
                                         .scope = WindowScope::Modal,
                                         .shownAtStart = false,
                                         .directChild = true,
                                         .closeOnOutsidePress = true}),
        // What marks a digit used up among the pop-up's choices.
        BoundAt<&GameSuState::usedKeys, 0>({.name = u"UsedKey1Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 1>({.name = u"UsedKey2Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 2>({.name = u"UsedKey3Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 3>({.name = u"UsedKey4Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 4>({.name = u"UsedKey5Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 5>({.name = u"UsedKey6Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 6>({.name = u"UsedKey7Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 7>({.name = u"UsedKey8Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        BoundAt<&GameSuState::usedKeys, 8>({.name = u"UsedKey9Su",
                                            .className = SIMPLE,
                                            .shownAtStart = false,
                                            .holder = u"DigitsLayer"}),
        Bound<&GameSuState::menu>({.name = u"menuSu",
                                   .scope = WindowScope::Modal,
                                   .shownAtStart = false,
                                   .cancel = u"buttonBackToGame"}),
        Bound<&GameSuState::newButton>(
            {.name = u"buttonNewSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::createButton>(
            {.name = u"buttonCreateSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::fillMarksButton>(
            {.name = u"buttonHintSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::nextStepButton>(
            {.name = u"buttonNextStepSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::clearButton>(
            {.name = u"buttonClearSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::settingsButton>(
            {.name = u"buttonSettingsSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::helpButton>(
            {.name = u"buttonHelpSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::statisticsButton>(
            {.name = u"buttonStatistics", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::backToGameButton>(
            {.name = u"buttonBackToGame", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::exitButton>(
            {.name = u"ExitSu", .className = BUTTON, .holder = u"menuSu"}),
        Bound<&GameSuState::difficultyChooser>({.name = u"chooseDifSu",
                                                .scope = WindowScope::Modal,
                                                .shownAtStart = false,
                                                .cancel = u"buttonDifBack"}),
        BoundAt<&GameSuState::difficultyButtons, 0>(
            {.name = u"buttonDif1Su", .className = BUTTON, .holder = u"chooseDifSu"}),
        BoundAt<&GameSuState::difficultyButtons, 1>(
            {.name = u"buttonDif2Su", .className = BUTTON, .holder = u"chooseDifSu"}),
        BoundAt<&GameSuState::difficultyButtons, 2>(
            {.name = u"buttonDif3Su", .className = BUTTON, .holder = u"chooseDifSu"}),
        BoundAt<&GameSuState::difficultyButtons, 3>(
            {.name = u"buttonDif4Su", .className = BUTTON, .holder = u"chooseDifSu"}),
        Bound<&GameSuState::difficultyBack>(
            {.name = u"buttonDifBack", .className = BUTTON, .holder = u"chooseDifSu"}),
        Bound<&GameSuState::settingsPage>({.name = u"settingsSu",
                                           .scope = WindowScope::Modal,
                                           .shownAtStart = false,
                                           .cancel = u"buttonSettingsBackSu"}),
        Bound<&GameSuState::showCrossed>(
            {.name = u"ShowCrossedNumsSu", .className = CHECK, .holder = u"settingsSu"}),
        Bound<&GameSuState::soundOn>(
            {.name = u"SoundSu", .className = CHECK, .holder = u"settingsSu"}),
        Bound<&GameSuState::highlightOption>(
            {.name = u"HighlightSu", .className = CHECK, .holder = u"settingsSu"}),
        Bound<&GameSuState::usedUpOption>(
            {.name = u"UsedUpSu", .className = CHECK, .holder = u"settingsSu"}),
        BoundAt<&GameSuState::pencilModes, 0>(
            {.name = u"PencilModeSu1", .className = CHECK, .holder = u"settingsSu"}),
        BoundAt<&GameSuState::pencilModes, 1>(
            {.name = u"PencilModeSu2", .className = CHECK, .holder = u"settingsSu"}),
        Bound<&GameSuState::settingsBack>(
            {.name = u"buttonSettingsBackSu", .className = BUTTON, .holder = u"settingsSu"}),
        Bound<&GameSuState::helpPage>({.name = u"helpSu",
                                       .scope = WindowScope::Modal,
                                       .shownAtStart = false,
                                       .cancel = u"buttonHelpBackSu"}),
        Bound<&GameSuState::helpClip>({.name = u"suhelpclipwindow", .holder = u"helpSu"}),
        Bound<&GameSuState::helpText>(
            {.name = u"SudokuHelp", .holder = u"suhelpclipwindow", .directChild = true}),
        Bound<&GameSuState::helpScroller>(
            {.name = u"suhelpscroller", .className = "Scroller", .holder = u"helpSu"}),
        Bound<&GameSuState::helpBack>(
            {.name = u"buttonHelpBackSu", .className = BUTTON, .holder = u"helpSu"}),
        Bound<&GameSuState::statisticsPage>({.name = u"Statistics",
                                             .scope = WindowScope::Modal,
                                             .shownAtStart = false,
                                             .cancel = u"buttonStatBack"}),
        BoundAt<&GameSuState::statTabs, 0>(
            {.name = u"buttonStatDif1Su", .className = CHECK, .holder = u"Statistics"}),
        BoundAt<&GameSuState::statTabs, 1>(
            {.name = u"buttonStatDif2Su", .className = CHECK, .holder = u"Statistics"}),
        BoundAt<&GameSuState::statTabs, 2>(
            {.name = u"buttonStatDif3Su", .className = CHECK, .holder = u"Statistics"}),
        BoundAt<&GameSuState::statTabs, 3>(
            {.name = u"buttonStatDif4Su", .className = CHECK, .holder = u"Statistics"}),
        Bound<&GameSuState::statCount>(
            {.name = u"StatCountSolved", .className = LABEL, .holder = u"Statistics"}),
        Bound<&GameSuState::statAverage>(
            {.name = u"StatAverageTime", .className = LABEL, .holder = u"Statistics"}),
        Bound<&GameSuState::statMinimum>(
            {.name = u"StatMinTime", .className = LABEL, .holder = u"Statistics"}),
        Bound<&GameSuState::statMaximum>(
            {.name = u"StatMaxTime", .className = LABEL, .holder = u"Statistics"}),
        Bound<&GameSuState::statReset>(
            {.name = u"buttonStatReset", .className = BUTTON, .holder = u"Statistics"}),
        Bound<&GameSuState::statBack>(
            {.name = u"buttonStatBack", .className = BUTTON, .holder = u"Statistics"}),
        Bound<&GameSuState::sureBox>({.name = u"mbSure",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"mbSureNo"}),
        Bound<&GameSuState::sureYes>(
            {.name = u"mbSureYes", .className = BUTTON, .holder = u"mbSure"}),
        Bound<&GameSuState::sureNo>(
            {.name = u"mbSureNo", .className = BUTTON, .holder = u"mbSure"}),
        Bound<&GameSuState::winBox>({.name = u"mbLayerSu",
                                     .scope = WindowScope::Modal,
                                     .shownAtStart = false,
                                     .cancel = u"mbButtonOkSu"}),
        Bound<&GameSuState::wonPoints>(
            {.name = u"gotScoresSu", .className = LABEL, .holder = u"mbLayerSu"}),
        Bound<&GameSuState::availablePoints>(
            {.name = u"haveScoresSu", .className = LABEL, .holder = u"mbLayerSu"}),
        Bound<&GameSuState::winOk>(
            {.name = u"mbButtonOkSu", .className = BUTTON, .holder = u"mbLayerSu"}),
    };
    return table;
}

// The requirements come from the same table as the bindings, so the two cannot disagree on names
// or classes.
std::vector<UI::WindowRequirement> GameSuState::Windows() {
    return UI::RequirementsOf(WindowTable());
}

// Sets a check button and then calls OnCheckChanged, so the handlers subscribed to its change
// (OnPencil, OnEraser, OnArrows and the others) run as after a press. A null button or an
// unchanged state does nothing, so no handler runs for a change that did not happen.
void GameSuState::SetCheck(UI::CheckButton* button, bool checked) {
    if (button == nullptr || button->IsChecked() == checked)
        return;
    button->SetChecked(checked);
    static_cast<void>(button->OnCheckChanged(0, 0));
}

// All showing and hiding of layers goes through layers, which lets Leave close whatever is open
// with HideAll.
void GameSuState::ShowLayer(UI::Window* layer, bool shown) {
    layers.Show(services.manager, layer, shown);
}

void GameSuState::Play(const char16_t* sound) const {
    if (services.sounds != nullptr)
        services.sounds->PlayByName(sound);
}

// Redraws the board window and recomputes the used-up marks; it is called after each change to the
// cells.
void GameSuState::RefreshBoard() {
    if (figure != nullptr)
        figure->MarkChanged();
    ShowUsedUp();
}

// When the option is off, used is 0 and every mark hides. Bit d of used belongs to pencil button d
// and pop-up key d, which stand for digit d + 1.
void GameSuState::ShowUsedUp() {
    if (game == nullptr)
        return;
    figure->SetUsedUpShown(viewOptions.usedUp);
    const uint16_t used = viewOptions.usedUp ? UsedUpDigits(game->board.cells) : 0;
    for (int32_t d = 0; d < 9; ++d) {
        // For example, digit 4 placed nine times sets bit 3, which shows usedPencils[3] and
        // usedKeys[3].
        const bool shown = (used & (1u << d)) != 0;
        usedPencils[d]->SetVisible(shown);
        usedKeys[d]->SetVisible(shown);
    }
}

// A failed write is only reported on stderr: the changed options stay in effect in memory for this
// run, and the file keeps its old content. With no user file tree nothing is written and nothing
// is reported.
void GameSuState::SaveViewOptions() {
    if (services.userFiles != nullptr && !viewOptions.Write(*services.userFiles))
        std::fprintf(stderr, "cogitarn: %s could not be written; the options stay as they were\n",
                     String(SudokuViewOptions::FILE_NAME).ToUtf8().c_str());
}

// ------------------------------------------------------------------ life cycle

void GameSuState::Load() {
    // Load fails before binding anything when any of the five services the screen dereferences
    // freely is missing. Sounds, files, userFiles and states are optional and are checked at each
    // use.
    services = source ? source() : SudokuScreenServices{};
    if (services.clock == nullptr || services.store == nullptr || services.settings == nullptr ||
        services.points == nullptr || services.manager == nullptr) {
        FailLoad("the program gave the screen no clock, puzzles, settings or points");
        return;
    }
    std::string problem;
    // On success the fields named in the window table are set, and everything below, like every
    // handler, uses them without null checks.
    screen = UI::BindScreen(services.layoutRoot, SCREEN, WindowTable(), *this, layers, problem);
    if (screen == nullptr) {
        FailLoad(problem);
        return;
    }
    // The puzzle files are read only when every difficulty is empty. Unload clears the store, so a
    // later Load reads them again.
    bool empty = true;
    for (int32_t d = 0; d < SudokuPuzzleStore::DIFFICULTIES; ++d)
        empty = empty && services.store->Count(d) == 0;
    if (empty && services.files != nullptr)
        services.store->LoadPuzzleFiles(*services.files);
    // The board window draws game->board directly, so its SetBoard must be undone before game is
    // destroyed; Unload and the destructor do that.
    game = std::make_unique<SudokuGame>(*services.store, *services.settings, *services.clock,
                                        *services.points);
    figure->SetBoard(&game->board);
    figure->SetListener(this);

    using Handler = bool (GameSuState::*)(const UI::EventArgs&);
    // These are plain clicks. Several windows share a handler (each page's Back goes to
    // OnBackToMenu), and hintBox itself is clickable, so a press on the hint closes it.
    const std::pair<UI::Window*, Handler> clicks[] = {
        {exitButton, &GameSuState::OnExit},
        {menuButton, &GameSuState::OnMenu},
        {winOk, &GameSuState::OnWinOk},
        {undoButton, &GameSuState::OnUndo},
        {saveButton, &GameSuState::OnSavePoint},
        {loadButton, &GameSuState::OnLoadPoint},
        {newButton, &GameSuState::OnNew},
        {createButton, &GameSuState::OnCreate},
        {playCreatedButton, &GameSuState::OnPlayCreated},
        {fillMarksButton, &GameSuState::OnFillMarks},
        {nextStepButton, &GameSuState::OnNextStep},
        {clearButton, &GameSuState::OnClear},
        {settingsButton, &GameSuState::OnSettings},
        {helpButton, &GameSuState::OnHelp},
        {statisticsButton, &GameSuState::OnStatistics},
        {backToGameButton, &GameSuState::OnBackToGame},
        {difficultyBack, &GameSuState::OnBackToMenu},
        {settingsBack, &GameSuState::OnBackToMenu},
        {helpBack, &GameSuState::OnBackToMenu},
        {statBack, &GameSuState::OnBackToMenu},
        {statReset, &GameSuState::OnStatReset},
        {sureYes, &GameSuState::OnSureYes},
        {sureNo, &GameSuState::OnSureNo},
        {pencilModes[0], &GameSuState::OnPencilMode1},
        {pencilModes[1], &GameSuState::OnPencilMode2},
        {wipeButton, &GameSuState::OnWipe},
        {hintBox, &GameSuState::OnMessageOk},
        // The tool check buttons click like any button.
        {pencilTool, &GameSuState::OnToolClick},
        {eraserTool, &GameSuState::OnToolClick},
        {arrowsTool, &GameSuState::OnToolClick},
    };
    for (const auto& [window, handler] : clicks)
        UI::BindClick(window, handler, this);
    // The nine buttons share OnPencilButton, which tells them apart by the window the event came
    // from.
    for (UI::Window* button : pencilButtons) {
        UI::BindClick(button, &GameSuState::OnPencilButton, this);
        // A press must not lift the button over the digit drawn on it.
        button->SetOverlapped(false);
    }
    for (UI::Window* button : difficultyButtons)
        UI::BindClick(button, &GameSuState::OnDifficulty, this);
    for (UI::Window* tab : statTabs)
        UI::BindClick(tab, &GameSuState::OnStatTab, this);
    for (UI::Window* pen : pens)
        UI::BindClick(pen, &GameSuState::OnPen, this);
    // Check changes are wired separately from clicks because they also fire when SetCheck changes
    // a button from code. The tool buttons therefore get both a click handler and a change
    // handler.
    const std::pair<UI::CheckButton*, Handler> changes[] = {
        {pencilTool, &GameSuState::OnPencil},
        {eraserTool, &GameSuState::OnEraser},
        {arrowsTool, &GameSuState::OnArrows},
        {showCrossed, &GameSuState::OnShowCrossed},
        {soundOn, &GameSuState::OnSound},
        {highlightOption, &GameSuState::OnHighlightOption},
        {usedUpOption, &GameSuState::OnUsedUpOption},
    };
    for (const auto& [button, handler] : changes)
        button->CheckChangedEvent.Subscribe(UI::Bind(handler, this));
    // The digit pop-up places a digit through its loss of focus rather than a click; see
    // OnDigitLayerLost.
    digitLayer->LostFocusEvent.Subscribe(UI::Bind(&GameSuState::OnDigitLayerLost, this));
    helpScroller->PositionChangedEvent.Subscribe(UI::Bind(&GameSuState::OnHelpScroll, this));

    const SudokuSettings& settings = *services.settings;
    // A saved option is shown as if the player had set it, so its effect applies too.
    showCrossed->SetChecked(settings.showCrossedNums != 0);
    soundOn->SetChecked(settings.sound != 0);
    if (services.sounds != nullptr)
        services.sounds->SetEffectsOn(settings.sound != 0);
    // Pencil mode 0 and 1 each check one of the two buttons; any other stored value leaves both
    // unchecked.
    pencilModes[0]->SetChecked(settings.pencilMode == 0);
    pencilModes[1]->SetChecked(settings.pencilMode == 1);
    // The view options come from their own file, not from the settings. With no user file tree the
    // defaults apply, which have both options on.
    viewOptions = services.userFiles != nullptr ? SudokuViewOptions::Read(*services.userFiles)
                                                : SudokuViewOptions{};
    highlightOption->SetChecked(viewOptions.highlight);
    usedUpOption->SetChecked(viewOptions.usedUp);
    figure->SetTintsShown(viewOptions.highlight);

    // The used-up marks, difficulty label and indicator are drawn only after the restore, so they
    // match the restored game.
    game->RestoreFromSettings();
    ShowUsedUp();
    ShowDifficulty();
    UpdateIndicator();
    MarkLoaded();
}

// Difficulties 0-3 take their label from the matching chooser button, and save points show only
// from difficulty 2 up. USER_DIFFICULTY always shows them, with an empty label while a puzzle is
// being made. Any other value changes nothing on screen.
void GameSuState::ShowDifficulty() {
    const int32_t d = services.settings->difficulty;
    if (d >= 0 && d <= 3) {
        difficultyLabel->SetText(difficultyButtons[d]->Text());
        ShowLayer(savingLayer, d >= 2);
    } else if (d == SudokuSettings::USER_DIFFICULTY) {
        difficultyLabel->SetText(Creating() ? String() : String(u"User"));
        ShowLayer(savingLayer, true);
    }
}

// Detaches the board window first because it points at game->board. The store is cleared as well,
// so the next Load reads the puzzle files afresh.
void GameSuState::Unload() {
    if (figure != nullptr) {
        figure->SetListener(nullptr);
        figure->SetBoard(nullptr);
    }
    figure = nullptr;
    game.reset();
    if (services.store != nullptr)
        services.store->ClearStore();
    loaded = false;
}

void GameSuState::Enter() {
    // Enter does nothing unless Load bound the screen and built the game.
    if (screen == nullptr || game == nullptr)
        return;
    services.manager->SetRoot(screen);
    screen->SetVisible(true);
    // Each visit starts with the first pen, matching pens[0] being the only one checked.
    drawing->SetPen(0);
    for (int32_t pen = 0; pen < 3; ++pen)
        pens[pen]->SetChecked(pen == 0);

    game->StartClockOnEntry();
    ShowDifficulty();

    // Pencil mode 1 makes every entry a mark, so the pencil tool is forced on and locked; mode 0
    // frees it and turns it off. SetCheck runs OnPencil, which also hides and disables the digit
    // pop-up.
    if (services.settings->pencilMode == 1) {
        SetCheck(pencilTool, true);
        pencilTool->SetEnabled(false);
    } else {
        pencilTool->SetEnabled(true);
        SetCheck(pencilTool, false);
    }
    ClearHint();

    // A player with no game yet starts by choosing one rather than facing an empty board.
    bool anyDigit = false;
    for (const SudokuCell& c : game->board.cells)
        anyDigit = anyDigit || c.digit != 0;
    // A board without a single digit, outside creation, opens the difficulty chooser and resets
    // the stopwatch.
    if (!anyDigit && !Creating()) {
        ShowLayer(difficultyChooser, true);
        game->stopwatch.Reset();
    }
}

void GameSuState::Leave() {
    if (screen == nullptr)
        return;
    // Nothing stays open for the next visit: the menu, boxes and pages close, the scratch sheet
    // is put away (Enter shows the save points again as the game's difficulty says).
    SetCheck(arrowsTool, false);
    layers.HideAll(services.manager);
}

void GameSuState::Render(Graphics::Surface16&) {
    // The time label is refreshed only when the screen is drawn.
    if (game != nullptr)
        timeLabel->SetText(TimeText(game->stopwatch.ElapsedMs()));
}

int64_t GameSuState::MillisecondsToNextChange() const {
    // Tells the caller when the shown time next changes, or -1 when there is no game.
    return game != nullptr ? game->stopwatch.MillisecondsToNextChange() : -1;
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

// True while a puzzle is being made: either the game says so, or the creation Play button is still
// shown, which stays so until ShowPlayTools(true) hides it.
bool GameSuState::Creating() const {
    return game != nullptr && (game->Creating() || playCreatedButton->IsVisible());
}

// Play is offered only when the board allows it, so this is called after each change that can
// alter the entered digits.
void GameSuState::SyncPlayCreated() {
    if (game != nullptr)
        playCreatedButton->SetEnabled(game->board.PlayCreatedEnabled());
}

// Switches between play and creation. Creation hides the pencil tool, the arrows tool and the
// pencil mode 2 button, and shows the Play button that Creating reads back.
void GameSuState::ShowPlayTools(bool shown) {
    pencilTool->SetVisible(shown);
    arrowsTool->SetVisible(shown);
    pencilModes[1]->SetVisible(shown);
    playCreatedButton->SetVisible(!shown);
}

// Used by SaveProgress and OnExit: the half-made puzzle is replaced by a new game of difficulty 0,
// with the play tools back and no selection.
void GameSuState::LeaveCreating() {
    ShowPlayTools(true);
    ResetSelection();
    game->NewGame(0);
    // The board now holds an easy game, and the screen says so when the player comes back.
    ShowDifficulty();
    UpdateIndicator();
    RefreshBoard();
}

bool GameSuState::Back() {
    if (game == nullptr)
        return false;
    // The layers answer Escape themselves (the window manager asks them first); with none open
    // Escape leaves the screen.
    return OnExit(UI::EventArgs());
}

// ------------------------------------------------------------------ board and selection

void GameSuState::UpdateIndicator() {
    if (game == nullptr)
        return;
    // The game updates its indicator state first. The undo button, the indicator text and its
    // check then follow it, the check being on exactly at a checkpoint.
    game->UpdateIndicator();
    undoButton->SetEnabled(game->UndoEnabled());
    indicator->SetText(game->IndicatorText());
    indicator->SetChecked(game->AtCheckpoint());
}

void GameSuState::ResetPencilButtons() {
    // pencil0 is the plain image, shown when no cell's marks are on the buttons.
    for (UI::StaticImage* image : pencilButtons)
        image->SetImage(u"pencil0");
}

void GameSuState::ShowMarksOnPencilButtons(int32_t cell) {
    for (int32_t d = 0; d < 9; ++d) {
        const int32_t state = game->MarkState(cell, d + 1);
        // Mark state 1 shows the image named "1", state 2 the image named "2", and any other state
        // the plain one. For example, a cell with digit 3 in state 1 and digit 5 in state 2 shows
        // "1" on button 3 and "2" on button 5.
        pencilButtons[d]->SetImage(state == 1 ? u"1" : state == 2 ? u"2" : u"pencil0");
    }
}

void GameSuState::ResetSelection() {
    // Hides the frame and clears the board's selection but leaves selectedCell as it is. KeyDown
    // checks the frame's visibility to tell whether a cell is selected.
    selection->SetVisible(false);
    figure->SetSelected(-1);
    ResetPencilButtons();
}

// Puts the selection frame on the cell.
void GameSuState::Select(int32_t cell) {
    selection->SetVisible(true);
    // The cell's position is taken in absolute coordinates and then made relative to the screen,
    // the frame being a direct child of it. For example, cell 23 is column 23 % 9 = 5 and row 23 /
    // 9 = 2.
    const int32_t x = figure->AbsoluteX() + figure->CellX(cell % 9);
    const int32_t y = figure->AbsoluteY() + figure->CellY(cell / 9);
    selection->MoveTo(x - screen->AbsoluteX(), y - screen->AbsoluteY());
    selectedCell = cell;
    figure->SetSelected(cell);
    ShowMarksOnPencilButtons(cell);
}

void GameSuState::CellPressed(int32_t cell) {
    if (game == nullptr || cell < 0 || cell >= 81)
        return;
    // A given is selected to see where its digit stands, and never edited; a won board keeps
    // still.
    if (game->board.cells[static_cast<size_t>(cell)].state == SudokuCell::STATE_LOCKED) {
        if (game->board.AllLocked())
            return;
        ClearHint();
        Select(cell);
        RefreshBoard();
        return;
    }
    ClearHint();
    // This is read before Select moves the frame. In pencil mode 1 the first press on a cell only
    // selects it, and a second press on the same cell opens the pop-up.
    const bool sameCell = selection->IsVisible() && selectedCell == cell;
    Select(cell);
    // The eraser goes first. Then, in pencil mode 0, a press opens the pop-up unless the pencil
    // tool is on, in which case marks are set through the pencil buttons.
    if (eraserTool->IsChecked()) {
        game->Erase(cell);
        SyncPlayCreated();
    } else if (services.settings->pencilMode == 0) {
        if (!pencilTool->IsChecked())
            OpenDigitLayer(cell);
    } else if (sameCell) {
        OpenDigitLayer(cell);
    }
    ShowMarksOnPencilButtons(cell);
    RefreshBoard();
}

void GameSuState::OpenDigitLayer(int32_t cell) {
    layerCell = cell;
    const int32_t r = cell / 9;
    const int32_t c = cell % 9;
    const int32_t sx = selection->X();
    const int32_t sy = selection->Y();
    const int32_t sw = selection->Width();
    const int32_t sh = selection->Height();
    const int32_t lw = digitLayer->Width();
    const int32_t lh = digitLayer->Height();
    int32_t x = 0;
    int32_t y = 0;
    // In mode 1 the pop-up sits over the cell, shifted a third of its size up and left, except
    // that in column 0 or row 0 it aligns with the frame's near edge and in column 8 or row 8 with
    // its far edge. In mode 0 it sits beside the frame: right of it for columns 0-5 and left for
    // 6-8, below for rows 0-2 and above for rows 3-8.
    if (services.settings->pencilMode == 1) {
        x = c == 0 ? sx : c == 8 ? sx + sw - lw : sx - lw / 3;
        y = r == 0 ? sy : r == 8 ? sy + sh - lh : sy - lh / 3;
    } else {
        x = c > 5 ? sx - lw : sx + sw;
        y = r > 2 ? sy - lh : sy + sh;
    }
    // Both placements then shift back by a third of the grid line size per column and row. For
    // example, cell 47 (row 5, column 2) in mode 0 gets x = sx + sw - 2*LineW/3 and y = sy - lh -
    // 5*LineH/3.
    x -= (c * figure->LineW()) / 3;
    y -= (r * figure->LineH()) / 3;
    digitLayer->MoveTo(x, y);
    // The pop-up is enabled again here because OnPencil and OnEraser disable it.
    digitLayer->SetEnabled(true);
    ShowLayer(digitLayer, true);
}

bool GameSuState::OnDigitLayerLost(const UI::EventArgs& args) {
    // Only a press on one of the pop-up's choices moves the focus inside it; closing the layer
    // moves it out, which places nothing.
    const auto* change = dynamic_cast<const UI::WindowChangeEventArgs*>(&args);
    const UI::Window* chosen = change != nullptr ? change->other : nullptr;
    if (chosen == nullptr || chosen == digitLayer || !chosen->IsChildOf(digitLayer))
        return true;
    // A window inside the pop-up whose name does not start with a digit places nothing.
    const int32_t digit = LeadingDigit(chosen);
    if (digit == 0)
        return true;
    // The digit goes to layerCell, the cell the pop-up was opened for, not to whatever
    // selectedCell holds now.
    PlaceDigit(layerCell, digit);
    return true;
}

void GameSuState::PlaceDigit(int32_t cell, int32_t digit) {
    if (game == nullptr || cell < 0 || cell >= 81)
        return;
    ClearHint();
    ShowLayer(digitLayer, false);
    // The pop-up is hidden before the game places the digit. The placement then says whether the
    // board was solved (with award and balance for the win box) and whether the cell changed.
    const SudokuGame::Placement p = game->PlaceFromDigitLayer(cell, digit);
    undoButton->SetEnabled(game->UndoEnabled());
    if (p.solved) {
        Play(u"sndWin");
        // The box shows what this win paid (nothing for a puzzle of one's own or one already
        // paid) and the points there are now to spend.
        wonPoints->SetText(String::FromUnsigned(p.award));
        availablePoints->SetText(String::FromUnsigned(p.balance));
        ShowLayer(winBox, true);
    } else {
        Play(u"sndClickNum");
    }
    SyncPlayCreated();
    // A change clears the pencil buttons and unchecks the indicator, whose check otherwise marks
    // being at a checkpoint.
    if (p.changed) {
        ResetPencilButtons();
        indicator->SetText(game->IndicatorText());
        indicator->SetChecked(false);
    }
    RefreshBoard();
}

bool GameSuState::OnPencilButton(const UI::EventArgs& args) {
    // The click sound and hint clearing happen even when no cell is selected or no button matches.
    Click();
    ClearHint();
    const UI::Window* pressed = SourceOf(args);
    // The pressed button's index d stands for digit d + 1, which is cycled on selectedCell.
    for (int32_t d = 0; d < 9; ++d) {
        if (pressed == pencilButtons[d] && selectedCell >= 0 && game != nullptr)
            CycleMark(selectedCell, d + 1);
    }
    return true;
}

void GameSuState::CycleMark(int32_t cell, int32_t digit) {
    // The game returns the mark's new state, shown on that digit's button with the same images as
    // ShowMarksOnPencilButtons.
    const int32_t state = game->CycleMark(cell, digit);
    pencilButtons[digit - 1]->SetImage(state == 1 ? u"1" : state == 2 ? u"2" : u"pencil0");
    RefreshBoard();
}

void GameSuState::EraseWithUndo(int32_t cell) {
    // When the game reports nothing erased, nothing is redrawn and the indicator stays as it was.
    if (!game->EraseWithUndo(cell))
        return;
    SyncPlayCreated();
    UpdateIndicator();
    ShowMarksOnPencilButtons(cell);
    RefreshBoard();
}

// ------------------------------------------------------------------ buttons on the screen

bool GameSuState::OnExit(const UI::EventArgs&) {
    Click();
    ShowLayer(menu, false);
    ClearHint();
    if (game == nullptr)
        return true;
    // A puzzle being made is replaced by an easy game first, so game->Leave runs on that game.
    if (Creating())
        LeaveCreating();
    game->Leave();
    if (services.states != nullptr)
        services.states->ReturnToPrevious(false);
    return true;
}

bool GameSuState::OnMenu(const UI::EventArgs&) {
    // The scratch sheet closes and the clock pauses while the menu is open. OnBackToGame resumes
    // it, as do the menu actions that return straight to the board.
    Click();
    ClearHint();
    SetCheck(arrowsTool, false);
    ShowLayer(menu, true);
    if (game != nullptr)
        game->PauseClock();
    return true;
}

bool GameSuState::OnWinOk(const UI::EventArgs&) {
    Click();
    // Only the win box, frame and board selection go; the pencil buttons stay as PlaceDigit left
    // them.
    ShowLayer(winBox, false);
    selection->SetVisible(false);
    figure->SetSelected(-1);
    return true;
}

bool GameSuState::OnPencil(const UI::EventArgs&) {
    // Runs on each change of the pencil tool, from a press or from SetCheck. The pop-up closes and
    // stays disabled until OpenDigitLayer enables it, and the shadow numbers show only while the
    // pencil is off.
    ShowLayer(digitLayer, false);
    digitLayer->SetEnabled(false);
    shadowNumbers->SetVisible(!pencilTool->IsChecked());
    if (pencilTool->IsChecked() && eraserTool->IsChecked())
        SetCheck(eraserTool, false);
    return true;
}

bool GameSuState::OnEraser(const UI::EventArgs&) {
    ShowLayer(digitLayer, false);
    digitLayer->SetEnabled(false);
    shadowNumbers->SetVisible(!pencilTool->IsChecked());
    // The eraser turns the pencil off only in pencil mode 0. In mode 1 both stay checked, and
    // CellPressed gives the eraser precedence.
    if (eraserTool->IsChecked() && services.settings != nullptr &&
        services.settings->pencilMode == 0 && pencilTool->IsChecked())
        SetCheck(pencilTool, false);
    return true;
}

bool GameSuState::OnArrows(const UI::EventArgs&) {
    // The scratch sheet and its pens follow the arrows tool; Leave and OnMenu close them by
    // unchecking it.
    const bool on = arrowsTool->IsChecked();
    ShowLayer(drawing, on);
    ShowLayer(drawTools, on);
    return true;
}

bool GameSuState::OnUndo(const UI::EventArgs&) {
    Click();
    ClearHint();
    if (game == nullptr)
        return true;
    // Only a full restore drops the selection; any other undo result keeps it.
    if (game->Undo() == SudokuGame::UndoResult::Restored) {
        ResetSelection();
        // The restored board's conflicts decide whether a puzzle being made can be started.
        if (Creating()) {
            game->board.CheckBoard();
            SyncPlayCreated();
        }
    }
    UpdateIndicator();
    RefreshBoard();
    return true;
}

bool GameSuState::OnSavePoint(const UI::EventArgs&) {
    Click();
    ClearHint();
    // The indicator changes only when a checkpoint was actually saved.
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
    // Nothing leaves the screen untouched. StoredBoard means there was no checkpoint and the
    // stored board came back (see OnCreate); any other result is a checkpoint, shown checked.
    if (result == SudokuGame::CheckpointResult::Nothing)
        return true;
    ResetSelection();
    if (result == SudokuGame::CheckpointResult::StoredBoard) {
        UpdateIndicator();
    } else {
        // At a checkpoint the indicator shows its number without the "+".
        indicator->SetText(game->IndicatorText());
        indicator->SetChecked(true);
        undoButton->SetEnabled(game->UndoEnabled());
    }
    RefreshBoard();
    return true;
}

bool GameSuState::OnPen(const UI::EventArgs& args) {
    // The pens act as radio buttons, and the pressed one's index, 0-2, becomes the drawing panel's
    // pen.
    Click();
    const UI::Window* pressed = SourceOf(args);
    for (int32_t pen = 0; pen < 3; ++pen) {
        if (pens[pen] == pressed)
            drawing->SetPen(pen);
        // All three go off; the pressed one checks itself after this click.
        pens[pen]->SetChecked(false);
    }
    return true;
}

bool GameSuState::OnWipe(const UI::EventArgs&) {
    Click();
    // Only the drawn strokes go; the board is untouched.
    drawing->ClearStrokes();
    return true;
}

// ------------------------------------------------------------------ the in-game menu

bool GameSuState::OnNew(const UI::EventArgs&) {
    // Only swaps the menu for the chooser; the game starts in OnDifficulty, and the clock is not
    // resumed here.
    Click();
    ShowLayer(menu, false);
    ShowLayer(difficultyChooser, true);
    return true;
}

// The shared path to a new game: play tools back (ending any creation), no selection, and a fresh
// indicator and board.
void GameSuState::StartNewGame(int32_t difficulty) {
    ShowPlayTools(true);
    ResetSelection();
    game->NewGame(difficulty);
    UpdateIndicator();
    RefreshBoard();
}

bool GameSuState::OnDifficulty(const UI::EventArgs& args) {
    Click();
    if (game == nullptr)
        return true;
    const UI::Window* pressed = SourceOf(args);
    // The pressed button's index in difficultyButtons is the difficulty, 0-3; a press from any
    // other window changes nothing. The scratch sheet's strokes are cleared along with the old
    // game.
    for (int32_t d = 0; d < 4; ++d) {
        if (pressed != difficultyButtons[d])
            continue;
        ShowLayer(difficultyChooser, false);
        StartNewGame(d);
        drawing->ClearStrokes();
        ShowDifficulty();
    }
    return true;
}

bool GameSuState::OnCreate(const UI::EventArgs&) {
    Click();
    if (game == nullptr)
        return true;
    // Creation works in pencil mode 0, stored in the settings, because mode 1 would lock the
    // pencil on and every entry would become a mark.
    services.settings->pencilMode = 0;
    pencilModes[0]->SetChecked(true);
    pencilModes[1]->SetChecked(false);
    ShowLayer(savingLayer, false);
    // The save points, the pencil and arrows tools and the menu all close, and the game's
    // StartCreate leaves an empty board for entry.
    game->StartCreate();
    // Going back with no checkpoint shows the stored board: it is this empty one now, not the
    // game that was on the board before.
    services.settings->storedBoard = game->board.cells;
    difficultyLabel->SetText(String());
    ResetSelection();
    ShowLayer(menu, false);
    pencilTool->SetEnabled(true);
    SetCheck(pencilTool, false);
    SetCheck(arrowsTool, false);
    ShowPlayTools(false);
    SyncPlayCreated();
    UpdateIndicator();
    RefreshBoard();
    return true;
}

bool GameSuState::OnPlayCreated(const UI::EventArgs&) {
    Click();
    if (game == nullptr || !game->board.PlayCreatedEnabled())
        return true;
    // A puzzle is only worth playing when the digits entered lead to one answer.
    switch (game->CheckCreated()) {
    case SudokuGame::CreatedCheck::NoSolution:
        ShowMessage("This puzzle has no solution. Change a digit first.");
        return true;
    case SudokuGame::CreatedCheck::ManySolutions:
        ShowMessage("This puzzle has more than one solution. Add more digits first.");
        return true;
    case SudokuGame::CreatedCheck::OneSolution:
        break;
    }
    ShowPlayTools(true);
    game->PlayCreated();
    // The stored board becomes the puzzle as entered, so loading with no checkpoint returns to it.
    services.settings->storedBoard = game->board.cells;
    // Save points serve a puzzle of one's own as they serve the hard ones.
    ShowDifficulty();
    ResetSelection();
    UpdateIndicator();
    RefreshBoard();
    return true;
}

bool GameSuState::OnFillMarks(const UI::EventArgs&) {
    Click();
    if (game == nullptr)
        return true;
    // The board fills in its candidate marks, and then the menu closes, the clock resumes and the
    // selection goes.
    game->board.FillCandidates();
    ShowLayer(menu, false);
    game->ResumeClock();
    ResetSelection();
    RefreshBoard();
    return true;
}

bool GameSuState::OnNextStep(const UI::EventArgs&) {
    Click();
    ShowLayer(menu, false);
    if (game == nullptr)
        return true;
    game->ResumeClock();
    // The hint's text goes into the message box and its cells are highlighted on the board: as
    // Wrong when the hint is a wrong digit, as Step otherwise. ClearHint removes both.
    const SudokuHint hint = game->NextStep();
    ShowMessage(hint.text);
    figure->SetHighlight(hint.cells, hint.kind == SudokuHint::Kind::WrongDigit
                                         ? SudokuFigure::Highlight::Wrong
                                         : SudokuFigure::Highlight::Step);
    return true;
}

void GameSuState::ShowMessage(const std::string& text) {
    // The text is wrapped to the label's width before the box is shown.
    hintText->SetText(Wrapped(*hintText, text));
    ShowLayer(hintBox, true);
}

void GameSuState::ClearHint() {
    // Many handlers call this first, so a hint does not stay over a board that has changed. The
    // highlight is cleared only when one is set.
    if (hintBox->IsVisible())
        ShowLayer(hintBox, false);
    if (figure != nullptr && figure->HighlightKind() != SudokuFigure::Highlight::None)
        figure->ClearHighlight();
}

bool GameSuState::OnMessageOk(const UI::EventArgs&) {
    ClearHint();
    return true;
}

bool GameSuState::OnToolClick(const UI::EventArgs&) {
    // The tool buttons' clicks only sound and close the hint; their effect comes through the
    // check-change handlers.
    Click();
    ClearHint();
    return true;
}

bool GameSuState::OnClear(const UI::EventArgs&) {
    Click();
    if (game == nullptr)
        return true;
    // The screen resets the pencil buttons and indicator, but the selection frame stays where it
    // was.
    game->ClearBoard();
    ShowLayer(menu, false);
    ResetPencilButtons();
    UpdateIndicator();
    game->ResumeClock();
    RefreshBoard();
    return true;
}

bool GameSuState::OnSettings(const UI::EventArgs&) {
    Click();
    ShowLayer(menu, false);
    ShowLayer(settingsPage, true);
    return true;
}

bool GameSuState::OnHelp(const UI::EventArgs&) {
    Click();
    ShowLayer(menu, false);
    ShowLayer(helpPage, true);
    return true;
}

bool GameSuState::OnStatistics(const UI::EventArgs&) {
    Click();
    ShowLayer(menu, false);
    ShowLayer(statisticsPage, true);
    ShowStats(0);
    for (UI::CheckButton* tab : statTabs)
        tab->SetChecked(tab == statTabs[0]);
    return true;
}

void GameSuState::ShowStats(int32_t index) {
    // The index is the difficulty tab, 0-3. Times are stored in seconds and passed to TimeText in
    // milliseconds: an average of 95 becomes TimeText(95000). A time of 0 leaves its label empty.
    if (services.settings == nullptr || index < 0 || index > 3)
        return;
    const SudokuStats& s = services.settings->stats[static_cast<size_t>(index)];
    statCount->SetText(String::FromUnsigned(s.solvedCount));
    const auto time = [](uint32_t seconds) {
        return seconds == 0 ? String() : TimeText(seconds * 1000u);
    };
    statAverage->SetText(time(s.average));
    statMinimum->SetText(time(s.minimum));
    statMaximum->SetText(time(s.maximum));
}

bool GameSuState::OnBackToGame(const UI::EventArgs&) {
    Click();
    ShowLayer(menu, false);
    if (game != nullptr)
        game->ResumeClock();
    return true;
}

bool GameSuState::OnBackToMenu(const UI::EventArgs&) {
    Click();
    // Each page's Back returns to the menu; the clock stays paused there.
    for (UI::Window* page : {difficultyChooser, settingsPage, helpPage, statisticsPage}) {
        if (page->IsVisible())
            ShowLayer(page, false);
    }
    ShowLayer(menu, true);
    if (game != nullptr)
        game->PauseClock();
    return true;
}

bool GameSuState::OnStatTab(const UI::EventArgs& args) {
    // The tabs act as radio buttons, and the pressed tab's index picks the statistics shown.
    Click();
    const UI::Window* pressed = SourceOf(args);
    for (int32_t i = 0; i < 4; ++i) {
        // The pressed tab checks itself after this click.
        statTabs[i]->SetChecked(false);
        if (statTabs[i] == pressed)
            ShowStats(i);
    }
    return true;
}

bool GameSuState::OnStatReset(const UI::EventArgs&) {
    Click();
    ShowLayer(sureBox, true);
    return true;
}

bool GameSuState::OnSureYes(const UI::EventArgs&) {
    Click();
    // The reset applies to the difficulty whose tab is checked. With no tab checked nothing is
    // reset, but the box still closes.
    for (int32_t i = 0; i < 4; ++i) {
        if (!statTabs[i]->IsChecked())
            continue;
        if (game != nullptr)
            game->ResetStatistics(i);
        ShowStats(i);
        break;
    }
    ShowLayer(sureBox, false);
    return true;
}

bool GameSuState::OnSureNo(const UI::EventArgs&) {
    Click();
    ShowLayer(sureBox, false);
    return true;
}

bool GameSuState::OnShowCrossed(const UI::EventArgs&) {
    // Stored as 0 or 1 in the settings, where Load reads it back for the check button.
    services.settings->showCrossedNums = showCrossed->IsChecked() ? 1 : 0;
    return true;
}

bool GameSuState::OnSound(const UI::EventArgs&) {
    const bool on = soundOn->IsChecked();
    services.settings->sound = on ? 1 : 0;
    if (services.sounds != nullptr)
        services.sounds->SetEffectsOn(on);
    return true;
}

bool GameSuState::OnHighlightOption(const UI::EventArgs&) {
    // The change shows on the board at once and is saved to the view options file; the settings
    // are untouched.
    viewOptions.highlight = highlightOption->IsChecked();
    figure->SetTintsShown(viewOptions.highlight);
    SaveViewOptions();
    return true;
}

bool GameSuState::OnUsedUpOption(const UI::EventArgs&) {
    viewOptions.usedUp = usedUpOption->IsChecked();
    ShowUsedUp();
    SaveViewOptions();
    return true;
}

bool GameSuState::OnPencilMode1(const UI::EventArgs&) {
    // Both mode buttons go off and the pressed one checks itself after the click, as with the
    // pens. Mode 0 frees the pencil tool and turns it off.
    Click();
    for (UI::CheckButton* mode : pencilModes)
        mode->SetChecked(false);
    services.settings->pencilMode = 0;
    SetCheck(pencilTool, false);
    pencilTool->SetEnabled(true);
    return true;
}

bool GameSuState::OnPencilMode2(const UI::EventArgs&) {
    // Mode 1 forces the pencil tool on and disables it, as Enter does for this mode.
    Click();
    for (UI::CheckButton* mode : pencilModes)
        mode->SetChecked(false);
    services.settings->pencilMode = 1;
    SetCheck(pencilTool, true);
    pencilTool->SetEnabled(false);
    return true;
}

bool GameSuState::OnHelpScroll(const UI::EventArgs&) {
    // Maps the scroller's fraction to how far the help text moves up inside its clip. At 0 the top
    // shows, and at 1 its bottom meets the clip's bottom. For example, text 900 high in a 300 clip
    // at 0.5 moves up (900 - 300) * 0.5 = 300.
    const float f = helpScroller->GetFraction();
    helpText->SetPosition(0, -static_cast<int32_t>(std::trunc(
                                 static_cast<float>(helpText->Height() - helpClip->Height()) * f)));
    return true;
}

// ------------------------------------------------------------------ keys

bool GameSuState::KeyDown(int32_t key, bool) {
    // Keys count only while this screen is the window manager's root; returning false leaves the
    // key to the caller.
    if (game == nullptr || services.manager->Root() != screen)
        return false;
    // The hint and the digit pop-up give way to the keys; any other layer holds them.
    if (hintBox->IsVisible())
        ClearHint();
    if (digitLayer->IsVisible())
        ShowLayer(digitLayer, false);
    // Any other modal layer, such as the menu or the win box, keeps the keys from the board.
    if (services.manager->TopModalLayer() != nullptr)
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
    if (dx != 0 || dy != 0) {
        // The first arrow puts the frame on the middle cell.
        const int32_t from = selectedCell >= 0 ? selectedCell : 40;
        // Moves wrap around the grid, and adding 9 keeps the left and up moves non-negative. From
        // cell 8 (row 0, column 8), right gives (8 + 1 + 9) % 9 = 0, so cell 0, and left from
        // column 0 gives (0 - 1 + 9) % 9 = 8.
        const int32_t c = selectedCell >= 0 ? (from % 9 + dx + 9) % 9 : 4;
        const int32_t r = selectedCell >= 0 ? (from / 9 + dy + 9) % 9 : 4;
        Select(r * 9 + c);
        return true;
    }
    // Digit and erase keys act only on a cell the frame shows; a hidden frame gives -1.
    const int32_t cell = selection->IsVisible() ? selectedCell : -1;
    // Digits 1-9 cycle a mark while the pencil is on and place a digit otherwise. No selection, or
    // a given, swallows the key.
    if (code >= '1' && code <= '9') {
        if (cell < 0 ||
            game->board.cells[static_cast<size_t>(cell)].state == SudokuCell::STATE_LOCKED)
            return true;
        const auto digit = static_cast<int32_t>(code - '0');
        if (pencilTool->IsChecked()) {
            Click();
            CycleMark(cell, digit);
        } else {
            PlaceDigit(cell, digit);
            // PlaceDigit resets the pencil buttons on a change, so they are shown again for the
            // cell unless the board was won with all cells locked.
            if (selectedCell == cell && !game->board.AllLocked())
                ShowMarksOnPencilButtons(cell);
        }
        return true;
    }
    // 0 and Backspace erase with undo, only on a selected cell.
    if (code == '0' || code == Platform::VK_BACK) {
        if (cell >= 0)
            EraseWithUndo(cell);
        return true;
    }
    if (code == 'P') {
        // P toggles the pencil tool only when it can be pressed: it is hidden while creating and
        // disabled in pencil mode 1.
        if (pencilTool->IsVisible() && pencilTool->IsEnabledInTree()) {
            Click();
            SetCheck(pencilTool, !pencilTool->IsChecked());
        }
        return true;
    }
    if (code == 'U') {
        // U undoes as the button would, and only while the button is enabled.
        if (undoButton->IsEnabledInTree())
            return OnUndo(UI::EventArgs());
        return true;
    }
    // Any other key goes back to the caller.
    return false;
}
