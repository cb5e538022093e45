/*
 * Exercises the network link end to end on the loopback address. Two BluetoothNetSystem objects
 * built over the LAN link stack find each other by a discovery search, connect, exchange packets
 * and notice a disconnect. One test drives the raw LinkStack through a listener and a socket that
 * never reads. Each test advances both sides with Poll in a loop that has a deadline, or with
 * WaitUntil where the raw stack reports through listener callbacks. The last test checks that a
 * Bluetooth stack without an adapter fails as the game expects and that LinkChoice falls back to
 * the LAN.
 */
#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/LinkChoice.h"
#include "bowling/net/NetPackets.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A discovery port of this test's own, derived from its process id so that two test runs at
// once do not answer each other; everything stays on the loopback address.
uint16_t TestPort() {
    // The remainder keeps the port in 40000..59999; for example pid 123456 gives 40000 + 3456 =
    // 43456.
    return static_cast<uint16_t>(40000 + ::getpid() % 20000);
}

std::unique_ptr<BluetoothNetSystem> LoopbackNet(const std::string& name = "Lane Seven") {
    Platform::LanLinkOptions options;
    options.hostName = name;
    options.service = BluetoothNetSystem::ServiceGuid;
    options.discoveryPort = TestPort();
    options.bindAddress = "127.0.0.1";
    options.searchAddress = "127.0.0.1";
    options.searchMilliseconds = 300;
    return std::make_unique<BluetoothNetSystem>(Platform::CreateLanLink(options));
}

// Polls both sides until done() or about five seconds pass.
template <typename Done>
bool PollUntil(BluetoothNetSystem& a, BluetoothNetSystem& b, Done&& done) {
    // 500 rounds with a 10 ms sleep make the five seconds. Both sides are polled every round
    // because either may have to answer the other before done() can turn true.
    for (int i = 0; i < 500; ++i) {
        a.Poll();
        b.Poll();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(LanLink, TwoProgramsFindEachOtherConnectTalkAndNoticeTheEnd) {
    std::unique_ptr<BluetoothNetSystem> host = LoopbackNet();
    std::unique_ptr<BluetoothNetSystem> client = LoopbackNet();
    ASSERT_EQ(host->StartHost(), NET_OK);
    ASSERT_EQ(client->SearchHosts(), NET_OK);
    ASSERT_TRUE(PollUntil(*host, *client, [&] { return client->IsSearchComplete(); }));
    // The search ends within its window, and exactly one host must have answered: the one started
    // above.
    ASSERT_EQ(client->GetState(), NET_SEARCH_DONE);
    ASSERT_EQ(client->GetHosts().size(), 1u);
    EXPECT_EQ(client->GetHosts()[0]->GetName().ToUtf8(), "Lane Seven");

    // DiscoverService comes before ConnectTo. The connection counts only once both ends report
    // NET_CONNECTED.
    NetHost& found = *client->GetHosts()[0];
    ASSERT_EQ(client->DiscoverService(found), NET_OK);
    ASSERT_EQ(client->ConnectTo(found), NET_OK);
    ASSERT_TRUE(PollUntil(*host, *client, [&] {
        return host->GetState() == NET_CONNECTED && client->GetState() == NET_CONNECTED;
    }));
    EXPECT_TRUE(client->IsOutgoing());
    EXPECT_FALSE(host->IsOutgoing());

    // Each side sends one packet and must receive the other's. The lambda keeps the first packet
    // each side gets, so later rounds do not overwrite it with nullptr.
    ASSERT_TRUE(client->SendPacket(PkStartMainAnim(1.0f, 2.0f, 3.0f, 4.0f, 5.0f)));
    ASSERT_TRUE(host->SendPacket(PkInitGame({3, 1, 258, 7})));
    std::unique_ptr<NetPacket> atHost;
    std::unique_ptr<NetPacket> atClient;
    ASSERT_TRUE(PollUntil(*host, *client, [&] {
        if (!atHost)
            atHost = host->ReceivePacket();
        if (!atClient)
            atClient = client->ReceivePacket();
        return atHost && atClient;
    }));
    // The casts hold only because each side received the one packet type the other sent.
    EXPECT_EQ(static_cast<const PkStartMainAnim&>(*atHost).values[3], 4.0f);
    EXPECT_EQ(static_cast<const PkInitGame&>(*atClient).values[2], 258);

    // The host goes away: the client's connection ends within a few polls.
    host.reset();
    // Destroying the host closes its end. Only the client is polled now, for up to five seconds,
    // until its state falls back to NET_IDLE.
    for (int i = 0; i < 500 && client->GetState() != NET_IDLE; ++i) {
        client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(client->GetState(), NET_IDLE);
}

// A peer on the loopback address that connects to a port and never reads a byte.
struct DeafPeer {
    // The 1024-byte receive buffer is set before connect, so the peer's side fills after little
    // data and the host's back-pressure starts soon. The connect result is stored for the test to
    // assert.
    explicit DeafPeer(uint16_t port) {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 1024;
        (void)::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        connected = ::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~DeafPeer() { ::close(socket); }
    int socket = -1;
    bool connected = false;
};

// The test thread waits on these flags without polling the stack, so the callbacks arrive from
// another thread. That is why the flags are atomic and devices is guarded by a mutex.
class Recorder final : public Platform::LinkListener {
public:
    void OnDeviceFound(const Platform::LinkDevice& device) override {
        std::lock_guard lock(mutex);
        devices.push_back(device);
    }
    void OnInquiryComplete() override { searched = true; }
    void OnDiscoveryComplete() override {}
    void OnIncomingConnection() override { incoming = true; }
    void OnConnected() override { connected = true; }
    void OnDataReceived(const uint8_t*, size_t) override {}
    void OnCongestion(bool) override {}
    void OnRemoteDisconnected() override { gone = true; }

    std::mutex mutex;
    std::vector<Platform::LinkDevice> devices;
    std::atomic<bool> searched{false}, incoming{false}, connected{false}, gone{false};
};

// Up to 1000 checks 5 ms apart, about five seconds. done() is evaluated once more at the end, so a
// condition that turned true during the last sleep still counts.
template <typename Done>
bool WaitUntil(Done&& done) {
    for (int i = 0; i < 1000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

TEST(LanLink, APeerThatReadsNothingLosesTheLinkAndWritesNeverWait) {
    Platform::LanLinkOptions options;
    options.service = BluetoothNetSystem::ServiceGuid;
    options.discoveryPort = TestPort();
    options.bindAddress = "127.0.0.1";
    options.searchAddress = "127.0.0.1";
    std::unique_ptr<Platform::LinkStack> host = Platform::CreateLanLink(options);
    Recorder heard;
    host->SetListener(&heard);
    ASSERT_TRUE(host->RegisterService("unused"));
    // The game port is what a search answers with.
    std::unique_ptr<Platform::LinkStack> finder = Platform::CreateLanLink(options);
    Recorder found;
    finder->SetListener(&found);
    ASSERT_TRUE(finder->StartInquiry());
    ASSERT_TRUE(WaitUntil([&] { return found.searched.load(); }));
    ASSERT_EQ(found.devices.size(), 1u);
    uint16_t port = 0;
    // ReadServiceChannel yields the port the found device answered with, and the deaf peer
    // connects to that port directly.
    ASSERT_TRUE(finder->ReadServiceChannel(found.devices[0], port));

    DeafPeer deaf(port);
    ASSERT_TRUE(deaf.connected);
    ASSERT_TRUE(WaitUntil([&] { return heard.incoming.load(); }));
    // The host takes the pending connection only after Accept, and OnConnected is reported after
    // that.
    host->Accept();
    ASSERT_TRUE(WaitUntil([&] { return heard.connected.load(); }));
    // Writes go on being taken (queued) until the peer has let too much pile up; then the link
    // is refused and ends as lost. Not one write waits for the peer: the bytes go out on the
    // channel's own thread.
    const std::vector<uint8_t> block(4096, 0x42);
    // 100000 blocks of 4096 bytes, about 400 MB, bound the loop so a stack that never refuses ends
    // the test instead of running on.
    int taken = 0;
    while (taken < 100000 && host->Write(block.data(), block.size()))
        ++taken;
    EXPECT_LT(taken, 100000) << "the peer never read, yet every write was taken";
    EXPECT_TRUE(WaitUntil([&] { return heard.gone.load(); }));
    // Once the link is lost, further writes are refused.
    EXPECT_FALSE(host->Write(block.data(), block.size()));
}

TEST(LanLink, ASearchOfOneComputerByNameFindsItsGame) {
    std::unique_ptr<BluetoothNetSystem> host = LoopbackNet("By Name");
    Platform::LanLinkOptions options;
    options.service = BluetoothNetSystem::ServiceGuid;
    options.discoveryPort = static_cast<uint16_t>(TestPort() + 1); // not the host's
    options.bindAddress = "127.0.0.1";
    options.searchAddress = "127.0.0.1";
    options.searchMilliseconds = 300;
    BluetoothNetSystem client(Platform::CreateLanLink(options));
    ASSERT_EQ(host->StartHost(), NET_OK);
    // The search is aimed at one computer by name and at the host's discovery port, not at the
    // client's own port, which differs by one.
    ASSERT_EQ(client.SearchHostAt("localhost", TestPort()), NET_OK);
    ASSERT_TRUE(PollUntil(*host, client, [&] { return client.IsSearchComplete(); }));
    ASSERT_EQ(client.GetHosts().size(), 1u);
    EXPECT_EQ(client.GetHosts()[0]->GetName().ToUtf8(), "By Name");
    // Looked up and connected without a wait of the caller.
    ASSERT_EQ(client.LookUpAndConnect(*client.GetHosts()[0]), NET_OK);
    EXPECT_TRUE(client.GetState() == NET_CONNECTING || client.GetState() == NET_CONNECTED);
    ASSERT_TRUE(PollUntil(*host, client, [&] {
        return host->GetState() == NET_CONNECTED && client.GetState() == NET_CONNECTED;
    }));

    // A name nobody has ends the search empty.
    ASSERT_EQ(client.SearchHostAt("no-such-host.invalid", TestPort()), NET_OK);
    ASSERT_TRUE(PollUntil(*host, client, [&] { return client.IsSearchComplete(); }));
    EXPECT_TRUE(client.GetHosts().empty());
}

// b is polled but never started as a host, so nothing answers a's search. The search still ends in
// NET_SEARCH_DONE.
TEST(LanLink, ASearchWithNoHostEndsEmpty) {
    std::unique_ptr<BluetoothNetSystem> a = LoopbackNet();
    std::unique_ptr<BluetoothNetSystem> b = LoopbackNet();
    ASSERT_EQ(a->SearchHosts(), NET_OK);
    ASSERT_TRUE(PollUntil(*a, *b, [&] { return a->IsSearchComplete(); }));
    EXPECT_TRUE(a->GetHosts().empty());
    EXPECT_EQ(a->GetState(), NET_SEARCH_DONE);
}

} // namespace

namespace {

// Runs only where Unavailable() gives a reason, that is, with no adapter; on a machine with one
// the test is skipped.
TEST(LinkChoice, WithoutAnAdapterBluetoothFailsAsTheGameExpectsAndTheLanStandsIn) {
    std::unique_ptr<Platform::LinkStack> bluetooth =
        Platform::CreateBluetoothLink(BluetoothNetSystem::ServiceGuid);
    if (bluetooth->Unavailable().empty())
        GTEST_SKIP() << "this machine has a Bluetooth adapter";
    BluetoothNetSystem net(std::move(bluetooth));
    // Hosting and searching each fail with their own code, and the state stays NET_IDLE.
    EXPECT_EQ(net.StartHost(), NET_HOST_FAILED);
    EXPECT_EQ(net.SearchHosts(), NET_SEARCH_FAILED);
    EXPECT_EQ(net.GetState(), NET_IDLE);

    LinkChoice choice;
    // With the default kind and loopbackOnly, CreateLinkStack still returns a stack and writes a
    // note that the local network is used instead.
    choice.loopbackOnly = true;
    std::string note;
    ASSERT_NE(CreateLinkStack(choice, note), nullptr);
    EXPECT_NE(note.find("playing over the local network instead"), std::string::npos) << note;
    // Asking for the LAN directly returns a stack and leaves note empty, so each call replaces the
    // previous note.
    choice.kind = LinkChoice::Kind::Lan;
    ASSERT_NE(CreateLinkStack(choice, note), nullptr);
    EXPECT_TRUE(note.empty());

    LinkChoice::Kind kind{};
    // Parse accepts the lower-case name only; "LAN" is rejected.
    EXPECT_TRUE(LinkChoice::Parse("lan", kind));
    EXPECT_EQ(kind, LinkChoice::Kind::Lan);
    EXPECT_FALSE(LinkChoice::Parse("LAN", kind));
}

} // namespace
