/*
 * Quits the attached application whenever the exit screen updates.
 */
#include "puzzles/shell/ExitState.h"

#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/LogicApp.h"

void ExitState::Update() {
    LogicApp* app = AppContext::Get().app;
    if (app != nullptr)
        app->Quit();
}
