#include "bowling/screens/MultiPlayer.h"
#include "bowling/game/BowlingAnimation.h"
#include "bowling/game/InitParamChoice.h"
#include "bowling/net/NetGameHandler.h"
#include "bowling/net/NetPacket.h"
#include "bowling/screens/BTConnectorMenu.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/Menu.h"
#include "bowling/sim/Settings.h"
#include "tests/bowling/app/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A link that is always up and records whether it was closed.
class FakeTransport : public NetSystem {
public:
    int32_t OpenSession(int32_t, int32_t) override { return 0; }
    int32_t CloseSession(int32_t, int32_t) override { return 0; }
    int32_t StartHost() override { return 0; }
    int32_t ConnectTo(NetHost&) override { return 0; }
    int32_t Disconnect() override {
        state = NET_IDLE;
        return 0;
    }
    int32_t SearchHosts() override { return 0; }
    bool SendPacket(const NetPacket&) override { return true; }
    std::unique_ptr<NetPacket> ReceivePacket() override { return nullptr; }
    [[nodiscard]] bool IsSearchComplete() const override { return true; }
    [[nodiscard]] const std::vector<std::unique_ptr<NetHost>>& GetHosts() const override {
        return hosts;
    }
    void Poll() override {}
    [[nodiscard]] int32_t GetState() const override { return state; }
    void SetListener(CEventHandler*) override {}

    int32_t state = NET_CONNECTED;

private:
    std::vector<std::unique_ptr<NetHost>> hosts;
};

// The protocol handler as the game sees it: every request is written down; the ready message
// goes on to the game's next turn first, as the real handlers do.
class FakeHandler : public NetGameHandler {
public:
    explicit FakeHandler(Role role) : NetGameHandler(role, std::make_unique<FakeTransport>()) {}

    bool OpenSession(int32_t, int32_t) override { return true; }
    bool CloseSession(int32_t, int32_t) override {
        sent.push_back("close");
        return true;
    }
    void PollGame(bool) override { ++polls; }
    void SendInitGame(int16_t count, int16_t client) override {
        sent.push_back("IG " + std::to_string(count) + " " + std::to_string(client));
    }
    void SendChooseSkin(int16_t lane) override { sent.push_back("CH " + std::to_string(lane)); }
    void SendChooseDifficulty(int16_t pin) override { sent.push_back("CD " + std::to_string(pin)); }
    void SendStartGame() override { sent.push_back("SG"); }
    void SendStartMainAnim(float x0, float y0, float vx0, float vy, float ax) override {
        thrown = {x0, y0, vx0, vy, ax};
        sent.push_back("MA");
    }
    void SendReadyForNextTurn() override {
        game->GoToNextTurn();
        sent.push_back("RT");
    }
    void SendEndGame() override { sent.push_back("EG"); }

    [[nodiscard]] FakeTransport& Link() { return static_cast<FakeTransport&>(Transport()); }
    // The peer's ready messages, as if they had arrived.
    void Readies(int32_t count) { readies += count; }

    std::vector<std::string> sent;
    std::array<float, 5> thrown = {};
    int32_t polls = 0;
};

constexpr std::array<float, 5> Strike = {53, 0, 0, 500, 0};
constexpr std::array<float, 5> EightPins = {52, 0, 0, 500, 0};
constexpr std::array<float, 5> Gutter = {2, 0, -120, 500, 0};

class MultiPlayerGame : public GameFixture {
protected:
    FakeHandler& UseHandler(NetGameHandler::Role role) {
        auto handler = std::make_unique<FakeHandler>(role);
        FakeHandler& h = *handler;
        context.netHandler = std::move(handler);
        return h;
    }
    // Entered, handshaken and started on the host, local player 0.
    FakeHandler& StartedHost() {
        FakeHandler& h = UseHandler(NetGameHandler::Host);
        game.Enter();
        game.InitGame(2, 0); // the client's echo
        game.StartGame();
        return h;
    }
    void LocalThrow(const std::array<float, 5>& v) {
        ASSERT_TRUE(game.ReadyForThrow());
        game.Throw({v[0], v[1], v[2], v[3], v[4]});
        PlayOut(game);
    }
    void PeerThrow(const std::array<float, 5>& v) {
        game.PeerThrew(v);
        ASSERT_EQ(game.SubScreen(), &static_cast<State&>(game.Animation()));
        PlayOut(game);
    }

    CGameScore& ScoreOf(int32_t i) {
        static CGameScore none;
        CPlayer* player = game.Player(i);
        EXPECT_NE(player, nullptr);
        return player != nullptr ? player->Score() : none;
    }

    MultiPlayer& game = *context.multiPlayer;
};

TEST_F(MultiPlayerGame, HostSetsUpTheGameAndPassesItsChoicesClientWaits) {
    context.settings->lane = 2;
    context.settings->pinSize = 7;
    FakeHandler& host = UseHandler(NetGameHandler::Host);
    game.Enter();
    EXPECT_EQ(context.screens.Current(), &game);
    EXPECT_EQ(context.currentGame, &game);
    EXPECT_EQ(game.SubScreen(), &static_cast<State&>(game.Options()));
    EXPECT_EQ(host.Game(), &game);
    EXPECT_EQ(host.sent, (std::vector<std::string>{"IG 2 1", "CH 2", "CD 7"}));
    std::vector<ControlView> controls;
    game.Controls(controls);
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls[0].caption, u"Start");
    EXPECT_TRUE(game.CanThrow()); // the host chooses
    Frame();
    EXPECT_EQ(host.polls, 1);

    FakeHandler& client = UseHandler(NetGameHandler::Client);
    game.Enter();
    EXPECT_TRUE(client.sent.empty());
    EXPECT_EQ(game.LocalIndex(), 1);
    EXPECT_FALSE(game.CanThrow());
    controls.clear();
    game.Controls(controls);
    ASSERT_FALSE(controls.empty());
    EXPECT_NE(controls[0].caption, u"Start");
    // The host's choices arrive and are shown and kept.
    game.PeerChoseLane(3);
    game.PeerChosePinSize(8);
    EXPECT_EQ(context.settings->lane, 3);
    EXPECT_EQ(context.settings->pinSize, 8);
    const MenuElement* fourthLane = game.Options().LaneList().Child(3);
    ASSERT_NE(fourthLane, nullptr);
    EXPECT_TRUE(fourthLane->IsLit());
    game.PeerStartedGame();
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(game.Lane(), 3);
    EXPECT_EQ(game.SubScreen(), &static_cast<State&>(game.Input()));
    EXPECT_EQ(game.Options().MessageState(), BackGroundChoice::GameStarted);
}

TEST_F(MultiPlayerGame, TurnsPassAfterACompleteFrameAndWaitForThePeersPlayback) {
    FakeHandler& host = StartedHost();
    EXPECT_EQ(host.sent.back(), "SG");
    ASSERT_TRUE(game.CanThrow());

    // A strike of the host: sent, played, and the turn passes to the client.
    LocalThrow(Strike);
    EXPECT_EQ(host.thrown, Strike);
    game.InitGame(2, 0); // a late echo of the set-up changes nothing
    EXPECT_EQ(ScoreOf(0).Ball(1, 1), 10);
    EXPECT_EQ(host.sent.back(), "RT");
    EXPECT_EQ(ScoreOf(0).Ball(1, 1), 10);
    EXPECT_EQ(game.CurrentIndex(), 1);
    EXPECT_TRUE(game.ThrowInProgress()); // until the client has played it back
    EXPECT_FALSE(game.CanThrow());
    game.PeerReady();
    EXPECT_FALSE(game.CanThrow()); // still the client's turn

    // The client's first ball leaves pins: the client keeps the turn for its second ball,
    // which arrives while this device still plays back the first and waits for its turn.
    game.PeerThrew(EightPins);
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    game.PeerThrew(Gutter);
    EXPECT_TRUE(game.HasPendingPeerThrow());
    for (int32_t i = 0; i < 300 && game.HasPendingPeerThrow(); ++i)
        Frame();
    EXPECT_EQ(ScoreOf(1).Ball(1, 1), 8);
    EXPECT_EQ(game.CurrentIndex(), 1);
    PlayOut(game);
    EXPECT_EQ(ScoreOf(1).Ball(1, 2), 0);
    EXPECT_EQ(game.CurrentIndex(), 0);
    EXPECT_TRUE(game.CanThrow());

    // A throw from the peer on this device's turn is not played.
    game.PeerThrew(Strike);
    EXPECT_EQ(game.SubScreen(), &static_cast<State&>(game.Input()));
}

TEST_F(MultiPlayerGame, TheEndShowsTheWinnerTakesThisPlayersNameAndOffersAnotherGame) {
    FakeHandler& host = StartedHost();
    // Both players through nine frames of strikes.
    for (int32_t i = 0; i < 9; ++i) {
        ASSERT_TRUE(ScoreOf(0).AddThrow(10));
        ASSERT_TRUE(ScoreOf(1).AddThrow(10));
    }
    LocalThrow(Strike);
    EXPECT_EQ(game.CurrentIndex(), 0); // bonus balls to come
    game.PeerReady();
    LocalThrow(Strike);
    game.PeerReady();
    LocalThrow(Strike);
    EXPECT_TRUE(ScoreOf(0).IsGameOver());
    EXPECT_EQ(game.CurrentIndex(), 1);
    EXPECT_EQ(game.Lamp().MessageId(), LampAnimation::HighScore);

    PeerThrow(EightPins);
    EXPECT_EQ(game.CurrentIndex(), 1);
    game.PeerThrew(Gutter);
    for (int32_t i = 0; i < 300 && !game.ShowsEnd(); ++i)
        Frame();
    ASSERT_TRUE(game.ShowsEnd());
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_FALSE(game.IsRunning());
    // The other player's score is in the table at once, without a name; this player's waits
    // for the name, typed as after a game on one device.
    EXPECT_EQ(context.settings->Entry(0, 0).score, 264);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"");
    ASSERT_EQ(context.screens.Current(), static_cast<State*>(context.enterHighScore.get()));
    for (char16_t key : std::u16string(u"ann\r"))
        context.enterHighScore->TypeKey(key == u'\r' ? 13 : key);
    EXPECT_EQ(context.settings->Entry(0, 0).score, 300);
    EXPECT_EQ(context.settings->Entry(0, 0).Name(), u"ann");
    EXPECT_EQ(context.settings->Entry(0, 1).score, 264);
    ASSERT_EQ(context.screens.Current(), &game);
    EXPECT_EQ(game.GameOverScreen().ResultText(), u"You win 300 to 264");

    // Play again waits until the other device has played back every ball.
    const auto captions = [&] {
        std::vector<ControlView> controls;
        game.Controls(controls);
        std::vector<std::u16string> out;
        for (const ControlView& c : controls)
            out.push_back(c.caption);
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::u16string>{u"Leave"}));
    host.Readies(5);
    Frame();
    EXPECT_EQ(captions(), (std::vector<std::u16string>{u"Play again", u"Leave"}));
    host.sent.clear();
    game.PlayAgain();
    EXPECT_EQ(host.sent, (std::vector<std::string>{"IG 2 1", "SG"}));
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(ScoreOf(0).FramesStarted(), 0);
    EXPECT_TRUE(game.ReadyForThrow());

    // Leave: the other player is told, the link closes and the menu shows.
    game.Leave();
    EXPECT_EQ(host.sent.back(), "EG");
    EXPECT_EQ(host.Link().state, NET_IDLE);
    EXPECT_EQ(context.screens.Current(), static_cast<State*>(context.mainMenu.get()));
}

TEST_F(MultiPlayerGame, ADrawAndALossAreSaidFromThisPlayersSide) {
    UseHandler(NetGameHandler::Client);
    game.Enter();
    ASSERT_EQ(game.LocalIndex(), 1);
    for (int32_t i = 0; i < 12; ++i)
        ASSERT_TRUE(ScoreOf(0).AddThrow(10));
    for (int32_t i = 0; i < 20; ++i)
        ASSERT_TRUE(ScoreOf(1).AddThrow(9)); // 9 then none: pins counted from the frame's start
    EXPECT_EQ(game.GameOverScreen().ResultText(), u"You lose 90 to 300");
    EXPECT_FALSE(ScoreOf(1).AddThrow(10)); // that game is over
    ASSERT_TRUE(game.InitGame(2, 1));
    for (int32_t p = 0; p < 2; ++p)
        for (int32_t i = 0; i < 20; ++i)
            ASSERT_TRUE(ScoreOf(p).AddThrow(5));
    EXPECT_EQ(game.GameOverScreen().ResultText(), u"A draw at 50");
}

TEST_F(MultiPlayerGame, SetUpsFromThePeerAreRefusedDuringAGame) {
    StartedHost();
    LocalThrow(EightPins);
    context.settings->lane = 0;
    EXPECT_FALSE(game.PeerChoseLane(3));
    EXPECT_FALSE(game.PeerChosePinSize(7));
    EXPECT_FALSE(game.InitGame(2, 1));
    EXPECT_FALSE(game.PeerStartedGame());
    EXPECT_EQ(context.settings->lane, 0);
    EXPECT_EQ(ScoreOf(0).Ball(1, 1), 8);
    // A throw of the peer on this device's turn is refused, so it is not echoed.
    game.PeerReady();
    EXPECT_FALSE(game.PeerThrew(Strike)); // the host keeps the turn for its second ball
}

TEST_F(MultiPlayerGame, TheEndOfTheGameByThePeerOrByTheLink) {
    FakeHandler& host = StartedHost();
    game.PeerEndedGame();
    EXPECT_FALSE(game.IsRunning());
    // The other player left: the connection screen says so, the link is closed.
    EXPECT_EQ(context.screens.Current(), static_cast<State*>(&context.mainMenu->Connector()));
    EXPECT_EQ(host.Link().state, NET_IDLE);
    EXPECT_EQ(host.Game(), nullptr);

    // The link broke during a game: the options screen says that it was lost.
    FakeHandler& again = StartedHost();
    game.ConnectionLost();
    EXPECT_FALSE(game.IsRunning());
    EXPECT_EQ(context.screens.Current(), &static_cast<State&>(game.Options()));
    EXPECT_EQ(game.Options().MessageState(), BackGroundChoice::LinkLost);
    EXPECT_EQ(again.Link().state, NET_IDLE);
    EXPECT_EQ(again.Game(), nullptr);

    // Before a game started it is only that the other player has gone.
    UseHandler(NetGameHandler::Host);
    game.Enter();
    game.ConnectionLost();
    EXPECT_EQ(game.Options().MessageState(), BackGroundChoice::ConnectionClosed);
}

TEST_F(MultiPlayerGame, TheOptionsScreenHasNoCloseBoxAndTheJoinerIsToldWhoChooses) {
    FakeHandler& client = UseHandler(NetGameHandler::Client);
    game.Enter();
    context.screens.Current()->StylusDown(220, 10);
    context.screens.Current()->StylusUp(220, 10);
    EXPECT_EQ(context.screens.Current(), &game);
    EXPECT_EQ(client.Link().state, NET_CONNECTED);
    context.ClearDrawnTexts();
    Frame();
    const std::vector<std::u16string>& texts = context.DrawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        u"The host chooses the lane\nand the pins, then starts."),
              texts.end());
}

TEST_F(MultiPlayerGame, TheCloseBoxLeavesTheGameAndClosesTheLink) {
    FakeHandler& host = StartedHost();
    context.screens.Current()->StylusDown(220, 10);
    context.screens.Current()->StylusUp(220, 10);
    EXPECT_EQ(context.screens.Current(), static_cast<State*>(context.mainMenu.get()));
    EXPECT_EQ(host.Link().state, NET_IDLE);
    EXPECT_EQ(host.Game(), nullptr);
}

} // namespace
