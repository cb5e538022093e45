#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/NetPackets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto owned = std::make_unique<ScriptedStack>();
    ScriptedStack* stack = owned.get();
    BluetoothNetSystem net(std::move(owned));
    stack->listener->OnConnected();
    size_t at = 0;
    while (at < size) {
        // One byte says how big the next piece is (up to 1 KiB, in steps of four).
        const size_t piece = std::min<size_t>(size - at - 1, static_cast<size_t>(data[at]) * 4);
        stack->listener->OnDataReceived(data + at + 1, piece);
        at += 1 + piece;
        net.Poll();
        while (std::unique_ptr<NetPacket> packet = net.ReceivePacket()) {
            // Echo what came, as the client does: serialising what was read must work.
            (void)net.SendPacket(*packet);
        }
        if (net.GetState() == NET_IDLE)
            stack->listener->OnConnected();
    }
    return 0;
}
