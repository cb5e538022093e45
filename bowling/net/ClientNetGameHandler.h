#pragma once

#include "bowling/net/NetGameHandler.h"

// The joining side: applies the host's commands and echoes them; the host's choices made
// locally go to the game's own screens and nowhere else.
class ClientNetGameHandler final : public NetGameHandler {
public:
    explicit ClientNetGameHandler(std::unique_ptr<NetSystem> transport)
        : NetGameHandler(Client, std::move(transport)) {}

    bool OpenSession(int32_t a, int32_t b) override;
    bool CloseSession(int32_t a, int32_t b) override;
    // sendEmpty: an empty packet goes first (the host drops it).
    void PollGame(bool sendEmpty) override;
    void SendInitGame(int16_t, int16_t) override {}
    void SendChooseSkin(int16_t lane) override;
    void SendChooseDifficulty(int16_t pinSize) override;
    void SendStartGame() override {}
    void SendStartMainAnim(float x0, float y0, float vx0, float vy, float ax) override {
        SendThrow(x0, y0, vx0, vy, ax);
    }
    void SendReadyForNextTurn() override { SendReady(); }
    void SendEndGame() override { SendEnd(); }
};
