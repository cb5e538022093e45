#pragma once

#include "bowling/net/NetSystem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class NetGame;
class NetPacket;
class PkStartMainAnim;

// One side of the game protocol: owns the transport, turns the game's requests into packets and,
// once per frame, the received packets into calls on the game. The host decides (pin size, lane,
// seed, start); the client applies and echoes. Throws travel from whichever side throws.
class NetGameHandler {
public:
    // A command that waits for its echo longer than this means the peer has stopped reading
    // (or its program hangs): the link is given up as lost.
    static constexpr int64_t EchoLimitMs = 10000;
    // Milliseconds of real time: the peer runs at its own pace, whatever this program's clock.
    using Clock = std::function<int64_t()>;

    enum Role : int32_t {
        Host = 1,
        Client = 2
    };

    virtual ~NetGameHandler() = default;
    NetGameHandler(const NetGameHandler&) = delete;
    NetGameHandler& operator=(const NetGameHandler&) = delete;

    virtual bool OpenSession(int32_t a, int32_t b) = 0;
    virtual bool CloseSession(int32_t a, int32_t b) = 0;
    // Once per frame while a two-device game runs. sendEmpty: the client first sends an empty
    // packet (keeps the link busy); the host ignores it.
    virtual void PollGame(bool sendEmpty) = 0;
    virtual void SendInitGame(int16_t playerCount, int16_t clientIndex) = 0;
    virtual void SendChooseSkin(int16_t lane) = 0;
    virtual void SendChooseDifficulty(int16_t pinSize) = 0;
    virtual void SendStartGame() = 0;
    virtual void SendStartMainAnim(float x0, float y0, float vx0, float vy, float ax) = 0;
    // Goes on to the next turn (the game's GoToNextTurn), then tells the peer.
    virtual void SendReadyForNextTurn() = 0;
    virtual void SendEndGame() = 0;

    [[nodiscard]] Role GetRole() const { return role; }
    [[nodiscard]] bool IsHost() const { return role == Host; }
    [[nodiscard]] NetSystem& Transport() { return *transport; }
    [[nodiscard]] const NetSystem& Transport() const { return *transport; }
    // The game the received packets drive; null between games (packets are then dropped).
    void SetGame(NetGame* value) { game = value; }
    [[nodiscard]] NetGame* Game() const { return game; }
    // Tests set the clock of the echo's time limit.
    void SetClock(Clock value) { now = std::move(value); }
    // Every ready message the peer has sent on this link: one per ball it has played back.
    [[nodiscard]] int32_t ReadiesReceived() const { return readies; }
    // A command of ours is still waiting for the peer's echo.
    [[nodiscard]] bool AwaitsEcho() const { return lastSent != -1; }

protected:
    NetGameHandler(Role role, std::unique_ptr<NetSystem> transport)
        : role(role), transport(std::move(transport)) {}

    // Steps both sides share.
    // Queues the packet; a command that waits for its echo becomes lastSent, but only when it
    // was queued: one the transport refused will never be echoed.
    bool Send(const NetPacket& packet, bool awaitsEcho);
    // The transport's Poll; a command whose echo is overdue ends the connection.
    void PollTransport();
    // After the packets that came before it: the game hears once that the connection went idle.
    void ReportLoss();
    // A received packet of the type that waits for its echo is that echo: nothing waits any
    // more. True when it was.
    bool TakeEcho(const NetPacket& packet);
    // A received throw: the echo of ours (the same values, bit for bit) ends the wait; any other
    // is the peer's own, played and echoed when the game carries it out.
    void HandleThrow(const PkStartMainAnim& packet);
    // The peer's ready message: it has played back the last throw. One that comes while our
    // throw still waits for its echo was sent before the peer saw that throw (the link keeps
    // the order), so it is for an earlier one and does not end ours.
    void HandleReady();
    // The common sends of both sides.
    void SendThrow(float x0, float y0, float vx0, float vy, float ax);
    void SendReady();
    void SendEnd();

    Role role;
    std::unique_ptr<NetSystem> transport;
    NetGame* game = nullptr;
    // The type of the last command sent that waits for its echo, or -1; for a throw, its values.
    int32_t lastSent = -1;
    std::array<float, 5> lastThrow{};
    int64_t echoDeadline = 0;
    Clock now;
    // The loss of the connection has been told to the game (once per connection).
    bool lossReported = false;
    int32_t readies = 0;
};
