#include "puzzles/logicgridui/GameEnState.h"

#include "engine/core/Clock.h"
#include "engine/core/Stopwatch.h"
#include "platform/Message.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "puzzles/logicgridui/EnPanels.h"
#include "puzzles/points/PointsLedger.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/FixedButton.h"
#include "puzzles/ui/Label.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/WindowManager.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char16_t* SCREEN = u"GameEnMenu";
// The sizes the size choice's buttons start, in the order of the table's size buttons.
constexpr int32_t SIZES[] = {4, 5, 6};

} // namespace

GameEnState::GameEnState(ServicesSource source)
    : State(u"GameEinState"), source(std::move(source)) {}

GameEnState::~GameEnState() = default;

std::span<const UI::WindowSlot<GameEnState>> GameEnState::WindowTable() {
    using UI::Bound;
    using UI::BoundAt;
    using UI::WindowScope;
    constexpr const char* BUTTON = "FixedButton";
    constexpr const char* LABEL = "Label";
    static const UI::WindowSlot<GameEnState> table[] = {
        // The grid, the clue panels and the bar.
        Bound<&GameEnState::panel>({.name = u"EnPanel", .className = "EnPanel"}),
        Bound<&GameEnState::vHints>({.name = u"EnVHints", .className = "EnVHints"}),
        Bound<&GameEnState::hHints>({.name = u"EnHHints", .className = "EnHHints"}),
        Bound<&GameEnState::timer>({.name = u"Timer", .className = LABEL}),
        Bound<&GameEnState::menuButton>({.name = u"EnMenu", .className = BUTTON}),
        Bound<&GameEnState::exitButton>({.name = u"EnExit", .className = BUTTON}),
        // The layers, each holding the input while it is shown.
        Bound<&GameEnState::menu>({.name = u"GameEnNew",
                                   .scope = WindowScope::Modal,
                                   .shownAtStart = false,
                                   .cancel = u"buttonBackToGame"}),
        Bound<&GameEnState::newGameButton>(
            {.name = u"newEnGame", .className = BUTTON, .holder = u"GameEnNew"}),
        Bound<&GameEnState::restartButton>(
            {.name = u"restartEnGame", .className = BUTTON, .holder = u"GameEnNew"}),
        Bound<&GameEnState::checkButton>(
            {.name = u"EnCheck", .className = BUTTON, .holder = u"GameEnNew"}),
        Bound<&GameEnState::checkResult>(
            {.name = u"EnCheckResult", .className = LABEL, .holder = u"GameEnNew"}),
        Bound<&GameEnState::helpButton>(
            {.name = u"EnHelp", .className = BUTTON, .holder = u"GameEnNew"}),
        Bound<&GameEnState::menuBack>(
            {.name = u"buttonBackToGame", .className = BUTTON, .holder = u"GameEnNew"}),
        Bound<&GameEnState::sizeChooser>({.name = u"diff",
                                          .scope = WindowScope::Modal,
                                          .shownAtStart = false,
                                          .cancel = u"buttonBackDiffEn"}),
        BoundAt<&GameEnState::sizeButtons, 0>(
            {.name = u"mbButtonNewEasy", .className = BUTTON, .holder = u"diff"}),
        BoundAt<&GameEnState::sizeButtons, 1>(
            {.name = u"mbButtonNewNormal", .className = BUTTON, .holder = u"diff"}),
        BoundAt<&GameEnState::sizeButtons, 2>(
            {.name = u"mbButtonNewHard", .className = BUTTON, .holder = u"diff"}),
        Bound<&GameEnState::sizeBack>(
            {.name = u"buttonBackDiffEn", .className = BUTTON, .holder = u"diff"}),
        Bound<&GameEnState::lossBox>({.name = u"mbLooseEn",
                                      .scope = WindowScope::Modal,
                                      .shownAtStart = false,
                                      .cancel = u"mbButtonRestartEn"}),
        Bound<&GameEnState::lossNew>(
            {.name = u"mbButtonNewEn", .className = BUTTON, .holder = u"mbLooseEn"}),
        Bound<&GameEnState::lossRestart>(
            {.name = u"mbButtonRestartEn", .className = BUTTON, .holder = u"mbLooseEn"}),
        Bound<&GameEnState::winBox>({.name = u"mbLayerEn",
                                     .scope = WindowScope::Modal,
                                     .shownAtStart = false,
                                     .cancel = u"mbButtonOkWinEn"}),
        Bound<&GameEnState::wonPoints>(
            {.name = u"gotScores", .className = LABEL, .holder = u"mbLayerEn"}),
        Bound<&GameEnState::availablePoints>(
            {.name = u"haveScores", .className = LABEL, .holder = u"mbLayerEn"}),
        Bound<&GameEnState::winOk>(
            {.name = u"mbButtonOkWinEn", .className = BUTTON, .holder = u"mbLayerEn"}),
        Bound<&GameEnState::helpPage>({.name = u"GameEnHelp",
                                       .scope = WindowScope::Modal,
                                       .shownAtStart = false,
                                       .cancel = u"buttonBackToGame"}),
        Bound<&GameEnState::helpClip>({.name = u"enhelpclipwindow", .holder = u"GameEnHelp"}),
        Bound<&GameEnState::helpText>(
            {.name = u"EnHelp", .holder = u"enhelpclipwindow", .directChild = true}),
        Bound<&GameEnState::helpScroller>(
            {.name = u"enhelpscroller", .className = "Scroller", .holder = u"GameEnHelp"}),
        Bound<&GameEnState::helpBack>(
            {.name = u"buttonBackToGame", .className = BUTTON, .holder = u"GameEnHelp"}),
    };
    return table;
}

std::vector<UI::WindowRequirement> GameEnState::Windows() {
    return UI::RequirementsOf(WindowTable());
}

void GameEnState::ShowLayer(UI::Window* layer, bool shown) {
    layers.Show(services.manager, layer, shown);
    UpdateInput();
}

bool GameEnState::LayerOpen() const {
    for (const UI::Window* layer : {menu, sizeChooser, lossBox, winBox, helpPage}) {
        if (layer != nullptr && layer->IsVisible())
            return true;
    }
    return false;
}

void GameEnState::UpdateInput() {
    // The grid takes taps only while a game is on and nothing lies open over it.
    if (panel != nullptr)
        panel->SetEnabled(puzzle != nullptr && !LayerOpen() &&
                          puzzle->Check() == LogicGridPuzzle::Status::Playing);
}

// ------------------------------------------------------------------ life cycle

void GameEnState::Load() {
    services = source ? source() : LogicGridScreenServices{};
    if (services.clock == nullptr || services.save == nullptr || services.size == nullptr ||
        services.points == nullptr || services.manager == nullptr) {
        FailLoad("the program gave the screen no clock, settings or points");
        return;
    }
    std::string problem;
    screen = UI::BindScreen(services.layoutRoot, SCREEN, WindowTable(), *this, layers, problem);
    if (screen == nullptr) {
        FailLoad(problem);
        return;
    }
    stopwatch.emplace(*services.clock);
    using Handler = bool (GameEnState::*)(const UI::EventArgs&);
    const std::pair<UI::Window*, Handler> clicks[] = {
        {exitButton, &GameEnState::OnExit},
        {menuButton, &GameEnState::OnMenu},
        {newGameButton, &GameEnState::OnNewGame},
        {restartButton, &GameEnState::OnRestart},
        {lossRestart, &GameEnState::OnRestart},
        {lossNew, &GameEnState::OnNext},
        {winOk, &GameEnState::OnNext},
        {sizeBack, &GameEnState::OnSizeBack},
        {helpButton, &GameEnState::OnHelp},
        {helpBack, &GameEnState::OnHelpBack},
        {menuBack, &GameEnState::OnMenuBack},
        {checkButton, &GameEnState::OnCheck},
    };
    for (const auto& [window, handler] : clicks)
        UI::BindClick(window, handler, this);
    for (UI::Window* button : sizeButtons)
        UI::BindClick(button, &GameEnState::OnSize, this);
    helpScroller->PositionChangedEvent.Subscribe(UI::Bind(&GameEnState::OnHelpScroll, this));
    // A press raises the pressed window; the grid and the clues must never rise over an open
    // menu or box.
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints})
        window->SetOverlapped(false);
    MarkLoaded();
}

void GameEnState::Unload() {
    loaded = false;
}

void GameEnState::Enter() {
    if (screen == nullptr)
        return;
    // The game to continue, when there is a usable one; a solved one gives way to the next.
    puzzle = LogicGridPuzzle::FromSave(*services.save, *services.clock);
    // The clock goes on from where the saved game left it.
    uint32_t elapsedMs = services.elapsedMs != nullptr ? *services.elapsedMs : 0;
    if (puzzle != nullptr && puzzle->WinClaimed()) {
        puzzle->Regenerate();
        elapsedMs = 0;
    }
    if (puzzle != nullptr)
        *services.size = puzzle->Size();

    services.manager->SetRoot(screen);
    screen->BringToFront();
    screen->SetVisible(true);
    panel->ShowCursor(false);
    ShowPuzzle();
    if (puzzle == nullptr) {
        // A fresh player (or a game that cannot be read back) chooses the size first.
        stopwatch->Reset();
        ShowLayer(sizeChooser, true);
        return;
    }
    stopwatch->StartFrom(elapsedMs / 1000);
}

void GameEnState::ShowPuzzle() {
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints}) {
        if (window != nullptr)
            window->SetPuzzle(puzzle.get());
    }
    // What Check said was about the board before.
    checkResult->SetText(String());
    UpdateInput();
}

void GameEnState::SaveProgress() {
    if (puzzle == nullptr)
        return;
    puzzle->SaveForNextVisit(*services.save);
    // A won game is stored as the next puzzle, which starts its clock at zero.
    if (services.elapsedMs != nullptr)
        *services.elapsedMs = !puzzle->WinClaimed() ? stopwatch->ElapsedMs() : 0;
}

void GameEnState::Leave() {
    // Nothing stays open for the next visit, and the panels let the puzzle go.
    layers.HideAll(services.manager);
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints}) {
        if (window != nullptr)
            window->SetPuzzle(nullptr);
    }
    puzzle.reset();
}

void GameEnState::Update() {
    // An open box waits for its buttons; the game under it does not change.
    if (puzzle == nullptr || winBox->IsVisible() || lossBox->IsVisible())
        return;
    switch (puzzle->Check()) {
    case LogicGridPuzzle::Status::Playing:
        return;
    case LogicGridPuzzle::Status::Won: {
        const std::optional<uint32_t> won = puzzle->ClaimWin(*services.points);
        if (!won)
            return;
        stopwatch->Stop();
        // Like every win box: what the win paid and what there is to spend now.
        wonPoints->SetText(String::FromUnsigned(*won));
        availablePoints->SetText(String::FromUnsigned(services.points->Available()));
        ShowLayer(winBox, true);
        return;
    }
    case LogicGridPuzzle::Status::Lost:
        // The clock counts the next try from the loss on.
        stopwatch->Start();
        ShowLayer(lossBox, true);
        return;
    }
}

void GameEnState::Render(Graphics::Surface16&) {
    if (timer != nullptr)
        timer->SetText(TimeText(stopwatch ? stopwatch->ElapsedMs() : 0));
}

int64_t GameEnState::MillisecondsToNextChange() const {
    return timer != nullptr && stopwatch ? stopwatch->MillisecondsToNextChange() : -1;
}

bool GameEnState::Back() {
    if (screen == nullptr)
        return false;
    // The layers answer Escape themselves (the window manager asks them first: a page closes,
    // the win box takes its OK, the loss box its restart); with none open Escape leaves.
    if (LayerOpen())
        return services.manager->CancelTopModal();
    return LeaveScreen(UI::EventArgs());
}

bool GameEnState::LeaveScreen(const UI::EventArgs&) {
    if (services.manager != nullptr && services.manager->Root() != nullptr)
        services.manager->Root()->SetVisible(false);
    if (services.states != nullptr)
        services.states->ReturnToPrevious(true);
    return true;
}

bool GameEnState::OnExit(const UI::EventArgs& args) {
    // The Leave button lies outside the layers: while one is open it waits.
    return LayerOpen() ? true : LeaveScreen(args);
}

bool GameEnState::OnMenu(const UI::EventArgs&) {
    if (!LayerOpen())
        ShowLayer(menu, true);
    return true;
}

bool GameEnState::OnSizeBack(const UI::EventArgs& args) {
    ShowLayer(sizeChooser, false);
    // Without a game there is nothing to go back to but the main menu.
    return puzzle == nullptr ? LeaveScreen(args) : true;
}

bool GameEnState::OnNewGame(const UI::EventArgs&) {
    ShowLayer(sizeChooser, true);
    return true;
}

bool GameEnState::OnRestart(const UI::EventArgs&) {
    if (puzzle != nullptr)
        puzzle->Restart();
    stopwatch->Resume();
    checkResult->SetText(String());
    ShowLayer(menu, false);
    ShowLayer(lossBox, false);
    panel->MarkPuzzleChanged();
    return true;
}

bool GameEnState::OnNext(const UI::EventArgs&) {
    if (puzzle != nullptr)
        puzzle->Regenerate();
    stopwatch->Start();
    for (UI::Window* layer : {menu, lossBox, winBox})
        ShowLayer(layer, false);
    ShowPuzzle();
    return true;
}

void GameEnState::NewPuzzle(int32_t n) {
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints})
        window->SetPuzzle(nullptr);
    puzzle.reset();
    *services.size = n;
    puzzle = LogicGridPuzzle::Create(n, *services.clock);
    ShowPuzzle();
}

bool GameEnState::OnSize(const UI::EventArgs& args) {
    const auto* window = static_cast<const UI::WindowEventArgs&>(args).window;
    int32_t n = SIZES[2];
    for (size_t k = 0; k < std::size(SIZES); ++k) {
        if (window == sizeButtons[k])
            n = SIZES[k];
    }
    NewPuzzle(n);
    stopwatch->Start();
    for (UI::Window* layer : {sizeChooser, menu, lossBox, winBox})
        ShowLayer(layer, false);
    return true;
}

bool GameEnState::OnHelp(const UI::EventArgs&) {
    ShowLayer(helpPage, true);
    return true;
}

bool GameEnState::OnHelpBack(const UI::EventArgs&) {
    ShowLayer(helpPage, false);
    return true;
}

bool GameEnState::OnMenuBack(const UI::EventArgs&) {
    ShowLayer(menu, false);
    return true;
}

bool GameEnState::OnHelpScroll(const UI::EventArgs&) {
    if (helpText->Height() <= helpClip->Height())
        return true;
    // The text slides up by the part of it that does not fit, as far as the thumb has gone.
    const float hidden = static_cast<float>(helpText->Height() - helpClip->Height());
    helpText->SetPosition(0,
                          -static_cast<int32_t>(std::trunc(hidden * helpScroller->GetFraction())));
    return true;
}

bool GameEnState::OnCheck(const UI::EventArgs&) {
    if (puzzle == nullptr)
        return true;
    const int32_t wrong = puzzle->WrongCellCount();
    String text;
    if (wrong == 0)
        text = u"No cell is wrong so far";
    else if (wrong == 1)
        text = u"1 cell is wrong";
    else
        text = String::FromInt(wrong) + String(u" cells are wrong");
    checkResult->SetText(text);
    return true;
}

bool GameEnState::KeyDown(int32_t key, bool) {
    if (screen == nullptr || puzzle == nullptr || services.manager->Root() != screen)
        return false;
    // While a layer or box is open the keys belong to its buttons.
    if (LayerOpen())
        return false;
    switch (static_cast<uint32_t>(key)) {
    case Platform::VK_LEFT:
        panel->MoveCursor(-1, 0);
        return true;
    case Platform::VK_RIGHT:
        panel->MoveCursor(1, 0);
        return true;
    case Platform::VK_UP:
        panel->MoveCursor(0, -1);
        return true;
    case Platform::VK_DOWN:
        panel->MoveCursor(0, 1);
        return true;
    case Platform::VK_SPACE:
        static_cast<void>(panel->RuleOutAtCursor());
        return true;
    case Platform::VK_RETURN:
        static_cast<void>(panel->SetAtCursor());
        return true;
    default:
        return false;
    }
}
