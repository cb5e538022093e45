#include "puzzles/shell/LoadingState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/LogicApp.h"

void LoadingState::Update() {
    if (done)
        return;
    done = true;
    AppContext& context = AppContext::Get();
    std::string missing;
    if (!context.LoadGameData(missing) || !context.InitUI(missing)) {
        // The program cannot show a single screen; it ends as a failed start-up does.
        if (context.app != nullptr)
            context.app->FailStartUp(missing);
        return;
    }
    context.AddScreens();
}
