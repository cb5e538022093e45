#include "bowling/app/SingleGame.h"

#include "bowling/app/EnterHighScoreForm.h"
#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/Menu.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Settings.h"

SingleGame::SingleGame() : options(*this) {}

void SingleGame::Enter() {
    GameContext& context = GameContext::Get();
    // A game picture that does not load is simply not drawn.
    (void)context.images->LoadGameGroup();
    context.currentGame = this;
    options.Prepare(true);
    context.current = &options;
}

void SingleGame::SetPinSize(int32_t pinSize) {
    GameContext::Get().settings->pinSize = pinSize;
}

void SingleGame::StartGame() {
    GameContext& context = GameContext::Get();
    const Settings& settings = *context.settings;
    if (context.simulation)
        context.simulation->SetPinRadius(settings.pinSize);
    lane = settings.lane;
    (void)context.images->LoadLane(lane);
    player.Score().Reset();
    // FIXME: the throw input and playback screens come with the game itself; until then the
    // prepared game hands back to the main menu.
    QuitToMenu();
}

void SingleGame::QuitToMenu() {
    GameContext& context = GameContext::Get();
    context.current = context.mainMenu.get();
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

void SingleGame::RenderFrame(Graphics::Surface16& surface) {
    GameContext& context = GameContext::Get();
    if (lane >= 0 && lane < static_cast<int32_t>(PlaygroundTable.size()))
        context.images->DrawImage(surface, PlaygroundTable[static_cast<size_t>(lane)].background, 0,
                                  0, nullptr);
}
