/*
 * Binds the main menu. Load finds "MainMenu" under the layout root and looks up each window listed
 * by Windows, failing on the first one missing. Enter makes the menu the manager's root window.
 * Exit replaces the current state with ExitState, while rewards and puzzle buttons push their
 * states on top of the menu.
 */
#include "puzzles/shell/MenuState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/PuzzleModules.h"
#include "puzzles/ui/Event.h"
#include "puzzles/ui/SurfaceRenderer.h"

namespace {

constexpr const char16_t* SCREEN = u"MainMenu";

} // namespace

// Load relies on this order: index 0 is exit, 1 is rewards, then one button per module in table
// order.
std::vector<UI::WindowRequirement> MenuState::Windows() {
    std::vector<UI::WindowRequirement> needs{
        {.name = u"buttonExit", .className = "FixedButton"},
        {.name = u"buttonPlayRewards", .className = "FixedButton"}};
    for (const PuzzleModule& module : PuzzleModules())
        needs.push_back({.name = module.menuButton, .className = "FixedButton"});
    return needs;
}

void MenuState::Load() {
    AppContext& context = AppContext::Get();
    UI::Window* root = context.LayoutRoot();
    // A missing layout root fails the load the same way as a missing "MainMenu".
    menu = root != nullptr ? root->FindChildByName(SCREEN) : nullptr;
    if (menu == nullptr) {
        FailLoad("no screen window \"MainMenu\"");
        return;
    }
    const std::vector<UI::WindowRequirement> needs = Windows();
    std::vector<UI::Window*> found;
    for (const UI::WindowRequirement& need : needs) {
        std::string problem;
        // The problem text from FindRequired becomes the load failure, which the frame loop
        // reports as a damaged data pack.
        found.push_back(UI::FindRequired(*menu, need, problem));
        if (found.back() == nullptr) {
            FailLoad(problem);
            return;
        }
    }
    found[0]->MouseUpEvent.Subscribe(UI::Bind(&MenuState::OnExit, this));
    found[1]->MouseUpEvent.Subscribe(UI::Bind(&MenuState::OnRewards, this));
    // With four modules, found holds six windows and puzzleButtons the last four.
    puzzleButtons.assign(found.begin() + 2, found.end());
    for (UI::Window* button : puzzleButtons)
        button->MouseUpEvent.Subscribe(UI::Bind(&MenuState::OnPuzzle, this));
    MarkLoaded();
}

void MenuState::Unload() {
    AppContext& context = AppContext::Get();
    if (auto* renderer = dynamic_cast<UI::SurfaceRenderer*>(context.Renderer()))
        renderer->ClearLists();
    if (context.resourceRegistry != nullptr)
        context.resourceRegistry->ReleaseAll();
    // Clears the flag that MarkLoaded set in Load.
    loaded = false;
}

void MenuState::Enter() {
    AppContext& context = AppContext::Get();
    // Without a successful Load or a manager, entering changes nothing.
    if (menu == nullptr || context.Manager() == nullptr)
        return;
    context.Manager()->SetRoot(menu);
    menu->SetVisible(true);
}

bool MenuState::OnExit(const UI::EventArgs&) {
    AppContext::Get().stateManager->SetState(u"ExitState");
    return true;
}

bool MenuState::OnRewards(const UI::EventArgs&) {
    AppContext::Get().stateManager->PushState(u"RewardsState");
    return true;
}

bool MenuState::OnPuzzle(const UI::EventArgs& args) {
    const auto* event = dynamic_cast<const UI::WindowEventArgs*>(&args);
    const std::span<const PuzzleModule> modules = PuzzleModules();
    // Button i opens module i; the loop stops at the shorter of the two lists. Arguments that name
    // no window open nothing but still report the event as handled.
    for (size_t i = 0; i < puzzleButtons.size() && i < modules.size(); ++i) {
        if (event != nullptr && event->window == puzzleButtons[i])
            AppContext::Get().stateManager->PushState(modules[i].stateName);
    }
    return true;
}
