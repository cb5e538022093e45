#pragma once

#include "bowling/net/NetGameHandler.h"

// The hosting side: chooses pin size and lane, seeds and starts the game; the client echoes its
// commands, and the echoes are dropped (the host knows what it sent).
class HostNetGameHandler final : public NetGameHandler {
public:
    explicit HostNetGameHandler(std::unique_ptr<NetSystem> transport)
        : NetGameHandler(Host, std::move(transport)) {}

    bool OpenSession(int32_t a, int32_t b) override;
    bool CloseSession(int32_t a, int32_t b) override;
    void PollGame(bool sendEmpty) override;
    // The seed is the game's clock modulo 65536; both devices reseed with it.
    void SendInitGame(int16_t playerCount, int16_t clientIndex) override;
    void SendChooseSkin(int16_t lane) override;
    void SendChooseDifficulty(int16_t pinSize) override;
    void SendStartGame() override;
    void SendStartMainAnim(float x0, float y0, float vx0, float vy, float ax) override {
        SendThrow(x0, y0, vx0, vy, ax);
    }
    void SendReadyForNextTurn() override { SendReady(); }
    void SendEndGame() override { SendEnd(); }

private:
    // The game was started after the last init was sent.
    bool startedSinceInit = false;
};
