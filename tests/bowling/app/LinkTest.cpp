#include "bowling/net/BluetoothNetSystem.h"
#include "bowling/net/NetPackets.h"
#include "bowling/net/PacketFramer.h"
#include "bowling/resources/TextTable.h"
#include "bowling/screens/BTConnectorMenu.h"
#include "platform/link/LinkStack.h"
#include "tests/bowling/app/BowlingPack.h"
#include "tests/common/FreePort.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>

namespace {

using namespace TestSupport;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> HeadlessEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// One copy of the program over the data pack the build generates, in a folder of its own (each
// keeps its own settings), on the loopback link with the test's port.
struct Player {
    Player() {
        std::filesystem::copy(TOLVARIN_PACK_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / "tolvarin");
        std::filesystem::remove(folder.Path() / "Settings.dat");
        exe = StageProgram(TOLVARIN_EXE, folder);
    }
    std::unique_ptr<Child> Start(const std::string& script, uint16_t port,
                                 std::vector<std::string> extra = {}) {
        WriteFile(folder / "run.script", script);
        std::vector<std::string> argv = {
            exe,         "--headless",      "--script",    folder / "run.script", "--link",
            "lan",       "--link-loopback", "--link-port", std::to_string(port),  "--link-name",
            "Lane Seven"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return std::make_unique<Child>(argv, HeadlessEnv, folder / "output.txt");
    }
    ProgramResult Run(const std::string& script, uint16_t port) {
        std::unique_ptr<Child> child = Start(script, port);
        ProgramResult r;
        r.exitCode = child->Wait(std::chrono::seconds(30));
        r.output = child->Output();
        return r;
    }

    TempFolder folder;
    std::string exe;
};

bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(ConnectorTexts, TheShippedPackHasEveryTextOfTheConnectionScreen) {
    TextTable table;
    ASSERT_TRUE(BowlingPack::LoadTexts(TOLVARIN_PACK_DIR, table));
    for (int32_t block : BTConnectorMenu::TextBlocks()) {
        EXPECT_LT(block, table.Count());
        EXPECT_FALSE(table.Text(block).empty()) << block;
        EXPECT_NE(table.Text(block), BTConnectorMenu::Undefined) << block;
    }
}

TEST(ConnectorTexts, ATextTheTableLacksShowsUndefined) {
    TempFolder folder;
    BowlingPack::Write(folder.Path());
    std::vector<BowlingPack::Block> blocks = BowlingPack::Blocks();
    blocks[21] = {20, 84, 200, 26, u"Host"};
    blocks[22] = {20, 116, 200, 26, u"Join"};
    blocks[34] = {18, 152, 0, 0, u"Nothing here"};
    // Without blocks 45 on, the Search button has no caption of its own.
    blocks.resize(45);
    BowlingPack::WriteBytes(folder.Path() / "eng.loc", BowlingPack::EncodeLoc(blocks));
    const std::string exe = StageProgram(TOLVARIN_EXE, folder);
    WriteFile(folder / "run.script", R"(click Multiplayer
click Join
await text Nothing here
expect text Undefined
click Undefined
expect link NET_SEARCHING
click Back
expect link NET_IDLE
)");
    const ProgramResult r =
        RunProgram({exe, "--headless", "--script", folder / "run.script", "--link", "lan",
                    "--link-loopback", "--link-port", std::to_string(FreeUdpPort())},
                   HeadlessEnv, folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(TolvarinLink, ASearchFindsTheHostAndBackClosesTheLink) {
    const uint16_t port = FreeUdpPort();
    Player host, joining;
    // A search finds the host, and Back returns to the menu with the link closed.
    std::unique_ptr<Child> hosting = host.Start(R"(click Multiplayer
expect screen BTConnectorMenu
expect text Play over a link
click Host a game
expect link NET_HOSTING
expect text Waiting for another player
dump
await link NET_CONNECTED
)",
                                                port);
    ASSERT_TRUE(WaitFor([&] { return hosting->Output().find("screen") != std::string::npos; }))
        << hosting->Output();
    const ProgramResult r = joining.Run(R"(click Multiplayer
click Join a game
expect link NET_SEARCHING
expect text Looking for games nearby…
await text Choose a game to join:
expect text Lane Seven
click Back
expect screen Menu
expect link NET_IDLE
)",
                                        port);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(hosting->Running()) << hosting->Output();
}

TEST(TolvarinLink, BadLinkOptionsAreRefusedWithExitTwo) {
    TempFolder folder;
    const std::string exe = StageProgram(TOLVARIN_EXE, folder);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--link", "wifi"}, "--link needs bluetooth, lan or auto"},
        {{"--link"}, "--link needs bluetooth, lan or auto"},
        {{"--link-port", "0"}, "--link-port needs a port number from 1 to 65535"},
        {{"--link-port", "65536"}, "--link-port needs a port number from 1 to 65535"},
        {{"--link-port", "12ab"}, "--link-port needs a port number from 1 to 65535"},
        {{"--link-join", "host:0"}, "--link-join needs HOST or HOST:PORT"},
        {{"--link-join", ":47815"}, "--link-join needs HOST or HOST:PORT"},
        {{"--link-name"}, "--link-name needs a name"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {exe, "--headless", "--frames", "1"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramResult r = RunProgram(argv, HeadlessEnv, folder);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_EQ(r.output, std::string("tolvarin: ") + c.says + " (try --help)\n");
    }
}

TEST(TolvarinLink, WithoutABluetoothAdapterHostingFallsBackToTheNetworkWithOneLine) {
    if (Platform::CreateBluetoothLink(BluetoothNetSystem::ServiceGuid)->Unavailable().empty())
        GTEST_SKIP() << "this machine has a working Bluetooth adapter";
    Player alone;
    // Hosting and then searching: the stack is made twice, the line is said once.
    WriteFile(alone.folder / "run.script", "click Multiplayer\nclick Host a game\nexpect link "
                                           "NET_HOSTING\nclick Back\nclick Multiplayer\nclick "
                                           "Join a game\nexpect link NET_SEARCHING\n");
    const ProgramResult r =
        RunProgram({alone.exe, "--headless", "--script", alone.folder / "run.script", "--link",
                    "bluetooth", "--link-loopback", "--link-port", std::to_string(FreeUdpPort())},
                   HeadlessEnv, alone.folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const size_t line = r.output.find("tolvarin: Bluetooth: ");
    ASSERT_NE(line, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("; playing over the local network instead\n", line), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("tolvarin: Bluetooth: ", line + 1), std::string::npos) << r.output;
}

TEST(TolvarinLink, ASearchWithNoHostOffersToSearchAgain) {
    Player alone;
    const ProgramResult r = alone.Run(R"(click Multiplayer
click Join a game
await text No games found. Make sure
click Search
expect link NET_SEARCHING
await text No games found. Make sure
click Back
expect link NET_IDLE
)",
                                      FreeUdpPort());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The scripts that bring two copies into one game.
const char* HostScript = R"(click Multiplayer
click Host a game
dump
await screen MultiPlayer
)";
const char* JoinScript = R"(click Multiplayer
click Join a game
await text Choose a game to join:
click Lane Seven
click Connect
await screen MultiPlayer
)";

// Throws whose results on a fresh rack the sheets show: 8 (leaving pins 6 and 10), a spare
// after it or a strike on a fresh rack, and a strike.
const char* Eight = "50 0 500 0";
const char* Pick = "70 -2 500 0";
const char* Centre = "52.5 0 500 0";
const char* Strike = "48 0 500 0";

// A throw for every ball a side might bowl; those after its game is over are skipped.
std::string Throws(const std::vector<const char*>& throws) {
    std::string script;
    for (const char* t : throws)
        script += std::string("await turn-or-over\nthrow-unless-over ") + t + "\n";
    return script;
}

// The sheets of both players as the dump prints them.
std::string Sheets(const std::string& output) {
    std::string sheets;
    size_t at = 0;
    while ((at = output.find("  player ", at)) != std::string::npos) {
        const size_t end = output.find('\n', at);
        sheets += output.substr(at, end - at + 1);
        at = end;
    }
    return sheets;
}

// The lines of a run's output that start with prefix.
std::vector<std::string> LinesStarting(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

// "You win 187 to 143" seen from the other side is "You lose 143 to 187"; a draw is a draw.
std::string OtherSide(const std::string& result) {
    int32_t a = 0, b = 0;
    if (std::sscanf(result.c_str(), "You win %d to %d", &a, &b) == 2)
        return "You lose " + std::to_string(b) + " to " + std::to_string(a);
    if (std::sscanf(result.c_str(), "You lose %d to %d", &a, &b) == 2)
        return "You win " + std::to_string(b) + " to " + std::to_string(a);
    return result;
}

TEST(TolvarinLink, TwoCopiesPlayAGameSeeOneWinnerPlayAgainAndLeave) {
    const uint16_t port = FreeUdpPort();
    Player host, client;
    const std::string hostThrows = Throws({Eight,  Pick,   Strike, Centre, Centre, Pick,   Eight,
                                           Pick,   Strike, Centre, Centre, Strike, Eight,  Pick,
                                           Strike, Pick,   Eight,  Centre, Centre, Centre, Centre});
    const std::string clientThrows =
        Throws({Strike, Centre, Centre, Eight, Pick,  Strike, Centre, Centre, Eight,  Pick,  Strike,
                Centre, Centre, Eight,  Pick,  Eight, Pick,   Strike, Centre, Centre, Centre});
    // After each game: the score makes the empty table, so the name comes first; then the end
    // of the game shows on both. The host starts the second game once the client has played
    // every ball back, and leaves after it; the client is then told so on its connection
    // screen.
    const std::string name = "await screen EnterHighScoreForm\nkey 65\nkey 13\nawait over yes\n";
    std::unique_ptr<Child> hosting = host.Start(
        std::string(HostScript) + "click Start\n" + hostThrows + name + "dump\n" +
            "await text Play again\nclick Play again\nexpect screen MultiPlayer\n" + hostThrows +
            name + "dump\nawait text Play again\nclick Leave\nexpect screen Menu\n" +
            "expect link NET_IDLE\n",
        port);
    ASSERT_TRUE(WaitFor([&] { return hosting->Output().find("screen") != std::string::npos; }));
    // The client leaves its second name unfinished: the host's Leave keeps it under the
    // default name.
    std::unique_ptr<Child> joining = client.Start(
        std::string(JoinScript) + clientThrows + name + "expect text Waiting for the host\ndump\n" +
            "await over no\n" + clientThrows + "await screen EnterHighScoreForm\ndump\n" +
            "await text The other player left the game.\nexpect screen BTConnectorMenu\n" +
            "expect link NET_IDLE\n",
        port);
    const int joined = joining->Wait(std::chrono::seconds(90));
    const int hosted = hosting->Wait(std::chrono::seconds(20));
    EXPECT_EQ(joined, 0) << joining->Output();
    EXPECT_EQ(hosted, 0) << hosting->Output();

    // Both games ended with the same sheets and the same winner on both computers (the client's
    // second look is at its name entry, which shows no sheet).
    const std::string hostSheets = Sheets(hosting->Output());
    const std::string clientSheets = Sheets(joining->Output());
    EXPECT_NE(clientSheets.find("player 2"), std::string::npos) << joining->Output();
    EXPECT_EQ(hostSheets, clientSheets + clientSheets);
    const std::vector<std::string> hostResults = LinesStarting(hosting->Output(), "result: ");
    const std::vector<std::string> clientResults = LinesStarting(joining->Output(), "result: ");
    ASSERT_EQ(hostResults.size(), 2u) << hosting->Output();
    ASSERT_EQ(clientResults.size(), 2u) << joining->Output();
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(OtherSide(hostResults[i]), clientResults[i]);
    EXPECT_EQ(hostResults[1], hostResults[0]); // the same balls again

    // How long the game's thread of either side ever waited on the link, as each reports it.
    for (const std::string& line : LinesStarting(hosting->Output() + joining->Output(), "link: "))
        std::printf("    %s\n", line.c_str());
}

TEST(TolvarinLink, KillingOneSideBringsTheOtherBackWithTheMessage) {
    const uint16_t port = FreeUdpPort();
    Player host, client;
    std::unique_ptr<Child> hosting = host.Start(std::string(HostScript) + R"(dump
await text The other player has left.
expect link NET_IDLE
expect screen BackGroundChoice
)",
                                                port);
    ASSERT_TRUE(WaitFor([&] { return hosting->Output().find("screen") != std::string::npos; }));
    std::unique_ptr<Child> joining = client.Start(std::string(JoinScript) + R"(dump
await link NET_IDLE
)",
                                                  port);
    ASSERT_TRUE(WaitFor([&] {
        return joining->Output().find("screen MultiPlayer") != std::string::npos &&
               hosting->Output().find("screen MultiPlayer") != std::string::npos;
    })) << hosting->Output()
        << joining->Output();
    joining.reset(); // killed
    EXPECT_EQ(hosting->Wait(std::chrono::seconds(15)), 0) << hosting->Output();
}

// A peer that hosts on the loopback link and sends what the test tells it, byte for byte.
class HostilePeer final : public Platform::LinkListener {
public:
    explicit HostilePeer(uint16_t port) {
        Platform::LanLinkOptions options;
        options.service = BluetoothNetSystem::ServiceGuid;
        options.discoveryPort = port;
        options.bindAddress = "127.0.0.1";
        options.searchAddress = "127.0.0.1";
        options.hostName = "Test Peer";
        stack = Platform::CreateLanLink(options);
        stack->SetListener(this);
    }
    ~HostilePeer() override { stack->Disconnect(); }

    void OnDeviceFound(const Platform::LinkDevice&) override {}
    void OnInquiryComplete() override {}
    void OnDiscoveryComplete() override {}
    void OnIncomingConnection() override { incoming = true; }
    void OnConnected() override { connected = true; }
    void OnDataReceived(const uint8_t* data, size_t length) override {
        // Whatever does not fit is the side under test flooding us: never expected.
        overflowed = overflowed || !framer.Append(data, length);
    }
    void OnCongestion(bool) override {}
    void OnRemoteDisconnected() override { gone = true; }

    void Send(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(stack->Write(bytes.data(), bytes.size()));
    }
    void Send(const NetPacket& packet) {
        std::vector<uint8_t> frame(2 + packet.PayloadSize());
        uint16_t size = 0;
        ASSERT_TRUE(packet.Serialize(std::span(frame).subspan(2), size));
        frame[0] = static_cast<uint8_t>(size & 0xFF);
        frame[1] = static_cast<uint8_t>(size >> 8);
        Send(frame);
    }
    // Takes what the side under test sent; the payloads of everything but its empty packets.
    void Collect() {
        std::deque<std::unique_ptr<NetPacket>> packets;
        ASSERT_EQ(framer.Parse(packets), PacketFramer::Result::Ok);
        for (const auto& p : packets) {
            if (p->GetType() == PkEmpty::Type)
                continue;
            std::vector<uint8_t> payload(p->PayloadSize());
            uint16_t size = 0;
            ASSERT_TRUE(p->Serialize(payload, size));
            received.push_back(payload);
        }
    }
    // Waits until the packet has come back at least `times` times in all.
    bool Received(const NetPacket& packet, size_t times = 1) {
        std::vector<uint8_t> payload(packet.PayloadSize());
        uint16_t size = 0;
        EXPECT_TRUE(packet.Serialize(payload, size));
        return WaitFor([&] {
            Collect();
            return static_cast<size_t>(std::count(received.begin(), received.end(), payload)) >=
                   times;
        });
    }

    std::unique_ptr<Platform::LinkStack> stack;
    std::atomic<bool> incoming{false}, connected{false}, gone{false}, overflowed{false};
    PacketFramer framer;
    std::vector<std::vector<uint8_t>> received;
};

TEST(TolvarinLink, AHostilePeerCannotCrashHangOrMisleadTheClient) {
    const uint16_t port = FreeUdpPort();
    HostilePeer peer(port);
    ASSERT_TRUE(peer.stack->RegisterService("Test Peer"));
    Player client;
    std::unique_ptr<Child> joining = client.Start(R"(click Multiplayer
click Join a game
await text Choose a game to join:
click Test Peer
click Connect
await screen MultiPlayer
await link NET_IDLE
await text The other player has left.
)",
                                                  port);
    ASSERT_TRUE(WaitFor([&] { return peer.incoming.load(); })) << joining->Output();
    peer.stack->Accept();
    ASSERT_TRUE(WaitFor([&] { return peer.connected.load(); }));

    // Values out of range, throws that would never end, and frames of no known kind or the
    // wrong length: none is carried out, so none comes back.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PkChooseSkin badLane({9});
    const PkChooseDificulty badPins({3});
    const PkInitGame badPlayer({2, 5, 77, 8});
    const PkInitGame badCount({40, 1, 77, 8});
    const PkStartMainAnim notANumber(50, 0, 0, nan, 0);
    const PkStartMainAnim standingStill(50, 0, 0, 0, 0);
    for (const NetPacket* p : std::initializer_list<const NetPacket*>{
             &badLane, &badPins, &badPlayer, &badCount, &notANumber, &standingStill})
        peer.Send(*p);
    peer.Send({0x06, 0x00, 'Z', 'Z', 1, 2, 3, 4}); // unknown kind
    peer.Send({0x03, 0x00, 'C', 'H', 1});          // lane choice one byte short
    peer.Send({0x00, 0x00});                       // no payload at all
    // Then a good command: its echo says that everything before it was read.
    peer.Send(PkInitGame({2, 1, 77, 8}));
    peer.Send(PkChooseSkin({2}));
    ASSERT_TRUE(peer.Received(PkChooseSkin({2}))) << joining->Output();
    EXPECT_TRUE(peer.Received(PkInitGame({2, 1, 77, 8})));
    for (const NetPacket* p : std::initializer_list<const NetPacket*>{
             &badLane, &badPins, &badPlayer, &badCount, &notANumber, &standingStill}) {
        std::vector<uint8_t> payload(p->PayloadSize());
        uint16_t size = 0;
        ASSERT_TRUE(p->Serialize(payload, size));
        EXPECT_EQ(std::find(peer.received.begin(), peer.received.end(), payload),
                  peer.received.end());
    }

    // A flood of packets, each piece followed by a command whose echo says it was all read
    // (so the flood never outruns the receive buffer): every echo comes, and the side still
    // answers afterwards.
    std::vector<uint8_t> flood;
    for (int i = 0; i < 3000; ++i)
        flood.insert(flood.end(), {0x02, 0x00, 'R', 'T', 0x02, 0x00, 'P', 'E'});
    const PkChooseSkin marker({1});
    size_t pieces = 0;
    for (size_t at = 0; at < flood.size(); at += 2048) {
        peer.Send(std::vector<uint8_t>(
            flood.begin() + static_cast<std::ptrdiff_t>(at),
            flood.begin() + static_cast<std::ptrdiff_t>(std::min(flood.size(), at + 2048))));
        peer.Send(marker);
        ASSERT_TRUE(peer.Received(marker, ++pieces)) << joining->Output();
    }
    peer.Send(PkChooseDificulty({7}));
    EXPECT_TRUE(peer.Received(PkChooseDificulty({7}))) << joining->Output();
    EXPECT_TRUE(joining->Running());

    // A frame longer than any buffer ends the link; the client shows that the game is over.
    std::vector<uint8_t> oversized = {0xFF, 0xFF};
    oversized.resize(6000, 0xAB);
    peer.Send(oversized);
    EXPECT_EQ(joining->Wait(std::chrono::seconds(15)), 0) << joining->Output();
    EXPECT_FALSE(peer.overflowed);
}

// Finds the game port of the program hosting on the loopback link with the test's port.
uint16_t HostedGamePort(uint16_t port) {
    struct Finder final : Platform::LinkListener {
        void OnDeviceFound(const Platform::LinkDevice& d) override {
            std::lock_guard lock(mutex);
            devices.push_back(d);
        }
        void OnInquiryComplete() override { done = true; }
        void OnDiscoveryComplete() override {}
        void OnIncomingConnection() override {}
        void OnConnected() override {}
        void OnDataReceived(const uint8_t*, size_t) override {}
        void OnCongestion(bool) override {}
        void OnRemoteDisconnected() override {}
        std::mutex mutex;
        std::vector<Platform::LinkDevice> devices;
        std::atomic<bool> done{false};
    } finder;
    Platform::LanLinkOptions options;
    options.service = BluetoothNetSystem::ServiceGuid;
    options.discoveryPort = port;
    options.bindAddress = "127.0.0.1";
    options.searchAddress = "127.0.0.1";
    options.searchMilliseconds = 500;
    std::unique_ptr<Platform::LinkStack> stack = Platform::CreateLanLink(options);
    stack->SetListener(&finder);
    uint16_t game = 0;
    if (stack->StartInquiry() && WaitFor([&] { return finder.done.load(); }) &&
        !finder.devices.empty())
        (void)stack->ReadServiceChannel(finder.devices.front(), game);
    stack->Disconnect();
    return game;
}

TEST(TolvarinLink, APeerThatNeverReadsCannotStopTheHostWhichEndsTheLinkWithinTenSeconds) {
    const uint16_t port = FreeUdpPort();
    Player host;
    std::unique_ptr<Child> hosting = host.Start(R"(click Multiplayer
click Host a game
expect link NET_HOSTING
dump
await screen MultiPlayer
click Start
throw 50 0 500 0
await text The link was lost.
dump
expect screen BackGroundChoice
expect link NET_IDLE
)",
                                                port);
    ASSERT_TRUE(WaitFor([&] { return hosting->Output().find("screen") != std::string::npos; }));
    const uint16_t game = HostedGamePort(port);
    ASSERT_NE(game, 0) << hosting->Output();

    // The peer: a socket with the smallest receive buffer, which never reads a byte and sends
    // a valid throw every 20 ms.
    const int deaf = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 1;
    (void)::setsockopt(deaf, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(game);
    ASSERT_EQ(::connect(deaf, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    const PkStartMainAnim valid(52.5f, 0.0f, 0.0f, 500.0f, 0.0f);
    std::vector<uint8_t> frame(2 + valid.PayloadSize());
    uint16_t size = 0;
    ASSERT_TRUE(valid.Serialize(std::span(frame).subspan(2), size));
    frame[0] = static_cast<uint8_t>(size);
    const auto start = Clock::now();
    while (hosting->Running() && Clock::now() - start < std::chrono::seconds(30)) {
        (void)::send(deaf, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto took = Clock::now() - start;
    ::close(deaf);
    EXPECT_EQ(hosting->Wait(std::chrono::seconds(5)), 0) << hosting->Output();
    // Ten seconds after its last command went unanswered, and not a test's timeout later.
    EXPECT_LT(took, std::chrono::seconds(20));
    std::printf("    the host ended the link %.1f s after the peer connected\n",
                std::chrono::duration<double>(took).count());
    for (const std::string& line : LinesStarting(hosting->Output(), "link: "))
        std::printf("    %s\n", line.c_str());
}

// Twelve games on the loopback address, as one search finds them: every answer comes from a
// socket of its own (so each is a device of its own) and names a game port that accepts a
// connection and closes it at once, as a host busy with another game does.
class TwelveHosts {
public:
    static constexpr int Count = 12;

    explicit TwelveHosts(uint16_t port) {
        discovery = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at = Loopback(port);
        EXPECT_EQ(::bind(discovery, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        for (int i = 0; i < Count; ++i) {
            answerers[i] = ::socket(AF_INET, SOCK_DGRAM, 0);
            listeners[i] = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in any = Loopback(0);
            EXPECT_EQ(::bind(listeners[i], reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
            EXPECT_EQ(::listen(listeners[i], 4), 0);
            socklen_t length = sizeof any;
            EXPECT_EQ(::getsockname(listeners[i], reinterpret_cast<sockaddr*>(&any), &length), 0);
            ports[i] = ntohs(any.sin_port);
        }
        thread = std::thread([this] { Run(); });
    }
    ~TwelveHosts() {
        stop = true;
        thread.join();
        ::close(discovery);
        for (int i = 0; i < Count; ++i) {
            ::close(answerers[i]);
            ::close(listeners[i]);
        }
    }
    static std::string Name(int i) { return "Fake host " + std::to_string(i + 1); }
    std::array<std::atomic<int>, Count> accepted{};

private:
    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    void Run() {
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            uint8_t query[64];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(discovery, query, sizeof query, MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n == 20 && std::memcmp(query, "VTLQ", 4) == 0) {
                for (int i = 0; i < Count; ++i) {
                    std::vector<uint8_t> answer = {'V', 'T', 'L', 'A'};
                    answer.insert(answer.end(), query + 4, query + 20);
                    answer.push_back(static_cast<uint8_t>(ports[i] >> 8));
                    answer.push_back(static_cast<uint8_t>(ports[i] & 0xFF));
                    const std::string name = Name(i);
                    answer.insert(answer.end(), name.begin(), name.end());
                    (void)::sendto(answerers[i], answer.data(), answer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), fromLength);
                }
            }
            for (int i = 0; i < Count; ++i) {
                const int client = ::accept(listeners[i], nullptr, nullptr);
                if (client >= 0) {
                    ++accepted[static_cast<size_t>(i)];
                    ::close(client);
                }
            }
        }
    }

    int discovery = -1;
    std::array<int, Count> answerers{};
    std::array<int, Count> listeners{};
    std::array<uint16_t, Count> ports{};
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST(TolvarinLink, TwelveGamesAreAllListedAndEachCanBeChosen) {
    const uint16_t port = FreeUdpPort();
    TwelveHosts hosts(port);
    std::string script = "click Multiplayer\nclick Join a game\nawait text Choose a game to join:\n"
                         "dump\n";
    for (int i = 0; i < TwelveHosts::Count; ++i) {
        // Four games a page, the fifth row turns it.
        if (i > 0 && i % 4 == 0)
            script += "click More games…\n";
        script += "click " + TwelveHosts::Name(i) + "\nclick Connect\n" +
                  "await text The host is busy or left.\nexpect text Choose a game to join:\n";
    }
    script += "click More games…\nexpect text Fake host 1\n";
    Player client;
    const ProgramResult r = client.Run(script, port);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (int i = 0; i < TwelveHosts::Count; ++i)
        EXPECT_EQ(hosts.accepted[static_cast<size_t>(i)].load(), 1) << TwelveHosts::Name(i);
}

// The keys that type text on the connection screen: digits, '.', and Space for ':'.
std::string TypeKeys(const std::string& text) {
    std::string script;
    for (char c : text) {
        const int code = c == '.'                                      ? 190
                         : c == ':'                                    ? 32
                         : std::isalpha(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                       : c;
        script += "key " + std::to_string(code) + "\n";
    }
    return script;
}

TEST(TolvarinLink, JoinByAddressTypedOrGivenAtStartReachesTheHost) {
    const uint16_t port = FreeUdpPort();
    const std::string address = "127.0.0.1:" + std::to_string(port);
    // Typed on the connection screen, from a program whose own search port is another.
    {
        Player host, client;
        std::unique_ptr<Child> hosting =
            host.Start(std::string(HostScript) + "await link NET_IDLE\n", port);
        ASSERT_TRUE(WaitFor([&] { return hosting->Output().find("screen") != std::string::npos; }));
        const ProgramResult r =
            client.Run("click Multiplayer\nclick Join by address\n" + TypeKeys(address) +
                           "expect text " + address + "_\nkey 13\nawait screen MultiPlayer\n",
                       FreeUdpPort());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(hosting->Wait(std::chrono::seconds(15)), 0) << hosting->Output();
    }
    // Given with --link-join: the program opens joining that computer.
    {
        Player host, client;
        std::unique_ptr<Child> hosting =
            host.Start(std::string(HostScript) + "await link NET_IDLE\n", port);
        ASSERT_TRUE(WaitFor([&] { return hosting->Output().find("screen") != std::string::npos; }));
        std::unique_ptr<Child> joining =
            client.Start("await screen MultiPlayer\nexpect link NET_CONNECTED\n", FreeUdpPort(),
                         {"--link-join", address});
        EXPECT_EQ(joining->Wait(std::chrono::seconds(20)), 0) << joining->Output();
        EXPECT_EQ(hosting->Wait(std::chrono::seconds(15)), 0) << hosting->Output();
    }
    // Nobody at that address: the search ends empty and offers to search again.
    {
        Player client;
        std::unique_ptr<Child> lonely = client.Start(
            "await text No games found. Make sure\nexpect text Search\n", FreeUdpPort(),
            {"--link-join", "127.0.0.1:" + std::to_string(FreeUdpPort())});
        EXPECT_EQ(lonely->Wait(std::chrono::seconds(20)), 0) << lonely->Output();
    }
}

} // namespace
