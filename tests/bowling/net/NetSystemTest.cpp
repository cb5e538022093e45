/*
 * Drives BluetoothNetSystem through a fake link stack that records each call and lets a test fire
 * the stack's notifications by hand, and through a Recorder that captures the events the system
 * sends to the game. Stack notifications only queue work: accepting a connection, changing state,
 * writing queued packets and handing out received ones all happen inside Poll. Fixture passes
 * ownership of the fake to the system and keeps a raw pointer to it for inspection.
 */
#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/NetPackets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A link stack that does what it is told and lets the test play the stack's notifications.
class FakeStack final : public Platform::LinkStack {
public:
    // The tests call straight through this pointer, so the system must have registered itself
    // before the first notification is played.
    void SetListener(Platform::LinkListener* l) override { listener = l; }
    bool StartInquiry() override { return inquiryWorks; }
    void StopInquiry() override {}
    // Discovery finishes at once, inside the call, so DiscoverService sees its completion without
    // any Poll.
    void StartDiscovery(const Platform::LinkDevice&) override { listener->OnDiscoveryComplete(); }
    bool ReadServiceChannel(const Platform::LinkDevice& device, uint16_t& channel) override {
        channel = 0x1001;
        return device.name == "offers";
    }
    bool RegisterService(const std::string& name) override {
        registered = name;
        // Clearing hostWorks makes registration fail, which StartHost must report as
        // NET_HOST_FAILED.
        return hostWorks;
    }
    void DeregisterService() override {}
    void Accept() override { ++accepts; }
    bool Connect(const Platform::LinkDevice&, uint16_t channel) override {
        connectedChannel = channel;
        return true;
    }
    void Disconnect() override { ++disconnects; }
    // Each Write is kept as its own entry, so a test can count how many batches left, not just how
    // many bytes.
    bool Write(const uint8_t* data, size_t length) override {
        writes.emplace_back(data, data + length);
        return true;
    }
    std::string Unavailable() const override { return {}; }

    Platform::LinkListener* listener = nullptr;
    bool inquiryWorks = true;
    bool hostWorks = true;
    std::string registered;
    int accepts = 0;
    int disconnects = 0;
    uint16_t connectedChannel = 0;
    std::vector<std::vector<uint8_t>> writes;
};

class Recorder final : public CEventHandler {
public:
    int32_t OnEvent(int32_t message, int32_t parameter, int32_t, int32_t) override {
        events.push_back({message, parameter});
        return message;
    }
    std::vector<std::pair<int32_t, int32_t>> events;
};

struct Fixture {
    Fixture() {
        auto owned = std::make_unique<FakeStack>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards;
        // the object stays alive while net owns it.
        stack = owned.get();
        net = std::make_unique<BluetoothNetSystem>(std::move(owned));
        net->SetListener(&recorder);
    }
    FakeStack* stack;
    std::unique_ptr<BluetoothNetSystem> net;
    Recorder recorder;
};

Platform::LinkDevice Device(const std::string& name) {
    Platform::LinkDevice d;
    d.name = name;
    return d;
}

TEST(BluetoothNetSystem, HostingAcceptsInPollAndReportsEachChangeOnce) {
    Fixture f;
    ASSERT_EQ(f.net->StartHost(), NET_OK);
    EXPECT_EQ(f.stack->registered, "Tolvarin Server");
    EXPECT_TRUE(f.net->IsListening());
    // Two polls but one recorded event: a state is reported only when it changes.
    f.net->Poll();
    f.net->Poll();
    EXPECT_EQ(f.recorder.events, (std::vector<std::pair<int32_t, int32_t>>{{11000, NET_HOSTING}}));

    // The notification only queues the accept.
    f.stack->listener->OnIncomingConnection();
    EXPECT_EQ(f.stack->accepts, 0); // accepted on the game's thread, not the stack's
    f.net->Poll();
    EXPECT_EQ(f.stack->accepts, 1);
    f.stack->listener->OnConnected();
    f.net->Poll();
    EXPECT_TRUE(f.net->IsConnected());
    EXPECT_FALSE(f.net->IsOutgoing());
    EXPECT_EQ(f.recorder.events.back(), (std::pair<int32_t, int32_t>{11000, NET_CONNECTED}));

    f.stack->hostWorks = false;
    EXPECT_EQ(f.net->StartHost(), NET_HOST_FAILED);
}

TEST(BluetoothNetSystem, SearchListsEveryAnswerAndConnectsToTheServiceFound) {
    Fixture f;
    ASSERT_EQ(f.net->SearchHosts(), NET_OK);
    EXPECT_EQ(f.net->GetState(), NET_SEARCHING);
    f.stack->listener->OnDeviceFound(Device("offers"));
    f.stack->listener->OnDeviceFound(Device("offers")); // answered twice: listed twice
    f.stack->listener->OnDeviceFound(Device("lacks"));
    f.stack->listener->OnInquiryComplete();
    f.net->Poll();
    EXPECT_TRUE(f.net->IsSearchComplete());
    // Duplicate answers are not merged and arrival order is kept, so index 2 is "lacks".
    ASSERT_EQ(f.net->GetHosts().size(), 3u);
    EXPECT_EQ(f.net->GetHosts()[2]->GetName().ToUtf8(), "lacks");

    EXPECT_EQ(f.net->DiscoverService(*f.net->GetHosts()[2]), NET_SERVICE_NOT_FOUND);
    // A host whose service discovery failed cannot be connected to.
    EXPECT_EQ(f.net->ConnectTo(*f.net->GetHosts()[2]), NET_CONNECT_FAILED);
    ASSERT_EQ(f.net->DiscoverService(*f.net->GetHosts()[0]), NET_OK);
    EXPECT_TRUE(f.net->GetHosts()[0]->HasService());
    ASSERT_EQ(f.net->ConnectTo(*f.net->GetHosts()[0]), NET_OK);
    EXPECT_EQ(f.stack->connectedChannel, 0x1001);
    EXPECT_EQ(f.net->GetState(), NET_CONNECTING);

    // Dropped before it opened: back to the list, which is still there.
    f.stack->listener->OnRemoteDisconnected();
    f.net->Poll();
    // NET_SEARCH_DONE rather than idle, because a search had finished before the connect.
    EXPECT_EQ(f.net->GetState(), NET_SEARCH_DONE);
    EXPECT_EQ(f.net->GetHosts().size(), 3u);

    f.stack->inquiryWorks = false;
    EXPECT_EQ(f.net->SearchHosts(), NET_SEARCH_FAILED);
}

TEST(BluetoothNetSystem, PacketsLeaveTogetherAtPollAndArriveInOrder) {
    Fixture f;
    f.stack->listener->OnConnected();
    ASSERT_TRUE(f.net->SendPacket(PkStartGame()));
    ASSERT_TRUE(f.net->SendPacket(PkChooseSkin({1})));
    EXPECT_TRUE(f.stack->writes.empty());
    f.net->Poll();
    ASSERT_EQ(f.stack->writes.size(), 1u);
    // Both packets went out in one write, each as a two-byte length that counts its tag and
    // payload, then the tag: StartGame has length 2, ChooseSkin({1}) has length 4 with payload 1,
    // 0.
    EXPECT_EQ(f.stack->writes[0], (std::vector<uint8_t>{2, 0, 'S', 'G', 4, 0, 'C', 'H', 1, 0}));

    // Congested: nothing goes out until the channel frees up.
    f.stack->listener->OnCongestion(true);
    ASSERT_TRUE(f.net->SendPacket(PkEmpty()));
    f.net->Poll();
    // While congested, Poll leaves the queued packet unwritten.
    EXPECT_EQ(f.stack->writes.size(), 1u);
    f.stack->listener->OnCongestion(false);
    f.net->Poll();
    EXPECT_EQ(f.stack->writes.size(), 2u);

    const uint8_t two[] = {2, 0, 'E', 'G', 2, 0, 'R', 'T'};
    // One chunk holding two packets; Poll splits it and ReceivePacket returns them in order.
    f.stack->listener->OnDataReceived(two, sizeof two);
    EXPECT_EQ(f.net->ReceivePacket(), nullptr); // nothing before Poll
    f.net->Poll();
    EXPECT_EQ(f.net->ReceivePacket()->GetType(), PkEndGame::Type);
    EXPECT_EQ(f.net->ReceivePacket()->GetType(), PkReadyForNextTurn::Type);
    EXPECT_EQ(f.net->ReceivePacket(), nullptr);
}

TEST(BluetoothNetSystem, AFullSendBufferIsFlushedBeforeItRefuses) {
    Fixture f;
    f.stack->listener->OnConnected();
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(f.net->SendPacket(PkStartMainAnim()));
    // No Poll ran, so SendPacket must write the buffer out itself once the next packet would not
    // fit.
    EXPECT_GE(f.stack->writes.size(), 2u); // sent early, never written past the buffer
    // Not connected: no way to make room, so the packet is refused.
    f.stack->listener->OnRemoteDisconnected();
    // With no link, the buffer fills and cannot be emptied, so the following packet is refused.
    for (int i = 0; i < 400; ++i)
        (void)f.net->SendPacket(PkStartMainAnim());
    EXPECT_FALSE(f.net->SendPacket(PkStartMainAnim()));
}

TEST(BluetoothNetSystem, AHostilePeerOrALostOneEndsTheConnection) {
    Fixture f;
    f.stack->listener->OnConnected();
    f.net->Poll();
    std::vector<uint8_t> flood(5000, 0x55);
    // Bytes that do not form acceptable packets make the system disconnect on its own: one
    // Disconnect call, state idle, and the idle change reported.
    f.stack->listener->OnDataReceived(flood.data(), flood.size());
    f.net->Poll();
    EXPECT_EQ(f.net->GetState(), NET_IDLE);
    EXPECT_FALSE(f.net->IsConnected());
    EXPECT_EQ(f.stack->disconnects, 1);
    EXPECT_EQ(f.recorder.events.back(), (std::pair<int32_t, int32_t>{11000, NET_IDLE}));

    f.stack->listener->OnConnected();
    f.net->Poll();
    // A connection lost after it opened goes to idle, not back to a search list.
    f.stack->listener->OnRemoteDisconnected();
    f.net->Poll();
    EXPECT_EQ(f.net->GetState(), NET_IDLE);
}

} // namespace
