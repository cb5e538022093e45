#include "bowling/app/SingleGame.h"

#include "bowling/app/BowlingAnimation.h"
#include "bowling/app/EnterHighScoreForm.h"
#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/Menu.h"
#include "bowling/app/SGBowlingAnimation.h"
#include "bowling/app/SGInitParamChoice.h"
#include "bowling/app/SGScoreMenu.h"
#include "bowling/sim/Settings.h"

SingleGame::SingleGame() {
    scoreMenu = std::make_unique<SGScoreMenu>(*this);
    input = std::make_unique<SGInitParamChoice>(*this);
    animation = std::make_unique<SGBowlingAnimation>(*this);
}

void SingleGame::Enter() {
    GameContext& context = GameContext::Get();
    // A game picture that does not load is simply not drawn.
    (void)context.images->LoadGameGroup();
    context.currentGame = this;
    options.Prepare(true);
    subScreen = &options;
    context.current = &options;
}

void SingleGame::SetPinSize(int32_t pinSize) {
    GameContext::Get().settings->pinSize = pinSize;
}

void SingleGame::StartGame() {
    GameContext& context = GameContext::Get();
    SetUpLane();
    player.Score().Reset();
    context.currentGame = this;
    context.current = this;
    PrepareInput();
}

void SingleGame::QuitToMenu() {
    GameContext& context = GameContext::Get();
    context.current = context.mainMenu.get();
}

bool SingleGame::FinalScoreMadeTable(int32_t score) {
    const Settings& settings = *GameContext::Get().settings;
    return settings.Qualifies(score, settings.pinSize);
}

void SingleGame::EndGame() {
    GameContext& context = GameContext::Get();
    const Settings& settings = *context.settings;
    const int32_t score = player.Score().Total(10);
    if (settings.Qualifies(score, settings.pinSize)) {
        context.enterHighScore->StartEntry();
        context.current = context.enterHighScore.get();
    } else {
        QuitToMenu();
    }
}

bool SingleGame::IsStill() const {
    return SubScreen() == input.get() && PinSetter().IsDone() && !lamp.ShowsMessage();
}

void SingleGame::RenderFrame(Graphics::Surface16& surface) {
    DrawLane(surface);
    lamp.RenderFrame(surface);
    pinSetter.RenderFrame(surface);
    if (subScreen != nullptr)
        subScreen->RenderFrame(surface);
}
