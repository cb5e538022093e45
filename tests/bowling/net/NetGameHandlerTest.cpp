/*
 * Tests the host and client game handlers against a fake transport and a fake game. FakeNetSystem
 * keeps each sent packet as its payload bytes and hands out payloads the test queues. FakeGame
 * records each call it receives as one line of text. A Side builds one handler over its own fake
 * pair, so a test can queue packets, call PollGame or a Send method, and compare recorded calls
 * and sent payloads. Together the tests fix which packets each role applies and echoes, which
 * values are dropped, how a side tells the echo of its own command from the peer's, and when the
 * link counts as lost.
 */
#include "bowling/net/ClientNetGameHandler.h"
#include "bowling/net/HostNetGameHandler.h"
#include "bowling/net/NetGame.h"
#include "bowling/net/NetPackets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace {

// Serializes into a buffer of exactly PayloadSize bytes. A failing Serialize is recorded as a test
// failure, but the buffer is still returned.
std::vector<uint8_t> Payload(const NetPacket& packet) {
    std::vector<uint8_t> bytes(packet.PayloadSize());
    uint16_t size = 0;
    EXPECT_TRUE(packet.Serialize(bytes, size));
    return bytes;
}

// A transport that keeps what is sent as payloads and hands out what the test queues.
class FakeNetSystem final : public NetSystem {
public:
    int32_t OpenSession(int32_t, int32_t) override { return 0; }
    int32_t CloseSession(int32_t, int32_t) override { return 0; }
    int32_t StartHost() override { return 0; }
    int32_t ConnectTo(NetHost&) override { return 0; }
    int32_t Disconnect() override {
        ++disconnects;
        state = NET_IDLE;
        return 0;
    }
    int32_t SearchHosts() override { return 0; }
    bool SendPacket(const NetPacket& packet) override {
        // refuse lets a test make sends fail. A refused packet is not recorded in sent.
        if (refuse)
            return false;
        sent.push_back(Payload(packet));
        return true;
    }
    std::unique_ptr<NetPacket> ReceivePacket() override {
        if (incoming.empty())
            return nullptr;
        // Takes the oldest queued payload and parses it only now. An empty queue gives nullptr.
        std::unique_ptr<NetPacket> p = ReadPacket(incoming.front());
        incoming.pop_front();
        return p;
    }
    [[nodiscard]] bool IsSearchComplete() const override { return false; }
    [[nodiscard]] const std::vector<std::unique_ptr<NetHost>>& GetHosts() const override {
        return hosts;
    }
    // Records how many payloads had been sent at each Poll, so a test can see whether a packet
    // went out before the transport was polled.
    void Poll() override { sentBeforePoll.push_back(sent.size()); }
    [[nodiscard]] int32_t GetState() const override { return state; }
    void SetListener(CEventHandler*) override {}

    void Queue(const NetPacket& packet) { incoming.push_back(Payload(packet)); }
    // Takes what was sent, as the peer would receive it.
    std::vector<std::vector<uint8_t>> TakeSent() { return std::exchange(sent, {}); }

    // Starts connected. Tests set NET_IDLE to make the handler see a lost link.
    int32_t state = NET_CONNECTED;
    int32_t disconnects = 0;
    bool refuse = false;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<size_t> sentBeforePoll;
    std::deque<std::vector<uint8_t>> incoming;
    std::vector<std::unique_ptr<NetHost>> hosts;
};

// Records every call as one line.
class FakeGame final : public NetGame {
public:
    // Keeps the transport so GoToNextTurn can record how many packets had gone out when it ran.
    explicit FakeGame(const FakeNetSystem& net) : net(net) {}
    void ConnectionLost() override { calls.push_back("lost"); }
    bool InitGame(int32_t count, int32_t local) override {
        calls.push_back("init " + std::to_string(count) + " " + std::to_string(local));
        return takes;
    }
    bool PeerStartedGame() override {
        calls.push_back("start");
        return takes;
    }
    bool PeerChosePinSize(int32_t v) override {
        calls.push_back("pins " + std::to_string(v));
        return takes;
    }
    bool PeerChoseLane(int32_t v) override {
        calls.push_back("lane " + std::to_string(v));
        return takes;
    }
    void PeerEndedGame() override { calls.push_back("end"); }
    bool PeerThrew(const std::array<float, 5>& v) override {
        calls.push_back("throw " + std::to_string(v[3]));
        return takes;
    }
    void PeerReady() override { calls.push_back("ready"); }
    void GoToNextTurn() override {
        calls.push_back("next turn after " + std::to_string(net.sent.size()) + " sent");
    }
    void SeedRandom(uint16_t seed) override { calls.push_back("seed " + std::to_string(seed)); }
    [[nodiscard]] int32_t PinSetting() const override { return 7; }
    void StorePinSetting(int32_t v) override { calls.push_back("store " + std::to_string(v)); }
    [[nodiscard]] uint32_t TickCount() const override { return ticks; }

    const FakeNetSystem& net;
    // Whether the game carries out what the peer asks (a game under way refuses set-ups).
    bool takes = true;
    uint32_t ticks = 0;
    std::vector<std::string> calls;
};

template <class Handler>
struct Side {
    // Members are built in declaration order: owned, then net taken from it, then game bound to
    // *net. The body then moves owned into the handler. net stays valid because the FakeNetSystem
    // object itself never moves. The handler is given the game only after it is built.
    Side() {
        handler = std::make_unique<Handler>(std::move(owned));
        handler->SetGame(&game);
    }
    std::unique_ptr<FakeNetSystem> owned = std::make_unique<FakeNetSystem>();
    FakeNetSystem* net = owned.get();
    FakeGame game{*net};
    std::unique_ptr<Handler> handler;
};

// A throw the handlers accept. Its fourth value, 640, is what FakeGame records as "throw
// 640.000000".
const PkStartMainAnim GoodThrow(52.5f, 0.0f, 3.0f, 640.0f, -12.0f);

TEST(HostNetGameHandler, InitGameSendsTheSeedFromTheClockAndThePinSetting) {
    Side<HostNetGameHandler> host;
    // The seed is the low 16 bits of the tick count: 3 * 65536 + 258 leaves 258. The payload then
    // carries count 3, local player 1, seed 258 and pin setting 7 from PinSetting. Each is two
    // bytes with the low byte first, so 258 appears as 02 01.
    host.game.ticks = 3 * 65536 + 258;
    host.handler->SendInitGame(3, 1);
    EXPECT_EQ(host.game.calls, (std::vector<std::string>{"seed 258"}));
    EXPECT_EQ(host.net->sent, (std::vector<std::vector<uint8_t>>{
                                  {0x49, 0x47, 0x03, 0x00, 0x01, 0x00, 0x02, 0x01, 0x07, 0x00}}));
}

TEST(HostNetGameHandler, HandlesTheClientsPacketsAndDropsEchoesAndEmpties) {
    struct Case {
        std::vector<uint8_t> payload;
        std::vector<std::string> calls;
    };
    // Each case runs on a fresh Side, so calls from one case cannot leak into the next. From the
    // client, the host applies an init (as player 0, with no seed or store call), an end and a
    // ready. A five-player init and the set-up commands are dropped.
    const Case cases[] = {
        {Payload(PkInitGame({2, 1, 99, 8})), {"init 2 0"}},
        {Payload(PkInitGame({5, 1, 99, 8})), {}}, // no game of five players
        {Payload(PkEndGame()), {"end"}},
        {Payload(PkReadyForNextTurn()), {"ready"}},
        {Payload(PkChooseDificulty({8})), {}},
        {Payload(PkChooseSkin({2})), {}},
        {Payload(PkStartGame()), {}},
        {Payload(PkEmpty()), {}},
    };
    for (const Case& c : cases) {
        Side<HostNetGameHandler> host;
        host.net->incoming.push_back(c.payload);
        host.handler->PollGame(true);
        // The first two payload bytes are the type code, streamed here so a failure names the
        // packet.
        EXPECT_EQ(host.game.calls, c.calls) << c.payload[0] << c.payload[1];
        EXPECT_TRUE(host.net->sent.empty()) << "the host echoes nothing but throws";
    }
}

// An init echo arriving before the start is applied as "init 2 0". Once SendStartGame has gone
// out, the same echo no longer reaches InitGame. Each SendInitGame seeds again from the clock,
// here tick 0.
TEST(HostNetGameHandler, TheEchoOfItsInitArrivingAfterTheStartKeepsTheGame) {
    Side<HostNetGameHandler> host;
    host.handler->SendInitGame(2, 1);
    host.net->Queue(PkInitGame({2, 1, 0, 8}));
    host.handler->PollGame(false);
    host.handler->SendInitGame(2, 1);
    host.handler->SendStartGame();
    host.net->Queue(PkInitGame({2, 1, 0, 8}));
    host.handler->PollGame(false);
    EXPECT_EQ(host.game.calls, (std::vector<std::string>{"seed 0", "init 2 0", "seed 0"}));
}

TEST(ClientNetGameHandler, AppliesAndEchoesTheHostsCommandsAndDropsOutOfRangeOnes) {
    struct Case {
        std::vector<uint8_t> payload;
        std::vector<std::string> calls;
        bool echoed;
    };
    // An accepted command is applied and its exact payload sent back as the echo. A seed of -2
    // becomes 65534, its unsigned 16-bit form. A local index equal to the count, a count of -1,
    // pins 9, difficulty 0, and skin 4 or -32768 are dropped with no call and no echo. End and
    // ready are applied but never echoed.
    const Case cases[] = {
        {Payload(PkInitGame({2, 1, -2, 7})), {"init 2 1", "seed 65534", "store 7"}, true},
        {Payload(PkInitGame({2, 0, 5, 8})), {"init 2 0", "seed 5", "store 8"}, true},
        {Payload(PkInitGame({2, 2, 5, 8})), {}, false},  // no third player
        {Payload(PkInitGame({-1, 0, 5, 8})), {}, false}, // no such player count
        {Payload(PkInitGame({2, 1, 5, 9})), {}, false},  // no such pins
        {Payload(PkChooseDificulty({7})), {"pins 7"}, true},
        {Payload(PkChooseDificulty({0})), {}, false},
        {Payload(PkChooseSkin({0})), {"lane 0"}, true},
        {Payload(PkChooseSkin({3})), {"lane 3"}, true},
        {Payload(PkChooseSkin({4})), {}, false},
        {Payload(PkChooseSkin({-32768})), {}, false},
        {Payload(PkStartGame()), {"start"}, true},
        {Payload(PkEndGame()), {"end"}, false},
        {Payload(PkReadyForNextTurn()), {"ready"}, false},
        {Payload(PkEmpty()), {}, false},
    };
    for (const Case& c : cases) {
        Side<ClientNetGameHandler> client;
        client.net->incoming.push_back(c.payload);
        client.handler->PollGame(false);
        EXPECT_EQ(client.game.calls, c.calls) << c.payload[0] << c.payload[1];
        EXPECT_EQ(client.net->sent, c.echoed ? std::vector<std::vector<uint8_t>>{c.payload}
                                             : std::vector<std::vector<uint8_t>>{});
    }
}

// On the client, its own skin and difficulty go straight to the game and are not sent.
// SendInitGame and SendStartGame make no call and send no packet.
TEST(ClientNetGameHandler, ItsOwnChoicesGoToTheGameOnlyAndItsStartAndInitAreNotSent) {
    Side<ClientNetGameHandler> client;
    client.handler->SendChooseSkin(2);
    client.handler->SendChooseDifficulty(8);
    client.handler->SendInitGame(2, 1);
    client.handler->SendStartGame();
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"lane 2", "pins 8"}));
    EXPECT_TRUE(client.net->sent.empty());
}

// A throw from the peer is played and echoed back byte for byte.
TEST(NetGameHandler, ThePeersThrowIsPlayedAndEchoedButTheEchoOfOursIsNot) {
    Side<ClientNetGameHandler> client;
    client.net->Queue(GoodThrow);
    client.handler->PollGame(false);
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"throw 640.000000"}));
    EXPECT_EQ(client.net->TakeSent(), (std::vector<std::vector<uint8_t>>{Payload(GoodThrow)}));

    // Our own throw: its echo starts nothing and is not echoed again; the next one is the peer's.
    client.game.calls.clear();
    client.handler->SendStartMainAnim(1, 0, 0, 500, 0);
    (void)client.net->TakeSent();
    // This packet equals the throw sent above value for value, which marks it as that throw's
    // echo.
    client.net->Queue(PkStartMainAnim(1, 0, 0, 500, 0));
    client.handler->PollGame(false);
    EXPECT_TRUE(client.game.calls.empty());
    EXPECT_TRUE(client.net->sent.empty());
    client.net->Queue(GoodThrow);
    client.handler->PollGame(false);
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"throw 640.000000"}));
}

// The two throws differ in their first value, 40 and 60, so neither side takes the other's throw
// as its own echo. Each game is told of the peer's throw and refuses it, so nothing is echoed.
TEST(NetGameHandler, ThrowsSentByBothSidesInOneFrameAreLeftToTheTurnAndNeitherIsAnEcho) {
    Side<HostNetGameHandler> host;
    Side<ClientNetGameHandler> client;
    // Each game refuses a throw on its own turn, so neither plays the other's nor echoes it.
    host.game.takes = false;
    client.game.takes = false;
    host.handler->SendStartMainAnim(40, 0, 0, 500, 0);
    client.handler->SendStartMainAnim(60, 0, 0, 500, 0);
    for (auto& p : host.net->TakeSent())
        client.net->incoming.push_back(p);
    for (auto& p : client.net->TakeSent())
        host.net->incoming.push_back(p);
    host.handler->PollGame(false);
    client.handler->PollGame(false);
    EXPECT_EQ(host.game.calls, (std::vector<std::string>{"throw 500.000000"}));
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"throw 500.000000"}));
    EXPECT_TRUE(host.net->sent.empty());
    EXPECT_TRUE(client.net->sent.empty());
    // Both still wait for the echo of their own.
    EXPECT_TRUE(host.handler->AwaitsEcho());
    EXPECT_TRUE(client.handler->AwaitsEcho());
}

// With takes false, the game is still called for every command, but nothing is echoed. The same
// holds for a throw the host's game refuses.
TEST(NetGameHandler, OnlyWhatTheGameCarriedOutIsEchoed) {
    Side<ClientNetGameHandler> client;
    client.game.takes = false; // a game under way
    client.net->Queue(PkInitGame({2, 1, 77, 8}));
    client.net->Queue(PkChooseSkin({2}));
    client.net->Queue(PkChooseDificulty({7}));
    client.net->Queue(PkStartGame());
    client.net->Queue(GoodThrow);
    client.handler->PollGame(false);
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"init 2 1", "lane 2", "pins 7", "start",
                                                           "throw 640.000000"}));
    EXPECT_TRUE(client.net->sent.empty());

    Side<HostNetGameHandler> host;
    host.game.takes = false; // not the peer's turn
    host.net->Queue(GoodThrow);
    host.handler->PollGame(false);
    EXPECT_TRUE(host.net->sent.empty());
}

// The clock is injected, so time moves only when now changes. At exactly EchoLimitMs after the
// start was sent the link is kept; one millisecond later the poll disconnects and tells the game.
// Packets that are not the awaited echo do not reset the wait.
TEST(NetGameHandler, APeerThatAnswersNothingForTenSecondsLosesTheLink) {
    Side<HostNetGameHandler> host;
    int64_t now = 1000;
    host.handler->SetClock([&now] { return now; });
    host.handler->SendStartGame();
    // The peer keeps sending (its own throws, which are not the echo), but never answers.
    now += NetGameHandler::EchoLimitMs;
    host.game.takes = false;
    host.net->Queue(GoodThrow);
    host.handler->PollGame(false);
    EXPECT_EQ(host.net->disconnects, 0);
    EXPECT_TRUE(host.handler->AwaitsEcho());
    now += 1;
    host.handler->PollGame(false);
    EXPECT_EQ(host.net->disconnects, 1);
    EXPECT_EQ(host.game.calls.back(), "lost");

    // The echo in time ends the wait, and nothing is lost later.
    Side<HostNetGameHandler> other;
    other.handler->SetClock([&now] { return now; });
    // The skin's echo leaves the start still waiting. Once the start's echo arrives, even ten
    // times the limit of silence costs nothing.
    other.handler->SendChooseSkin(1);
    other.handler->SendStartGame();
    other.net->Queue(PkChooseSkin({1}));
    other.handler->PollGame(false);
    EXPECT_TRUE(other.handler->AwaitsEcho()); // the start is the one waiting
    other.net->Queue(PkStartGame());
    other.handler->PollGame(false);
    EXPECT_FALSE(other.handler->AwaitsEcho());
    now += 10 * NetGameHandler::EchoLimitMs;
    other.handler->PollGame(false);
    EXPECT_EQ(other.net->disconnects, 0);
}

TEST(NetGameHandler, AThrowThatCouldNeverFinishIsRefusedWithoutEcho) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each throw has one bad value. These are a NaN or infinity in some slot, a fourth value that
    // is zero, negative or 1e-30, or 700 or 1e30 in another slot. Each is dropped before the game
    // sees it and is not echoed.
    const PkStartMainAnim refused[] = {
        {52, 0, 0, 0, 0},       {52, 0, 0, -500, 0},  {52, 0, 0, 1e-30f, 0}, {52, 0, 0, inf, 0},
        {nan, 0, 0, 500, 0},    {52, nan, 0, 500, 0}, {52, 0, inf, 500, 0},  {52, 0, 0, 500, nan},
        {52, 0, 0, 500, 1e30f}, {52, 700, 0, 500, 0}, {1e30f, 0, 0, 500, 0},
    };
    for (const PkStartMainAnim& p : refused) {
        Side<HostNetGameHandler> host;
        host.net->Queue(p);
        host.handler->PollGame(false);
        EXPECT_TRUE(host.game.calls.empty()) << p.values[0] << " " << p.values[3];
        EXPECT_TRUE(host.net->sent.empty());
    }
}

TEST(NetGameHandler, AReadyThatLeftThePeerBeforeItSawOurThrowDoesNotEndIt) {
    Side<ClientNetGameHandler> client;
    client.handler->SendStartMainAnim(40, 0, 0, 500, 0);
    // The peer's ready for its own earlier throw, then the echo of ours, then its ready for ours.
    client.net->Queue(PkReadyForNextTurn());
    client.net->Queue(PkStartMainAnim(40, 0, 0, 500, 0));
    client.handler->PollGame(false);
    // The ready queued before the echo was dropped as belonging to the peer's earlier throw, and
    // the echo itself tells the game nothing.
    EXPECT_TRUE(client.game.calls.empty());
    client.net->Queue(PkReadyForNextTurn());
    client.handler->PollGame(false);
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"ready"}));
}

// A send the transport refused sets up no echo wait, so the peer's next throw is played rather
// than held back.
TEST(NetGameHandler, ACommandTheTransportRefusedWaitsForNoEcho) {
    Side<HostNetGameHandler> host;
    host.net->refuse = true;
    host.handler->SendStartMainAnim(40, 0, 0, 500, 0);
    host.net->refuse = false;
    host.net->Queue(GoodThrow);
    host.handler->PollGame(false);
    EXPECT_EQ(host.game.calls, (std::vector<std::string>{"throw 640.000000"}));
}

// GoToNextTurn records 0 packets sent, so the game moves on before the ready goes out. SendEndGame
// sends its packet without any game call.
TEST(NetGameHandler, ReadyGoesToTheNextTurnBeforeTellingThePeer) {
    Side<HostNetGameHandler> host;
    host.handler->SendReadyForNextTurn();
    host.handler->SendEndGame();
    EXPECT_EQ(host.game.calls, (std::vector<std::string>{"next turn after 0 sent"}));
    EXPECT_EQ(host.net->sent, (std::vector<std::vector<uint8_t>>{Payload(PkReadyForNextTurn()),
                                                                 Payload(PkEndGame())}));
}

// PollGame(true) on the client sends one empty packet before polling the transport, so 1 was
// already sent at the first Poll. PollGame(false) sends nothing but still polls.
TEST(NetGameHandler, TheClientsEmptyPacketGoesOutWithThePollAndTheHostDropsIt) {
    Side<ClientNetGameHandler> client;
    client.handler->PollGame(true);
    client.handler->PollGame(false);
    EXPECT_EQ(client.net->sent, (std::vector<std::vector<uint8_t>>{Payload(PkEmpty())}));
    EXPECT_EQ(client.net->sentBeforePoll, (std::vector<size_t>{1, 1}));
}

TEST(NetGameHandler, ALostConnectionIsToldOnceAndPacketsBeforeItStillCount) {
    Side<ClientNetGameHandler> client;
    client.net->state = NET_IDLE;
    client.net->Queue(PkEndGame());
    client.handler->PollGame(false);
    // A second poll while still idle adds nothing, so the loss is told once.
    client.handler->PollGame(false);
    // What arrived before the link went counts first.
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"end", "lost"}));
    // A new connection that is lost again is told again.
    client.net->state = NET_CONNECTED;
    // A poll in NET_CONNECTED re-arms the report, so the next idle poll tells the game again.
    client.handler->PollGame(false);
    client.net->state = NET_IDLE;
    client.handler->PollGame(false);
    EXPECT_EQ(client.game.calls.back(), "lost");
    EXPECT_EQ(client.game.calls.size(), 3u);
}

TEST(NetGameHandler, WithoutAGamePacketsAreDroppedAndNothingIsSent) {
    Side<ClientNetGameHandler> client;
    client.handler->SetGame(nullptr);
    client.net->Queue(PkStartGame());
    client.net->Queue(GoodThrow);
    client.net->state = NET_IDLE;
    // With no game, the queued packets are taken and thrown away and no loss is told. Once a game
    // is set, the next poll tells it of the loss, and the dropped packets never reach it.
    client.handler->PollGame(false);
    client.handler->SetGame(&client.game);
    client.handler->PollGame(false);
    EXPECT_EQ(client.game.calls, (std::vector<std::string>{"lost"}));
    EXPECT_TRUE(client.net->sent.empty());
}

} // namespace
