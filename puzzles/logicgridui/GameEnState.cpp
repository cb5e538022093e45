#include "puzzles/logicgridui/GameEnState.h"

#include "engine/core/Clock.h"
#include "engine/core/Stopwatch.h"
#include "platform/Message.h"
#include "puzzles/app/StateManager.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "puzzles/logicgridui/EnPanels.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/ScreenWindows.h"
#include "puzzles/ui/Scroller.h"
#include "puzzles/ui/WindowManager.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char16_t* SCREEN = u"GameEnMenu";
constexpr const char16_t* MENU_LAYER = u"GameEnNew";
constexpr const char16_t* SIZE_LAYER = u"diff";
constexpr const char16_t* LOSS_BOX = u"mbLooseEn";
constexpr const char16_t* WIN_BOX = u"mbLayerEn";
constexpr const char16_t* HELP_LAYER = u"GameEnHelp";

} // namespace

GameEnState::GameEnState(ServicesSource source)
    : State(u"GameEinState"), source(std::move(source)) {}

GameEnState::~GameEnState() = default;

UI::Window* GameEnState::Find(const char16_t* name) const {
    return UI::FindIn(screen, name);
}

UI::Window* GameEnState::FindIn(const char16_t* layer, const char16_t* name) const {
    return UI::FindIn(Find(layer), name);
}

void GameEnState::Bind(UI::Window* window, bool (GameEnState::*handler)(const UI::EventArgs&)) {
    UI::BindClick(window, handler, this);
}

void GameEnState::SetShown(const char16_t* name, bool shown) {
    UI::ShowWindow(Find(name), shown);
    UpdateInput();
}

bool GameEnState::Shown(const char16_t* name) const {
    const UI::Window* window = Find(name);
    return window != nullptr && window->IsVisible();
}

bool GameEnState::LayerOpen() const {
    for (const char16_t* layer : {MENU_LAYER, SIZE_LAYER, LOSS_BOX, WIN_BOX, HELP_LAYER}) {
        if (Shown(layer))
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

void GameEnState::SetLabel(UI::Window* window, const String& text) const {
    static_cast<void>(UI::SetLabelText(window, text));
}

void GameEnState::Load() {
    services = source ? source() : LogicGridScreenServices{};
    if (services.clock != nullptr)
        stopwatch.emplace(*services.clock);
    loaded = true;
}

void GameEnState::Unload() {
    loaded = false;
}

void GameEnState::Enter() {
    UI::Window* root = services.layoutRoot;
    screen = root != nullptr ? root->FindChildByName(SCREEN) : nullptr;
    if (screen == nullptr || services.manager == nullptr || services.clock == nullptr)
        return;
    // The game to continue, when there is a usable one; a solved one gives way to the next.
    puzzle = services.save != nullptr ? LogicGridPuzzle::FromSave(*services.save, *services.clock)
                                      : nullptr;
    // The clock goes on from where the saved game left it.
    uint32_t elapsedMs = services.elapsedMs != nullptr ? *services.elapsedMs : 0;
    if (puzzle != nullptr && puzzle->WinClaimed()) {
        puzzle->Regenerate();
        elapsedMs = 0;
    }
    if (services.size != nullptr && puzzle != nullptr)
        *services.size = puzzle->Size();

    services.manager->SetRoot(screen);
    screen->BringToFront();
    screen->SetVisible(true);

    Bind(Find(u"EnExit"), &GameEnState::OnExit);
    Bind(Find(u"EnMenu"), &GameEnState::OnMenu);
    Bind(FindIn(MENU_LAYER, u"newEnGame"), &GameEnState::OnNewGame);
    Bind(FindIn(MENU_LAYER, u"restartEnGame"), &GameEnState::OnRestart);
    Bind(FindIn(LOSS_BOX, u"mbButtonRestartEn"), &GameEnState::OnRestart);
    Bind(FindIn(LOSS_BOX, u"mbButtonNewEn"), &GameEnState::OnNext);
    Bind(FindIn(WIN_BOX, u"mbButtonOkWinEn"), &GameEnState::OnNext);
    for (const char16_t* size : {u"mbButtonNewEasy", u"mbButtonNewNormal", u"mbButtonNewHard"})
        Bind(FindIn(SIZE_LAYER, size), &GameEnState::OnSize);
    Bind(FindIn(SIZE_LAYER, u"buttonBackDiffEn"), &GameEnState::OnSizeBack);
    Bind(FindIn(MENU_LAYER, u"EnHelp"), &GameEnState::OnHelp);
    Bind(FindIn(HELP_LAYER, u"buttonBackToGame"), &GameEnState::OnHelpBack);
    Bind(FindIn(MENU_LAYER, u"buttonBackToGame"), &GameEnState::OnMenuBack);
    Bind(FindIn(MENU_LAYER, u"EnCheck"), &GameEnState::OnCheck);
    if (auto* scroller = dynamic_cast<UI::Scroller*>(Find(u"enhelpscroller"))) {
        scroller->PositionChangedEvent.Subscribe(UI::Bind(&GameEnState::OnHelpScroll, this));
    }

    panel = dynamic_cast<EnPanel*>(Find(u"EnPanel"));
    vHints = dynamic_cast<EnPuzzleWindow*>(Find(u"EnVHints"));
    hHints = dynamic_cast<EnPuzzleWindow*>(Find(u"EnHHints"));
    timer = Find(u"Timer");
    // A press raises the pressed window; the grid and the clues must never rise over an open
    // menu or box.
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints}) {
        if (window != nullptr)
            window->SetOverlapped(false);
    }
    if (panel != nullptr) {
        panel->ShowCursor(false);
    }
    for (const char16_t* layer : {MENU_LAYER, SIZE_LAYER, LOSS_BOX, WIN_BOX, HELP_LAYER})
        SetShown(layer, false);
    ShowPuzzle();
    if (puzzle == nullptr) {
        // A fresh player (or a game that cannot be read back) chooses the size first.
        if (stopwatch)
            stopwatch->Reset();
        SetShown(SIZE_LAYER, true);
        return;
    }
    if (stopwatch)
        stopwatch->StartFrom(elapsedMs / 1000);
}

void GameEnState::ShowPuzzle() {
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints}) {
        if (window != nullptr)
            window->SetPuzzle(puzzle.get());
    }
    // What Check said was about the board before.
    SetLabel(FindIn(MENU_LAYER, u"EnCheckResult"), String());
    UpdateInput();
}

void GameEnState::StoreGame() {
    if (puzzle != nullptr && services.save != nullptr)
        puzzle->SaveForNextVisit(*services.save);
    // A won game is stored as the next puzzle, which starts its clock at zero.
    if (puzzle != nullptr && services.elapsedMs != nullptr)
        *services.elapsedMs = stopwatch && !puzzle->WinClaimed() ? stopwatch->ElapsedMs() : 0;
}

void GameEnState::Leave() {
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints}) {
        if (window != nullptr)
            window->SetPuzzle(nullptr);
    }
    StoreGame();
    puzzle.reset();
}

void GameEnState::SaveProgress() {
    StoreGame();
}

void GameEnState::Update() {
    // An open box waits for its buttons; the game under it does not change.
    if (puzzle == nullptr || Shown(WIN_BOX) || Shown(LOSS_BOX))
        return;
    switch (puzzle->Check()) {
    case LogicGridPuzzle::Status::Playing:
        return;
    case LogicGridPuzzle::Status::Won:
        if (!puzzle->ClaimWin())
            return;
        if (stopwatch)
            stopwatch->Stop();
        SetLabel(FindIn(WIN_BOX, u"gotScores"), String::FromUnsigned(WinPoints));
        if (services.availablePoints != nullptr && services.totalPoints != nullptr) {
            *services.availablePoints += WinPoints;
            *services.totalPoints += WinPoints;
            SetLabel(FindIn(WIN_BOX, u"haveScores"),
                     String::FromUnsigned(*services.availablePoints));
        }
        SetShown(WIN_BOX, true);
        return;
    case LogicGridPuzzle::Status::Lost:
        // The clock counts the next try from the loss on.
        if (stopwatch)
            stopwatch->Start();
        SetShown(LOSS_BOX, true);
        return;
    }
}

void GameEnState::Render(Graphics::Surface16&) {
    SetLabel(timer, TimeText(stopwatch ? stopwatch->ElapsedMs() : 0));
}

bool GameEnState::Back() {
    // Escape acts on the topmost layer: it closes a page, or takes a box's own way out (the
    // win box's OK, the loss box's restart); with nothing open it leaves the screen.
    if (Shown(HELP_LAYER))
        return OnHelpBack(UI::EventArgs());
    if (Shown(WIN_BOX))
        return OnNext(UI::EventArgs());
    if (Shown(LOSS_BOX))
        return OnRestart(UI::EventArgs());
    if (Shown(SIZE_LAYER))
        return OnSizeBack(UI::EventArgs());
    if (Shown(MENU_LAYER))
        return OnMenuBack(UI::EventArgs());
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
        SetShown(MENU_LAYER, true);
    return true;
}

bool GameEnState::OnSizeBack(const UI::EventArgs& args) {
    SetShown(SIZE_LAYER, false);
    // Without a game there is nothing to go back to but the main menu.
    return puzzle == nullptr ? LeaveScreen(args) : true;
}

bool GameEnState::OnNewGame(const UI::EventArgs&) {
    SetShown(SIZE_LAYER, true);
    return true;
}

bool GameEnState::OnRestart(const UI::EventArgs&) {
    if (puzzle != nullptr)
        puzzle->Restart();
    if (stopwatch)
        stopwatch->Resume();
    SetLabel(FindIn(MENU_LAYER, u"EnCheckResult"), String());
    SetShown(MENU_LAYER, false);
    SetShown(LOSS_BOX, false);
    if (panel != nullptr)
        panel->MarkChanged();
    return true;
}

bool GameEnState::OnNext(const UI::EventArgs&) {
    if (puzzle != nullptr)
        puzzle->Regenerate();
    if (stopwatch)
        stopwatch->Start();
    for (const char16_t* layer : {MENU_LAYER, LOSS_BOX, WIN_BOX})
        SetShown(layer, false);
    ShowPuzzle();
    return true;
}

void GameEnState::NewPuzzle(int32_t n) {
    if (services.clock == nullptr)
        return;
    for (EnPuzzleWindow* window : {static_cast<EnPuzzleWindow*>(panel), vHints, hHints}) {
        if (window != nullptr)
            window->SetPuzzle(nullptr);
    }
    puzzle.reset();
    if (services.size != nullptr)
        *services.size = n;
    puzzle = LogicGridPuzzle::Create(n, *services.clock);
    ShowPuzzle();
}

bool GameEnState::OnSize(const UI::EventArgs& args) {
    const auto* window = static_cast<const UI::WindowEventArgs&>(args).window;
    int32_t n = 6;
    if (window != nullptr && window->Name() == u"mbButtonNewEasy")
        n = 4;
    else if (window != nullptr && window->Name() == u"mbButtonNewNormal")
        n = 5;
    NewPuzzle(n);
    if (stopwatch)
        stopwatch->Start();
    for (const char16_t* layer : {MENU_LAYER, LOSS_BOX, WIN_BOX, SIZE_LAYER})
        SetShown(layer, false);
    return true;
}

bool GameEnState::OnHelp(const UI::EventArgs&) {
    SetShown(HELP_LAYER, true);
    return true;
}

bool GameEnState::OnHelpBack(const UI::EventArgs&) {
    SetShown(HELP_LAYER, false);
    return true;
}

bool GameEnState::OnMenuBack(const UI::EventArgs&) {
    SetShown(MENU_LAYER, false);
    return true;
}

bool GameEnState::OnHelpScroll(const UI::EventArgs&) {
    auto* scroller = dynamic_cast<UI::Scroller*>(Find(u"enhelpscroller"));
    UI::Window* help = FindIn(HELP_LAYER, u"EnHelp");
    UI::Window* clip = FindIn(HELP_LAYER, u"enhelpclipwindow");
    if (scroller == nullptr || help == nullptr || clip == nullptr ||
        help->Height() <= clip->Height())
        return true;
    const float f = scroller->GetFraction();
    help->SetPosition(0, -static_cast<int32_t>(
                             std::trunc(static_cast<float>(help->Height() - clip->Height()) * f)));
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
    SetLabel(FindIn(MENU_LAYER, u"EnCheckResult"), text);
    return true;
}

bool GameEnState::KeyDown(int32_t key, bool) {
    if (panel == nullptr || puzzle == nullptr || services.manager == nullptr ||
        services.manager->Root() != screen)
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
