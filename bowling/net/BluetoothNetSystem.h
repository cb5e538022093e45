#pragma once

#include "bowling/net/BTNetHost.h"
#include "bowling/net/NetSystem.h"
#include "bowling/net/PacketFramer.h"
#include "platform/link/LinkStack.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

// The transport over a link stack (Bluetooth through BlueZ, or the LAN stand-in): the states,
// the host list, the framing and the notifications. The stack calls its notifications on its
// own threads; they only record what happened, and Poll acts on it on the game's thread.
class BluetoothNetSystem final : public NetSystem, private Platform::LinkListener {
public:
    static constexpr const char* ServiceName = "Tolvarin Server";
    // {214BDE00-549A-40B5-8920-78549F9985D4}
    static const std::array<uint8_t, 16> ServiceGuid;
    // How long a service look-up may block the game.
    static constexpr int32_t DiscoveryTimeoutMs = 30000;

    explicit BluetoothNetSystem(std::unique_ptr<Platform::LinkStack> stack);
    ~BluetoothNetSystem() override;

    int32_t OpenSession(int32_t, int32_t) override { return 0; }
    int32_t CloseSession(int32_t, int32_t) override { return 0; }
    int32_t StartHost() override;
    int32_t ConnectTo(NetHost& host) override;
    int32_t Disconnect() override;
    int32_t SearchHosts() override;
    bool SendPacket(const NetPacket& packet) override;
    std::unique_ptr<NetPacket> ReceivePacket() override;
    [[nodiscard]] bool IsSearchComplete() const override { return searchComplete; }
    [[nodiscard]] const std::vector<std::unique_ptr<NetHost>>& GetHosts() const override {
        return hosts;
    }
    void Poll() override;
    [[nodiscard]] int32_t GetState() const override { return state; }
    void SetListener(CEventHandler* l) override { listener = l; }

    [[nodiscard]] bool IsConnected() const { return connected; }
    int32_t DiscoverService(NetHost& host);
    [[nodiscard]] bool IsListening() const { return listening; }
    [[nodiscard]] bool IsOutgoing() const { return outgoing; }

private:
    void OnDeviceFound(const Platform::LinkDevice& device) override;
    void OnInquiryComplete() override;
    void OnDiscoveryComplete() override;
    void OnIncomingConnection() override;
    void OnConnected() override;
    void OnDataReceived(const uint8_t* data, size_t length) override;
    void OnCongestion(bool congested) override;
    void OnRemoteDisconnected() override;

    void SetState(int32_t newState);
    void Flush();
    void TakeFoundHosts();

    std::unique_ptr<Platform::LinkStack> stack;
    CEventHandler* listener = nullptr;

    std::atomic<int32_t> state{NET_IDLE};
    std::atomic<bool> changed{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> canSend{false};
    std::atomic<bool> listening{false};
    std::atomic<bool> outgoing{false};
    std::atomic<bool> searchComplete{false};
    std::atomic<bool> incomingPending{false};

    // Devices are found on the stack's thread and join the list on the game's.
    std::mutex foundMutex;
    std::vector<Platform::LinkDevice> found;
    std::vector<std::unique_ptr<NetHost>> hosts;

    std::mutex discoveryMutex;
    std::condition_variable discoveryCondition;
    bool discoveryDone = false;

    PacketFramer receiveBuffer;
    PacketSendBuffer sendBuffer;
    std::deque<std::unique_ptr<NetPacket>> received;
};
