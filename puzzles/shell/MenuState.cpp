#include "puzzles/shell/MenuState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/SurfaceRenderer.h"

void MenuState::Unload() {
    AppContext& context = AppContext::Get();
    if (auto* renderer = dynamic_cast<UI::SurfaceRenderer*>(context.Renderer()))
        renderer->ClearLists();
    if (context.resourceRegistry != nullptr)
        context.resourceRegistry->ReleaseAll();
    loaded = false;
}

void MenuState::Enter() {
    AppContext& context = AppContext::Get();
    UI::Window* root = context.LayoutRoot();
    UI::Window* menu = root != nullptr ? root->FindChildByName(u"MainMenu") : nullptr;
    if (menu == nullptr || context.Manager() == nullptr)
        return;
    context.Manager()->SetRoot(menu);
    menu->SetVisible(true);
    const struct {
        const char16_t* name;
        bool (MenuState::*handler)(const UI::EventArgs&);
    } buttons[] = {
        {u"buttonExit", &MenuState::OnExit},
        {u"buttonPlayPentamino", &MenuState::OnPentomino},
        {u"buttonPlaySudoku", &MenuState::OnSudoku},
        {u"buttonPlayCube", &MenuState::OnCube},
        {u"buttonPlayRewards", &MenuState::OnRewards},
        {u"buttonPlayEin", &MenuState::OnLogicGrid},
    };
    // A layout without one of them simply lacks that way out of the menu.
    for (const auto& button : buttons) {
        if (UI::Window* window = menu->FindChildByName(button.name))
            window->MouseUpEvent.Subscribe(UI::Bind(button.handler, this));
    }
}

bool MenuState::OnExit(const UI::EventArgs&) {
    AppContext::Get().stateManager->SetState(u"ExitState");
    return true;
}
bool MenuState::OnPentomino(const UI::EventArgs&) {
    AppContext::Get().stateManager->PushState(u"GamePmState");
    return true;
}
bool MenuState::OnSudoku(const UI::EventArgs&) {
    AppContext::Get().stateManager->PushState(u"GameSuState");
    return true;
}
bool MenuState::OnCube(const UI::EventArgs&) {
    AppContext::Get().stateManager->PushState(u"GameCuState");
    return true;
}
bool MenuState::OnRewards(const UI::EventArgs&) {
    AppContext::Get().stateManager->PushState(u"RewardsState");
    return true;
}
bool MenuState::OnLogicGrid(const UI::EventArgs&) {
    AppContext::Get().stateManager->PushState(u"GameEinState");
    return true;
}
