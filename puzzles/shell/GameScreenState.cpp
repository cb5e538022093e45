/*
 * Implements a placeholder game screen driven by a static table of per-game window names. Entering
 * makes the game's screen window the manager's root and subscribes to its exit and menu buttons.
 * The menu button reveals the menu layer. Exit and Back hide that layer or return to the previous
 * state, unloading the screen when the table says so.
 */
#include "puzzles/shell/GameScreenState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/ui/Event.h"

namespace {

// Rows are indexed by the GameScreen value, so their order must match the enum.
constexpr GameScreenInfo games[] = {
    {u"GamePmState", u"GamePmMenu", u"exit", false, nullptr, nullptr},
    {u"GameSuState", u"GameSuMenu", u"ExitSu", false, u"btMenuSu", u"menuSu"},
    {u"GameCuState", u"GameCuMenu", u"menuexit", true, nullptr, nullptr},
    {u"GameEinState", u"GameEnMenu", u"EnExit", true, nullptr, nullptr},
};

} // namespace

const GameScreenInfo& InfoOf(GameScreen game) {
    return games[static_cast<size_t>(game)];
}

// info refers into the static table, so it stays valid for the object's whole life.
GameScreenState::GameScreenState(GameScreen game)
    : State(InfoOf(game).stateName), info(InfoOf(game)) {}

void GameScreenState::Enter() {
    AppContext& context = AppContext::Get();
    UI::Window* root = context.LayoutRoot();
    screen = root != nullptr ? root->FindChildByName(info.screenName) : nullptr;
    if (screen == nullptr || context.Manager() == nullptr)
        return;
    context.Manager()->SetRoot(screen);
    screen->SetVisible(true);
    if (UI::Window* exit = screen->FindChildByName(info.exitButton))
        exit->MouseUpEvent.Subscribe(UI::Bind(&GameScreenState::OnExit, this));
    if (info.menuButton != nullptr) {
        if (UI::Window* menu = screen->FindChildByName(info.menuButton))
            menu->MouseUpEvent.Subscribe(UI::Bind(&GameScreenState::OnMenu, this));
    }
}

UI::Window* GameScreenState::MenuLayer() const {
    return screen != nullptr && info.menuLayer != nullptr ? screen->FindChildByName(info.menuLayer)
                                                          : nullptr;
}

bool GameScreenState::OnMenu(const UI::EventArgs&) {
    if (UI::Window* layer = MenuLayer())
        layer->SetVisible(true);
    return true;
}

// Back first closes an open menu layer and stays on the screen; only a second Back leaves it.
bool GameScreenState::Back() {
    if (UI::Window* layer = MenuLayer(); layer != nullptr && layer->IsVisible()) {
        layer->SetVisible(false);
        return true;
    }
    AppContext::Get().stateManager->ReturnToPrevious(info.unloadOnLeave);
    return true;
}

bool GameScreenState::OnExit(const UI::EventArgs&) {
    // Hidden so that the layer starts closed when the screen is entered again.
    if (UI::Window* layer = MenuLayer())
        layer->SetVisible(false);
    AppContext::Get().stateManager->ReturnToPrevious(info.unloadOnLeave);
    return true;
}

std::unique_ptr<State> MakeGameScreen(GameScreen game) {
    return std::make_unique<GameScreenState>(game);
}
