/*
 * Does its work only once, on the first update: it loads the resource description and the "Game"
 * group, runs the installed content loader, then asks for the menu and registers the exit screen.
 */
#include "puzzles/app/LoadingState.h"

#include "puzzles/app/AppContext.h"
#include "puzzles/app/ExitState.h"

void LoadingState::Update() {
    if (done)
        return;
    done = true;
    AppContext& context = AppContext::Get();
    if (context.resourceRegistry) {
        context.resourceRegistry->LoadDescription();
        context.resourceRegistry->LoadGroup(u"Game");
    }
    if (context.contentLoader != nullptr)
        context.contentLoader(context);
    context.stateManager->PushState(u"MenuState");
    context.stateManager->AddState(std::make_unique<ExitState>());
}
