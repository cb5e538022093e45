/*
 * Runs the one-player game on the shared lane. Enter loads the game pictures and shows the options
 * screen. StartGame resets the lane and the score, then switches to the lane with the throw input.
 * EndGame sends a total that qualifies to the name entry, and any other total back to the menu.
 * finalScoreHandled records that a finished game's total has been dealt with. If the lane is left
 * with a finished game before that, OnLeave inserts the total under the default name.
 */
#include "bowling/screens/SingleGame.h"

#include "bowling/game/BowlingAnimation.h"
#include "bowling/game/SGBowlingAnimation.h"
#include "bowling/game/SGInitParamChoice.h"
#include "bowling/game/SGScoreMenu.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/sim/Settings.h"
#include "bowling/widgets/Painter.h"

SingleGame::SingleGame(ScreenServices& services) : LaneGame(services), screenServices(services) {
    scoreMenu = std::make_unique<SGScoreMenu>(*this);
    input = std::make_unique<SGInitParamChoice>(*this);
    animation = std::make_unique<SGBowlingAnimation>(*this);
}

void SingleGame::Enter() {
    // A game picture that does not load is simply not drawn.
    (void)screenServices.images->LoadGameGroup();
    screenServices.currentGame = this;
    options.Prepare(true);
    subScreen = &options;
    screenServices.screens.SwitchTo(&options);
}

void SingleGame::SetPinSize(int32_t pinSize) {
    screenServices.settings->pinSize = pinSize;
}

void SingleGame::StartGame() {
    SetUpLane();
    player.Score().Reset();
    finalScoreHandled = false;
    screenServices.currentGame = this;
    screenServices.screens.SwitchTo(this);
    PrepareInput();
}

void SingleGame::QuitToMenu() {
    screenServices.screens.SwitchTo(screenServices.mainMenu.get());
}

bool SingleGame::FinalScoreMadeTable(int32_t score) {
    const Settings& settings = *screenServices.settings;
    return settings.Qualifies(score, settings.pinSize);
}

void SingleGame::EndGame() {
    const Settings& settings = *screenServices.settings;
    const int32_t score = player.Score().Total(10);
    finalScoreHandled = true;
    if (settings.Qualifies(score, settings.pinSize)) {
        screenServices.enterHighScore->StartEntry();
        screenServices.screens.SwitchTo(screenServices.enterHighScore.get());
    } else {
        QuitToMenu();
    }
}

void SingleGame::OnLeave() {
    LaneGame::OnLeave();
    // Nothing is stored for a game left unfinished, or for one whose total EndGame already took.
    if (!IsGameOver() || finalScoreHandled)
        return;
    finalScoreHandled = true;
    Settings& settings = *screenServices.settings;
    (void)settings.InsertHighScore(player.Score().Total(10), settings.pinSize,
                                   EnterHighScoreForm::NameToStore(u"", *screenServices.texts));
}

// The screen counts as still only while it waits for a throw, the pin setter is done and the lamp
// shows no message.
bool SingleGame::IsStill() const {
    return SubScreen() == input.get() && PinSetter().IsDone() && !lamp.ShowsMessage();
}

void SingleGame::RenderFrame(Graphics::Surface16& surface) {
    DrawLane(surface);
    lamp.RenderFrame(surface);
    pinSetter.RenderFrame(surface);
    if (subScreen != nullptr)
        subScreen->RenderFrame(surface);
    DrawLeaveQuestion(surface);
}
