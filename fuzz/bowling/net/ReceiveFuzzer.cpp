#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/ClientNetGameHandler.h"
#include "bowling/net/HostNetGameHandler.h"
#include "bowling/net/NetGame.h"
#include "bowling/net/NetPackets.h"
#include "bowling/net/PeerChecks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A stack whose notifications the fuzzer plays: the peer's bytes arrive in pieces whose sizes
// the input chooses, with polls in between, as they would from a real channel.
class ScriptedStack final : public Platform::LinkStack {
public:
    void SetListener(Platform::LinkListener* l) override { listener = l; }
    bool StartInquiry() override { return true; }
    void StopInquiry() override {}
    void StartDiscovery(const Platform::LinkDevice&) override {}
    bool ReadServiceChannel(const Platform::LinkDevice&, uint16_t&) override { return false; }
    bool RegisterService(const std::string&) override { return true; }
    void DeregisterService() override {}
    void Accept() override {}
    bool Connect(const Platform::LinkDevice&, uint16_t) override { return true; }
    void Disconnect() override {}
    bool Write(const uint8_t*, size_t) override { return true; }
    std::string Unavailable() const override { return {}; }
    Platform::LinkListener* listener = nullptr;
};

void Require(bool holds) {
    if (!holds)
        std::abort();
}

// A game that stops the run when a value the handler should have refused reaches it, and
// answers the way the real game does (goes on to its next turn after a replayed throw), so
// that the sending paths run too.
class CheckingGame final : public NetGame {
public:
    void ConnectionLost() override {}
    bool InitGame(int32_t count, int32_t local) override {
        Require(PeerChecks::IsPlayerCount(count) && PeerChecks::IsPlayerIndex(local, count));
        return true;
    }
    bool PeerStartedGame() override { return true; }
    bool PeerChosePinSize(int32_t pinSize) override {
        Require(PeerChecks::IsPinSize(pinSize));
        return true;
    }
    bool PeerChoseLane(int32_t lane) override {
        Require(PeerChecks::IsLane(lane));
        return true;
    }
    void PeerEndedGame() override {}
    bool PeerThrew(const std::array<float, 5>& values) override {
        Require(PeerChecks::IsThrow(values) && values[3] > 0.0f && std::isfinite(values[3]));
        ++throws;
        return true;
    }
    void PeerReady() override {}
    void GoToNextTurn() override {}
    void SeedRandom(uint16_t) override {}
    [[nodiscard]] int32_t PinSetting() const override { return 8; }
    void StorePinSetting(int32_t pinSize) override { Require(PeerChecks::IsPinSize(pinSize)); }
    [[nodiscard]] uint32_t TickCount() const override { return 1234; }
    int32_t throws = 0;
};

struct Side {
    template <class Handler>
    static Side Make() {
        auto owned = std::make_unique<ScriptedStack>();
        Side side;
        side.stack = owned.get();
        side.handler =
            std::make_unique<Handler>(std::make_unique<BluetoothNetSystem>(std::move(owned)));
        side.handler->SetGame(&side.game);
        side.stack->listener->OnConnected();
        return side;
    }
    ScriptedStack* stack = nullptr;
    std::unique_ptr<CheckingGame> gameOwner = std::make_unique<CheckingGame>();
    CheckingGame& game = *gameOwner;
    std::unique_ptr<NetGameHandler> handler;
};

} // namespace

// The peer's bytes go through the framing and every packet through both protocol handlers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Side host = Side::Make<HostNetGameHandler>();
    Side client = Side::Make<ClientNetGameHandler>();
    host.handler->SendInitGame(2, 1);
    size_t at = 0;
    while (at < size) {
        // One byte says how big the next piece is (up to 1 KiB, in steps of four); its lowest
        // bit also says whether the client sends its empty packet first.
        const uint8_t control = data[at];
        const size_t piece = std::min<size_t>(size - at - 1, static_cast<size_t>(control) * 4);
        for (Side* side : {&host, &client}) {
            side->stack->listener->OnDataReceived(data + at + 1, piece);
            const int32_t throwsBefore = side->game.throws;
            side->handler->PollGame((control & 1) != 0);
            if (side->game.throws != throwsBefore)
                side->handler->SendReadyForNextTurn();
            if (side->handler->Transport().GetState() == NET_IDLE)
                side->stack->listener->OnConnected();
        }
        at += 1 + piece;
    }
    return 0;
}
