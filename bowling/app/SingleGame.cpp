/*
 * Runs the one-device game through the shared GameContext. Enter loads the game pictures and shows
 * the options screen. StartGame sets up the lane, clears the score and gives the screen to this
 * game's stroke input. A finished game's score ends up in the settings' high-score tables in one
 * of two ways: through EndGame's name entry, or through OnLeave's insertion under the stored name
 * for an empty entry. finalScoreHandled makes sure only one of these two runs for each game.
 */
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

// The sub-screens are given this game so that they can call back into it.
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
    // Passing true makes Start visible. Prepare also selects the lane and pin size kept in the
    // settings.
    options.Prepare(true);
    subScreen = &options;
    context.screens.SwitchTo(&options);
}

void SingleGame::SetPinSize(int32_t pinSize) {
    GameContext::Get().settings->pinSize = pinSize;
}

void SingleGame::StartGame() {
    GameContext& context = GameContext::Get();
    SetUpLane();
    player.Score().Reset();
    // Cleared for each new game, so that OnLeave stores the score of this game if it is left once
    // finished.
    finalScoreHandled = false;
    context.currentGame = this;
    context.screens.SwitchTo(this);
    PrepareInput();
}

void SingleGame::QuitToMenu() {
    GameContext& context = GameContext::Get();
    context.screens.SwitchTo(context.mainMenu.get());
}

bool SingleGame::FinalScoreMadeTable(int32_t score) {
    const Settings& settings = *GameContext::Get().settings;
    return settings.Qualifies(score, settings.pinSize);
}

void SingleGame::EndGame() {
    GameContext& context = GameContext::Get();
    const Settings& settings = *context.settings;
    const int32_t score = player.Score().Total(10);
    // Set before the screen switch, so that an OnLeave running on that switch does not store the
    // same score a second time.
    finalScoreHandled = true;
    if (settings.Qualifies(score, settings.pinSize)) {
        context.enterHighScore->StartEntry();
        context.screens.SwitchTo(context.enterHighScore.get());
    } else {
        QuitToMenu();
    }
}

void SingleGame::OnLeave() {
    LaneGame::OnLeave();
    // This covers leaving a finished game whose score EndGame has not handled.
    if (!IsGameOver() || finalScoreHandled)
        return;
    finalScoreHandled = true;
    GameContext& context = GameContext::Get();
    Settings& settings = *context.settings;
    (void)settings.InsertHighScore(player.Score().Total(10), settings.pinSize,
                                   EnterHighScoreForm::NameToStore(u"", *context.texts));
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
    // Drawn last, so that the question lies above the sub-screen.
    DrawLeaveQuestion(surface);
}
