/*
 * Runs the two-device bowling game. It owns the players, whose turn it is (current) and which
 * index this device plays (local), and it sends each local choice and throw to the peer through
 * the NetGameHandler in GameContext. Enter resets the state and shows the options screen, and
 * StartGame resets the scores and begins play. Local throws go through Throw and the peer's
 * through PeerThrew. After scoring, ProceedToNextThrow leads to GoToNextTurn, which plays any peer
 * throw held in pendingPeerThrow while an earlier playback was still running. EndGame and
 * QuitToMenu stop play and, except when the peer ended the game, detach from the handler and close
 * the link.
 */
#include "bowling/app/MultiPlayer.h"

#include "bowling/app/BowlingAnimation.h"
#include "bowling/app/GameContext.h"
#include "bowling/app/ImageTable.h"
#include "bowling/app/InitParamChoice.h"
#include "bowling/app/MPBowlingAnimation.h"
#include "bowling/app/MPInitParamsChoice.h"
#include "bowling/app/MPScoreMenu.h"
#include "bowling/app/Menu.h"
#include "bowling/net/NetGameHandler.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "bowling/sim/Settings.h"

#include <algorithm>

MultiPlayer::MultiPlayer() {
    scoreMenu = std::make_unique<MPScoreMenu>(*this);
    input = std::make_unique<MPInitParamsChoice>(*this);
    animation = std::make_unique<MPBowlingAnimation>(*this);
    // Two players, with this device first, until Enter sets the real order.
    InitGame(2, 0);
}

NetGameHandler* MultiPlayer::Handler() {
    return GameContext::Get().netHandler.get();
}

void MultiPlayer::Enter() {
    GameContext& context = GameContext::Get();
    (void)context.images->LoadGameGroup();
    context.currentGame = this;
    NetGameHandler* handler = Handler();
    const bool host = handler != nullptr && handler->IsHost();
    // running is cleared before InitGame, which refuses to reset the players while a game is under
    // way.
    running = false;
    throwInProgress = false;
    pendingPeerThrow.reset();
    frameCounter = 0;
    // Until the handshake says otherwise the host plays first and the client second.
    InitGame(2, host ? 0 : 1);
    lane = context.settings->lane;
    options.Prepare(host);
    subScreen = &options;
    context.current = this;
    if (handler == nullptr)
        return;
    handler->SetGame(this);
    // Only the host sends the set-up, and SetLane and SetPinSize also send its lane and pin size
    // on to the client.
    if (host) {
        handler->SendInitGame(2, 1);
        SetLane(context.settings->lane);
        SetPinSize(context.settings->pinSize);
    }
}

// Stored in the shared settings as well as sent, so the host's own high-score table uses the
// chosen size.
void MultiPlayer::SetPinSize(int32_t pinSize) {
    GameContext::Get().settings->pinSize = pinSize;
    if (NetGameHandler* handler = Handler())
        handler->SendChooseDifficulty(static_cast<int16_t>(pinSize));
}

void MultiPlayer::SetLane(int32_t value) {
    lane = value;
    if (NetGameHandler* handler = Handler())
        handler->SendChooseSkin(static_cast<int16_t>(value));
}

void MultiPlayer::StartGame() {
    GameContext& context = GameContext::Get();
    SetUpLane();
    // Scores are reset here rather than in InitGame, because InitGame does nothing while running
    // is true and a rematch keeps the same players.
    for (CPlayer& player : players)
        player.Score().Reset();
    current = 0;
    running = true;
    throwInProgress = false;
    pendingPeerThrow.reset();
    if (NetGameHandler* handler = Handler())
        handler->SendStartGame();
    scoreMenu->Rebuild();
    options.SetMessageState(BackGroundChoice::GameStarted);
    context.currentGame = this;
    context.current = this;
    PrepareInput();
}

void MultiPlayer::ProceedToNextThrow() {
    if (NetGameHandler* handler = Handler())
        handler->SendReadyForNextTurn(); // calls GoToNextTurn, then tells the peer
    else
        GoToNextTurn();
}

void MultiPlayer::GoToNextTurn() {
    PrepareInput();
    if (!pendingPeerThrow)
        return;
    const ThrowParams params = *pendingPeerThrow;
    pendingPeerThrow.reset();
    // A throw of the peer on this device's own turn is not the peer's to make.
    if (running && current != local && !IsGameOver())
        animation->StartThrow(params);
}

void MultiPlayer::QuitToMenu() {
    GameContext& context = GameContext::Get();
    if (NetGameHandler* handler = Handler()) {
        handler->SetGame(nullptr);
        (void)handler->Transport().Disconnect();
    }
    running = false;
    pendingPeerThrow.reset();
    context.current = context.mainMenu.get();
}

bool MultiPlayer::IsGameOver() const {
    // An empty player list counts as not over.
    return !players.empty() && std::all_of(players.begin(), players.end(),
                                           [](const CPlayer& p) { return p.Score().IsGameOver(); });
}

bool MultiPlayer::CanThrow() const {
    // throwInProgress, set by Throw, keeps this device from throwing twice before its last throw
    // has finished.
    return !players.empty() && current == local && !throwInProgress;
}

void MultiPlayer::Throw(const ThrowParams& params) {
    // The five values go to the peer before the local playback starts, so both sides play the same
    // throw.
    if (NetGameHandler* handler = Handler())
        handler->SendStartMainAnim(params.x0, params.y0, params.vx0, params.vy, params.ax);
    throwInProgress = true;
    LaneGame::Throw(params);
}

void MultiPlayer::RenderFrame(Graphics::Surface16& surface) {
    GameContext& context = GameContext::Get();
    DrawLane(surface);
    // The client keeps the link busy with an empty packet on four frames of five.
    if (NetGameHandler* handler = Handler())
        handler->PollGame(frameCounter % 5 != 0);
    ++frameCounter;
    if (context.current != this)
        return; // the link closed during the poll: the options screen took over
    if (subScreen != nullptr)
        subScreen->RenderFrame(surface);
    if (running) {
        lamp.RenderFrame(surface);
        pinSetter.RenderFrame(surface);
        // The red lamps show while it is the peer's turn or while this device's own throw is still
        // in progress.
        if (!CanThrow())
            DrawLamps(surface, ImageTable::RedLight, 0);
    }
    const NetGameHandler* handler = Handler();
    const bool connected = handler != nullptr && handler->Transport().GetState() == NET_CONNECTED;
    // The link icon stays lit while connected; otherwise it blinks, shown for five frames and
    // hidden for the next five (frameCounter % 10 < 5).
    if (connected || frameCounter % 10 < 5)
        context.images->DrawImage(surface, ImageTable::LinkIcon, 0, 0, nullptr);
}

void MultiPlayer::InitGame(int32_t playerCount, int32_t localIndex) {
    // A game under way keeps its players: a late or repeated set-up must not wipe its throws.
    if (running || playerCount < 1 || localIndex < 0 || localIndex >= playerCount)
        return;
    // For example, InitGame(2, 1) gives two fresh players, local = 1 and current = 0, so the peer
    // throws first.
    players.assign(static_cast<size_t>(playerCount), CPlayer{});
    for (CPlayer& player : players)
        player.Score().Reset();
    local = localIndex;
    current = 0;
}

// Unlike SetPinSize, nothing is sent back to the peer; the options screen only reselects its
// settings.
void MultiPlayer::PeerChosePinSize(int32_t pinSize) {
    GameContext::Get().settings->pinSize = pinSize;
    options.SelectSettings();
}

void MultiPlayer::PeerChoseLane(int32_t value) {
    // The lane goes into the settings too, not only into the member as SetLane does.
    GameContext::Get().settings->lane = value;
    lane = value;
    options.SelectSettings();
}

void MultiPlayer::PeerThrew(const std::array<float, 5>& values) {
    // A throw that arrives outside a running game, or after it is over, is dropped.
    if (!running || IsGameOver())
        return;
    const ThrowParams params{values[0], values[1], values[2], values[3], values[4]};
    // The throw plays at once only when the input screen is up with no playback running, and only
    // on the peer's turn; one arriving on this device's turn is ignored.
    if (subScreen == input.get() && !animation->IsActive()) {
        if (current != local)
            animation->StartThrow(params);
        return;
    }
    // Still playing back (or scoring) the previous throw: play this one when that is done.
    pendingPeerThrow = params;
}

void MultiPlayer::SeedRandom(uint16_t seed) {
    GameContext::Get().SeedRandom(seed);
}

int32_t MultiPlayer::PinSetting() const {
    return GameContext::Get().settings->pinSize;
}

void MultiPlayer::StorePinSetting(int32_t pinSize) {
    GameContext::Get().settings->pinSize = pinSize;
    options.SelectSettings();
}

uint32_t MultiPlayer::TickCount() const {
    return GameContext::Get().TickCount();
}

void MultiPlayer::EndGame(int32_t flag) {
    GameContext& context = GameContext::Get();
    NetGameHandler* handler = Handler();
    running = false;
    pendingPeerThrow.reset();
    // When the peer ended the game, the session is closed but the handler stays attached and no
    // message is set; for any other flag, the link is cut and the options screen reports the
    // closed connection.
    if (flag == PeerEnded) {
        if (handler != nullptr)
            (void)handler->CloseSession(0, 0);
        subScreen = &options;
        return;
    }
    if (handler != nullptr) {
        handler->SetGame(nullptr);
        (void)handler->Transport().Disconnect();
    }
    options.SetMessageState(BackGroundChoice::ConnectionClosed);
    subScreen = &options;
    // The screen switches only if this is the game in play, so an end that arrives while another
    // game is current leaves that game on screen.
    if (context.currentGame == this)
        context.current = &options;
}

void MultiPlayer::PassTurn() {
    const auto count = static_cast<int32_t>(players.size());
    const CGameScore& score = players[static_cast<size_t>(current)].Score();
    // The tenth frame and its bonus balls are played in one go.
    if (score.FramesStarted() >= 10 && !score.IsGameOver())
        return;
    // Once every player is finished, the turn goes back to this device.
    if (IsGameOver()) {
        current = local;
        return;
    }
    if (score.IsSecondBall() && !score.IsGameOver())
        return; // the frame's second ball
    // Round-robin that skips finished players, taking at most count steps. With two players and
    // current = 0, the turn goes to 1 unless player 1's game is over, and then back to 0.
    for (int32_t step = 0; step < count; ++step) {
        current = (current + 1) % count;
        if (!players[static_cast<size_t>(current)].Score().IsGameOver())
            break;
    }
}

bool MultiPlayer::FinalScoreMadeTable(int32_t score) {
    Settings& settings = *GameContext::Get().settings;
    // The score is entered under the current pin size with an empty name; the result is what
    // InsertHighScore returns.
    return settings.InsertHighScore(score, settings.pinSize, u"");
}
