#pragma once

#include "bowling/net/BTNetHost.h"
#include "bowling/net/NetSystem.h"
#include "bowling/net/PacketFramer.h"
#include "platform/link/LinkStack.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>

// The transport over a link stack (Bluetooth through BlueZ, or the LAN stand-in): the states,
// the host list, the framing and the notifications. The stack calls its notifications on its
// own threads; they only record what happened, and Poll acts on it on the game's thread. No
// operation waits on the network: a look-up and the connect after it run on the stack's
// threads while the game goes on, and every call's duration is measured, so a test can show
// that none held a frame.
class BluetoothNetSystem final : public NetSystem, private Platform::LinkListener {
public:
    static constexpr const char* ServiceName = "Tolvarin Server";
    // {214BDE00-549A-40B5-8920-78549F9985D4}
    static const std::array<uint8_t, 16> ServiceGuid;
    // How long a service look-up may run before the connect gives up on it.
    static constexpr std::chrono::milliseconds DiscoveryLimit{30000};

    explicit BluetoothNetSystem(std::unique_ptr<Platform::LinkStack> stack);
    ~BluetoothNetSystem() override;

    int32_t OpenSession(int32_t, int32_t) override { return 0; }
    int32_t CloseSession(int32_t, int32_t) override { return 0; }
    int32_t StartHost() override;
    int32_t ConnectTo(NetHost& host) override;
    int32_t Disconnect() override;
    int32_t SearchHosts() override;
    // A search that asks one computer by name or address (and the port it answers searches
    // on); found like any other search.
    int32_t SearchHostAt(const std::string& host, uint16_t port);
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
    // A received packet waits to be taken.
    [[nodiscard]] bool HasPacket() const { return !received.empty(); }
    // Starts the service look-up on the host: NET_OK when the host's service is known already,
    // NET_SERVICE_NOT_FOUND when a finished look-up did not find it, NET_PENDING while it runs.
    int32_t DiscoverService(NetHost& host);
    // Looks the service up and connects to it, without waiting: the state is NET_CONNECTING at
    // once; a look-up that finds nothing or a connect that fails returns to NET_SEARCH_DONE
    // with the reason kept for TakeFailure.
    int32_t LookUpAndConnect(NetHost& host);
    // The reason the last look-up and connect failed (NET_SERVICE_NOT_FOUND or
    // NET_CONNECT_FAILED), once; NET_OK when there is none.
    int32_t TakeFailure();
    [[nodiscard]] bool IsListening() const { return listening; }
    [[nodiscard]] bool IsOutgoing() const { return outgoing; }

    // The longest any call of the game's thread spent in this transport, in microseconds, and
    // which call it was.
    [[nodiscard]] int64_t LongestCallMicroseconds() const { return longestCall; }
    [[nodiscard]] const char* LongestCallName() const { return longestCallName; }
    // Calls of the game's thread during which it gave up the processor to wait (on a lock, a
    // socket): none, when the link never held the game.
    [[nodiscard]] int64_t CallsThatWaited() const { return callsThatWaited; }
    [[nodiscard]] const char* LastCallThatWaited() const { return lastWaitedName; }

private:
    // Measures one call of the game's thread.
    class CallTimer {
    public:
        CallTimer(BluetoothNetSystem& net, const char* name)
            : net(net), name(name), waits(Platform::ThreadWaitCount()),
              start(std::chrono::steady_clock::now()) {}
        ~CallTimer();
        CallTimer(const CallTimer&) = delete;
        CallTimer& operator=(const CallTimer&) = delete;

    private:
        BluetoothNetSystem& net;
        const char* name;
        uint64_t waits;
        std::chrono::steady_clock::time_point start;
    };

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
    // Reads the looked-up channel into the host; false when the service is not there.
    bool ReadChannel(BTNetHost& host);
    // The look-up of LookUpAndConnect has ended (or run out of time): connect or give up.
    void FinishLookUp();
    void Fail(int32_t result);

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
    std::atomic<bool> discoveryDone{false};

    // Devices are found on the stack's thread and join the list on the game's.
    std::mutex foundMutex;
    std::vector<Platform::LinkDevice> found;
    std::vector<std::unique_ptr<NetHost>> hosts;

    // The host a look-up runs for (one of hosts), and when that look-up gives up.
    BTNetHost* lookingUp = nullptr;
    std::chrono::steady_clock::time_point lookUpEnd{};
    int32_t failure = NET_OK;

    PacketFramer receiveBuffer;
    PacketSendBuffer sendBuffer;
    std::deque<std::unique_ptr<NetPacket>> received;
    int64_t longestCall = 0;
    const char* longestCallName = "none";
    int64_t callsThatWaited = 0;
    const char* lastWaitedName = "none";
    // Time spent in the listener (the screen's own work) is not the link's.
    std::chrono::steady_clock::duration listenerTime{};
};
