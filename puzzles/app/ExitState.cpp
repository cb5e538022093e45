/*
 * Asks the attached application to quit on each update, when one exists.
 */
#include "puzzles/app/ExitState.h"

#include "puzzles/app/AppContext.h"
#include "puzzles/app/LogicApp.h"

void ExitState::Update() {
    LogicApp* app = AppContext::Get().app;
    if (app != nullptr)
        app->Quit();
}
