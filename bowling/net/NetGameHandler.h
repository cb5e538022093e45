#pragma once

#include "bowling/net/NetSystem.h"

#include <cstdint>
#include <memory>

class NetGame;
class NetPacket;
class PkStartMainAnim;

// One side of the game protocol: owns the transport, turns the game's requests into packets and,
// once per frame, the received packets into calls on the game. The host decides (pin size, lane,
// seed, start); the client applies and echoes. Throws travel from whichever side throws.
class NetGameHandler {
public:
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

protected:
    NetGameHandler(Role role, std::unique_ptr<NetSystem> transport)
        : role(role), transport(std::move(transport)) {}

    // Steps both sides share.
    // Queues the packet; a command that waits for its echo becomes lastSent, but only when it
    // was queued: one the transport refused will never be echoed.
    bool Send(const NetPacket& packet, bool awaitsEcho);
    // The transport's Poll, then the game hears once that the connection went idle.
    void PollTransport();
    // A received throw: the peer's own (nothing of ours waits for an echo) is played and echoed;
    // otherwise it is the echo of ours. Either way nothing waits any more.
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
    // The type of the last command sent that waits for its echo, or -1.
    int32_t lastSent = -1;
    // The loss of the connection has been told to the game (once per connection).
    bool lossReported = false;
};
