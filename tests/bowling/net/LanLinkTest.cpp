#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/LinkChoice.h"
#include "bowling/net/NetPackets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

// A discovery port of this test's own, derived from its process id so that two test runs at
// once do not answer each other; everything stays on the loopback address.
uint16_t TestPort() {
    return static_cast<uint16_t>(40000 + ::getpid() % 20000);
}

std::unique_ptr<BluetoothNetSystem> LoopbackNet() {
    Platform::LanLinkOptions options;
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
    ASSERT_EQ(client->GetState(), NET_SEARCH_DONE);
    ASSERT_EQ(client->GetHosts().size(), 1u);
    EXPECT_EQ(client->GetHosts()[0]->GetName().ToUtf8(), "Tolvarin Server");

    NetHost& found = *client->GetHosts()[0];
    ASSERT_EQ(client->DiscoverService(found), NET_OK);
    ASSERT_EQ(client->ConnectTo(found), NET_OK);
    ASSERT_TRUE(PollUntil(*host, *client, [&] {
        return host->GetState() == NET_CONNECTED && client->GetState() == NET_CONNECTED;
    }));
    EXPECT_TRUE(client->IsOutgoing());
    EXPECT_FALSE(host->IsOutgoing());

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
    EXPECT_EQ(static_cast<const PkStartMainAnim&>(*atHost).values[3], 4.0f);
    EXPECT_EQ(static_cast<const PkInitGame&>(*atClient).values[2], 258);

    // The host goes away: the client's connection ends within a few polls.
    host.reset();
    for (int i = 0; i < 500 && client->GetState() != NET_IDLE; ++i) {
        client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(client->GetState(), NET_IDLE);
}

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

TEST(LinkChoice, WithoutAnAdapterBluetoothFailsAsTheGameExpectsAndTheLanStandsIn) {
    std::unique_ptr<Platform::LinkStack> bluetooth =
        Platform::CreateBluetoothLink(BluetoothNetSystem::ServiceGuid);
    if (bluetooth->Unavailable().empty())
        GTEST_SKIP() << "this machine has a Bluetooth adapter";
    BluetoothNetSystem net(std::move(bluetooth));
    EXPECT_EQ(net.StartHost(), NET_HOST_FAILED);
    EXPECT_EQ(net.SearchHosts(), NET_SEARCH_FAILED);
    EXPECT_EQ(net.GetState(), NET_IDLE);

    LinkChoice choice;
    choice.loopbackOnly = true;
    std::string note;
    ASSERT_NE(CreateLinkStack(choice, note), nullptr);
    EXPECT_NE(note.find("playing over the local network instead"), std::string::npos) << note;
    choice.kind = LinkChoice::Kind::Lan;
    ASSERT_NE(CreateLinkStack(choice, note), nullptr);
    EXPECT_TRUE(note.empty());

    LinkChoice::Kind kind{};
    EXPECT_TRUE(LinkChoice::Parse("lan", kind));
    EXPECT_EQ(kind, LinkChoice::Kind::Lan);
    EXPECT_FALSE(LinkChoice::Parse("LAN", kind));
}

} // namespace
