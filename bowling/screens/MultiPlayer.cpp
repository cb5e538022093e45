#include "bowling/screens/MultiPlayer.h"

#include "bowling/game/BowlingAnimation.h"
#include "bowling/game/InitParamChoice.h"
#include "bowling/game/MPBowlingAnimation.h"
#include "bowling/net/NetGameHandler.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/BTConnectorMenu.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/MPInitParamsChoice.h"
#include "bowling/screens/MPScoreMenu.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/ScreenServices.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Settings.h"
#include "bowling/view/PackLayout.h"
#include "bowling/view/ScoreSheet.h"
#include "bowling/widgets/Painter.h"

#include <algorithm>

MultiPlayer::MultiPlayer(ScreenServices& services) : LaneGame(services), screenServices(services) {
    scoreMenu = std::make_unique<MPScoreMenu>(*this);
    input = std::make_unique<MPInitParamsChoice>(*this);
    animation = std::make_unique<MPBowlingAnimation>(*this);
    (void)InitGame(2, 0);
}

NetGameHandler* MultiPlayer::Handler() const {
    return screenServices.netHandler.get();
}

void MultiPlayer::Enter() {
    (void)screenServices.images->LoadGameGroup();
    screenServices.currentGame = this;
    NetGameHandler* handler = Handler();
    const bool host = handler != nullptr && handler->IsHost();
    running = false;
    throwInProgress = false;
    pendingPeerThrow.reset();
    frameCounter = 0;
    ballsScored = 0;
    readyBase = handler != nullptr ? handler->ReadiesReceived() : 0;
    nameDue = false;
    // Until the handshake says otherwise the host plays first and the client second.
    (void)InitGame(2, host ? 0 : 1);
    lane = screenServices.settings->lane;
    options.Prepare(host);
    gameOver.Prepare(host);
    subScreen = &options;
    screenServices.screens.SwitchTo(this);
    if (handler == nullptr)
        return;
    handler->SetGame(this);
    if (host) {
        handler->SendInitGame(2, 1);
        SetLane(screenServices.settings->lane);
        SetPinSize(screenServices.settings->pinSize);
    }
}

void MultiPlayer::SetPinSize(int32_t pinSize) {
    screenServices.settings->pinSize = pinSize;
    if (NetGameHandler* handler = Handler())
        handler->SendChooseDifficulty(static_cast<int16_t>(pinSize));
}

void MultiPlayer::SetLane(int32_t value) {
    lane = value;
    if (NetGameHandler* handler = Handler())
        handler->SendChooseSkin(static_cast<int16_t>(value));
}

void MultiPlayer::StartGame() {
    // A name being typed for the last game's score is kept before the new game takes over.
    if (screenServices.screens.Current() == screenServices.enterHighScore.get() &&
        screenServices.currentGame == this)
        screenServices.enterHighScore->CommitName();
    SetUpLane();
    for (CPlayer& player : players)
        player.Score().Reset();
    current = 0;
    running = true;
    throwInProgress = false;
    pendingPeerThrow.reset();
    ballsScored = 0;
    nameDue = false;
    NetGameHandler* handler = Handler();
    readyBase = handler != nullptr ? handler->ReadiesReceived() : 0;
    if (handler != nullptr)
        handler->SendStartGame();
    scoreMenu->Rebuild();
    options.SetMessageState(BackGroundChoice::GameStarted);
    screenServices.currentGame = this;
    screenServices.screens.SwitchTo(this);
    PrepareInput();
}

void MultiPlayer::PlayAgain() {
    NetGameHandler* handler = Handler();
    if (handler == nullptr || !handler->IsHost() || running)
        return;
    // A new seed for the new game, then the start: the client applies both in order.
    handler->SendInitGame(2, 1);
    StartGame();
}

void MultiPlayer::ProceedToNextThrow() {
    if (NetGameHandler* handler = Handler())
        handler->SendReadyForNextTurn(); // calls GoToNextTurn, then tells the peer
    else
        GoToNextTurn();
}

void MultiPlayer::GoToNextTurn() {
    PrepareInput();
    if (running && IsGameOver()) {
        ShowEnd();
        return;
    }
    if (!pendingPeerThrow)
        return;
    const ThrowParams params = *pendingPeerThrow;
    pendingPeerThrow.reset();
    // A throw of the peer on this device's own turn is not the peer's to make.
    if (running && current != local && !IsGameOver())
        animation->StartThrow(params);
}

void MultiPlayer::ShowEnd() {
    NetGameHandler* handler = Handler();
    running = false;
    throwInProgress = false;
    pendingPeerThrow.reset();
    gameOver.Prepare(handler != nullptr && handler->IsHost());
    subScreen = &gameOver;
    if (nameDue) {
        // As after a game on one device: the name first, then the end of the game.
        nameDue = false;
        screenServices.enterHighScore->StartEntry();
        screenServices.screens.SwitchTo(screenServices.enterHighScore.get());
    }
}

void MultiPlayer::QuitToMenu() {
    Leave();
}

void MultiPlayer::Leave() {
    if (NetGameHandler* handler = Handler()) {
        // The other player learns that this one left (the message goes out before the link
        // closes), rather than that the link broke.
        if (handler->Transport().GetState() == NET_CONNECTED)
            handler->SendEndGame();
        handler->SetGame(nullptr);
        (void)handler->Transport().Disconnect();
    }
    running = false;
    pendingPeerThrow.reset();
    screenServices.screens.SwitchTo(screenServices.mainMenu.get());
}

bool MultiPlayer::IsGameOver() const {
    return !players.empty() && std::all_of(players.begin(), players.end(),
                                           [](const CPlayer& p) { return p.Score().IsGameOver(); });
}

bool MultiPlayer::CanThrow() const {
    return !players.empty() && current == local && !throwInProgress;
}

void MultiPlayer::Throw(const ThrowParams& params) {
    if (NetGameHandler* handler = Handler())
        handler->SendStartMainAnim(params.x0, params.y0, params.vx0, params.vy, params.ax);
    throwInProgress = true;
    LaneGame::Throw(params);
}

void MultiPlayer::PollLink() {
    // The client keeps the link busy with an empty packet on four frames of five.
    if (NetGameHandler* handler = Handler())
        handler->PollGame(frameCounter % 5 != 0);
    ++frameCounter;
}

void MultiPlayer::PollInBackground() {
    NetGameHandler* handler = Handler();
    if (screenServices.screens.Current() != this && screenServices.currentGame == this &&
        handler != nullptr && handler->Game() == this)
        PollLink();
}

void MultiPlayer::RenderFrame(Graphics::Surface16& surface) {
    DrawLane(surface);
    PollLink();
    if (screenServices.screens.Current() != this)
        return; // the link closed during the poll: another screen took over
    if (subScreen != nullptr)
        subScreen->RenderFrame(surface);
    if (running) {
        lamp.RenderFrame(surface);
        pinSetter.RenderFrame(surface);
        if (!CanThrow())
            DrawLamps(surface, ImageTable::RedLight, 0);
        DrawOwnSheetMark(surface);
    }
    const NetGameHandler* handler = Handler();
    const bool connected = handler != nullptr && handler->Transport().GetState() == NET_CONNECTED;
    if (connected || frameCounter % 10 < 5)
        screenServices.images->DrawImage(surface, ImageTable::LinkIcon, 0, 0, nullptr);
    DrawLeaveQuestion(surface);
}

void MultiPlayer::DrawOwnSheetMark(Graphics::Surface16& surface) const {
    const TextTable& texts = *screenServices.texts;
    if (PackLayout::LinkedGameBlock::OwnSheet >= texts.Count())
        return;
    const TextBlock& b = texts.Block(PackLayout::LinkedGameBlock::OwnSheet);
    screenServices.DrawString(surface, &screenServices.smallFont, b.a, b.b + b.c * local, b.text);
}

void MultiPlayer::StylusUp(int32_t x, int32_t y) {
    if (AnswerLeaveQuestion(x, y))
        return;
    // The close box belongs to the lane: on the options and end screens the corner is theirs.
    if (subScreen == &options || subScreen == &gameOver) {
        subScreen->StylusUp(x, y);
        return;
    }
    LaneGame::StylusUp(x, y);
}

bool MultiPlayer::InitGame(int32_t playerCount, int32_t localIndex) {
    // A game under way keeps its players: a late or repeated set-up must not wipe its throws.
    if (running || playerCount < 1 || localIndex < 0 || localIndex >= playerCount)
        return false;
    players.assign(static_cast<size_t>(playerCount), CPlayer{});
    for (CPlayer& player : players)
        player.Score().Reset();
    local = localIndex;
    current = 0;
    return true;
}

bool MultiPlayer::PeerStartedGame() {
    if (running)
        return false;
    StartGame();
    return true;
}

bool MultiPlayer::PeerChosePinSize(int32_t pinSize) {
    // The choices belong to the options screen; during a game they would change the rack.
    if (running)
        return false;
    screenServices.settings->pinSize = pinSize;
    options.SelectSettings();
    return true;
}

bool MultiPlayer::PeerChoseLane(int32_t value) {
    // A lane switched during a game would show pictures that were never loaded.
    if (running)
        return false;
    screenServices.settings->lane = value;
    lane = value;
    options.SelectSettings();
    return true;
}

bool MultiPlayer::PeerThrew(const std::array<float, 5>& values) {
    if (!running || IsGameOver())
        return false;
    const ThrowParams params{values[0], values[1], values[2], values[3], values[4]};
    if (subScreen == input.get() && !animation->IsActive()) {
        if (current == local)
            return false; // this device's turn: not the peer's to throw
        animation->StartThrow(params);
        return true;
    }
    // Still playing back (or scoring) the previous throw: play this one when that is done. One
    // throw can wait; a second before it was played is not the peer's to make.
    if (pendingPeerThrow)
        return false;
    pendingPeerThrow = params;
    return true;
}

void MultiPlayer::SeedRandom(uint16_t seed) {
    screenServices.SeedRandom(seed);
}

int32_t MultiPlayer::PinSetting() const {
    return screenServices.settings->pinSize;
}

void MultiPlayer::StorePinSetting(int32_t pinSize) {
    screenServices.settings->pinSize = pinSize;
    options.SelectSettings();
}

uint32_t MultiPlayer::TickCount() const {
    return screenServices.TickCount();
}

bool MultiPlayer::PeerCaughtUp() const {
    const NetGameHandler* handler = Handler();
    return handler == nullptr || handler->ReadiesReceived() - readyBase >= ballsScored;
}

void MultiPlayer::EndGame(int32_t flag) {
    NetGameHandler* handler = Handler();
    const bool wasRunning = running;
    running = false;
    pendingPeerThrow.reset();
    if (handler != nullptr) {
        handler->SetGame(nullptr);
        (void)handler->Transport().Disconnect();
    }
    if (screenServices.currentGame != this)
        return;
    // A name being typed is kept whatever the link does.
    if (screenServices.screens.Current() == screenServices.enterHighScore.get())
        screenServices.enterHighScore->CommitName();
    // The other player left on purpose, or went away once the game was over: either way they
    // left; this player goes back to the connection screen, which says so.
    if (flag == PeerEnded || subScreen == &gameOver) {
        subScreen = &options;
        BTConnectorMenu& connector = screenServices.mainMenu->Connector();
        connector.ShowPeerLeft();
        screenServices.screens.SwitchTo(&connector);
        return;
    }
    options.SetMessageState(wasRunning ? BackGroundChoice::LinkLost
                                       : BackGroundChoice::ConnectionClosed);
    subScreen = &options;
    screenServices.screens.SwitchTo(&options);
}

void MultiPlayer::PassTurn() {
    ++ballsScored;
    const auto count = static_cast<int32_t>(players.size());
    const CGameScore& score = players[static_cast<size_t>(current)].Score();
    // The tenth frame and its bonus balls are played in one go.
    if (score.FramesStarted() >= 10 && !score.IsGameOver())
        return;
    if (IsGameOver()) {
        current = local;
        return;
    }
    if (score.IsSecondBall() && !score.IsGameOver())
        return; // the frame's second ball
    for (int32_t step = 0; step < count; ++step) {
        current = (current + 1) % count;
        if (!players[static_cast<size_t>(current)].Score().IsGameOver())
            break;
    }
}

bool MultiPlayer::FinalScoreMadeTable(int32_t score) {
    Settings& settings = *screenServices.settings;
    // This player's score waits for a name, typed at the end as after a game on one device;
    // the other player's goes in at once with no name (their name is not known here).
    if (current == local) {
        nameDue = settings.Qualifies(score, settings.pinSize);
        return nameDue;
    }
    return settings.InsertHighScore(score, settings.pinSize, u"");
}
