/*
 * Implements the LAN link stack over IPv4 sockets. A search sends one UDP query from a search
 * thread and collects answers until a deadline. Each answering host's game port goes into
 * servicePorts, which ReadServiceChannel reads under foundMutex. Hosting binds a TCP listener on a
 * kernel-chosen port and a UDP socket on the discovery port, and a host thread answers queries and
 * announces pending clients. The TCP connection, accepted or connected, is handed to one
 * SocketChannel, whose busy state makes the host stop answering and turn extra clients away.
 */
#include "platform/link/LinkStack.h"
#include "platform/link/SocketChannel.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// Searches and answers: a magic word, the service identity, and for an answer the TCP port
// (network order) and the host's name. Anything else on the port is ignored.
constexpr uint8_t QUERY_MAGIC[4] = {'V', 'T', 'L', 'Q'};
constexpr uint8_t ANSWER_MAGIC[4] = {'V', 'T', 'L', 'A'};
// A query is the 4-byte magic plus the 16-byte service identity, 20 bytes in all.
constexpr size_t QUERY_BYTES = 4 + 16;
// An answer adds the 2-byte TCP port at bytes 20 and 21, so 22 bytes precede the name.
constexpr size_t ANSWER_HEADER = 4 + 16 + 2;
// How long each wait lasts before the stop flags and the search deadline are checked again.
constexpr int POLL_MS = 50;

// inet_pton returns 1 only for a valid dotted IPv4 address; host names and malformed text give
// false.
bool ParseAddress(const std::string& text, in_addr& out) {
    return ::inet_pton(AF_INET, text.c_str(), &out) == 1;
}

// The port is given in host order and converted here; the address is already in network order.
sockaddr_in Endpoint(in_addr address, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr = address;
    a.sin_port = htons(port);
    return a;
}

const sockaddr* AsSockaddr(const sockaddr_in& a) {
    return reinterpret_cast<const sockaddr*>(&a);
}

class LanLink final : public LinkStack {
public:
    explicit LanLink(const LanLinkOptions& options) : options(options) {}
    // Disconnect stops the search, the host thread and the channel, so their threads are joined
    // before the members they use are destroyed.
    ~LanLink() override {
        Disconnect();
        StopSearchThread();
    }

    void SetListener(LinkListener* l) override { listener = l; }

    bool StartInquiry() override {
        return StartSearch(options.searchAddress, options.discoveryPort);
    }

    bool StartInquiryAt(const std::string& host, uint16_t port) override {
        // An empty host is refused here rather than passed on to Resolve.
        return !host.empty() && StartSearch(host, port);
    }

    void StopInquiry() override { StopSearchThread(); }

    void StartDiscovery(const LinkDevice&) override {
        // The answer to the search already named the service's port: nothing to look up.
        if (listener != nullptr)
            listener->OnDiscoveryComplete();
    }

    // Only devices that answered the latest search are known: StartSearch clears the map and the
    // search thread fills it, hence the lock.
    bool ReadServiceChannel(const LinkDevice& device, uint16_t& channel) override {
        std::lock_guard lock(foundMutex);
        auto it = servicePorts.find(device.address);
        if (it == servicePorts.end())
            return false;
        channel = it->second;
        return true;
    }

    bool RegisterService(const std::string&) override {
        in_addr bind{};
        if (listener == nullptr || !ParseAddress(options.bindAddress, bind))
            return false;
        // Re-registering first stops an earlier host thread and closes its listener, so only one
        // set of sockets listens.
        DeregisterService();
        Fd tcp(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        Fd udp(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!tcp.Valid() || !udp.Valid())
            return false;
        const int yes = 1;
        (void)::setsockopt(udp.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Port 0 lets the kernel choose the TCP port; getsockname below reads it back so answers
        // can name it.
        const sockaddr_in any = Endpoint(bind, 0);
        const sockaddr_in discovery = Endpoint(bind, options.discoveryPort);
        // On any failure here the Fd destructors close both sockets.
        if (::bind(tcp.Get(), AsSockaddr(any), sizeof any) != 0 || ::listen(tcp.Get(), 1) != 0 ||
            ::bind(udp.Get(), AsSockaddr(discovery), sizeof discovery) != 0)
            return false;
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        if (::getsockname(tcp.Get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0)
            return false;
        // A search is answered with this computer's name, so that two games are told apart.
        serviceName = options.hostName.substr(0, LinkDevice::MaxNameBytes);
        // sin_port is in network order; ntohs gives the host-order number that Answer splits into
        // bytes.
        servicePort = ntohs(bound.sin_port);
        listenSocket = std::move(tcp);
        // Both flags are reset before the thread starts, so it neither exits at once nor withholds
        // its first notification.
        stopHost = false;
        incomingNotified = false;
        // The UDP socket is moved into the thread, which closes it when Host returns; the listener
        // stays a member so Accept can use it.
        hostThread = std::thread([this, u = std::move(udp)]() mutable { Host(std::move(u)); });
        return true;
    }

    void DeregisterService() override {
        // Ringing hostWake ends the host thread's poll early; the listener is closed only after
        // the join, once no poll uses it.
        stopHost = true;
        hostWake.Ring();
        if (hostThread.joinable())
            hostThread.join();
        listenSocket.Reset();
    }

    void Accept() override {
        if (!listenSocket.Valid())
            return;
        // The socket is non-blocking, so with no pending client accept4 fails and nothing is
        // started.
        Fd client(::accept4(listenSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client.Valid())
            return;
        // false marks an accepted socket, so the channel skips connect completion; clearing
        // incomingNotified lets the host thread announce the next client.
        link.Start(std::move(client), false, *listener);
        incomingNotified = false;
    }

    bool Connect(const LinkDevice& device, uint16_t channel) override {
        if (listener == nullptr)
            return false;
        in_addr address{};
        // The first four bytes of a found device's address are its IPv4 address in network order,
        // copied as is into s_addr.
        std::memcpy(&address.s_addr, device.address.data(), 4);
        Fd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket.Valid())
            return false;
        const sockaddr_in to = Endpoint(address, channel);
        // A non-blocking connect normally returns EINPROGRESS; the channel's thread waits for it
        // and reports OnConnected or OnRemoteDisconnected.
        if (::connect(socket.Get(), AsSockaddr(to), sizeof to) != 0 && errno != EINPROGRESS)
            return false;
        link.Start(std::move(socket), true, *listener);
        return true;
    }

    void Disconnect() override {
        // Searching and hosting stop first, so no new answer or client arrives while the channel
        // closes.
        StopSearchThread();
        DeregisterService();
        // What was queued (a last end-of-game message) still goes out, on the channel's thread.
        link.Close();
        incomingNotified = false;
    }

    bool Write(const uint8_t* data, size_t length) override { return link.Write(data, length); }

    // Plain sockets need no adapter or permission, so the answer is empty.
    std::string Unavailable() const override { return {}; }

private:
    bool StartSearch(const std::string& target, uint16_t port) {
        in_addr bind{};
        if (listener == nullptr || !ParseAddress(options.bindAddress, bind))
            return false;
        // Ends any earlier search, so one search thread runs at a time.
        StopSearchThread();
        Fd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket.Valid())
            return false;
        const int yes = 1;
        (void)::setsockopt(socket.Get(), SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
        // Port 0: answers come back to whatever port the kernel picks for this socket.
        const sockaddr_in local = Endpoint(bind, 0);
        if (::bind(socket.Get(), AsSockaddr(local), sizeof local) != 0)
            return false;
        {
            std::lock_guard lock(foundMutex);
            // Ports from an earlier search are dropped, so a device found then but not now cannot
            // be joined.
            servicePorts.clear();
        }
        stopSearch = false;
        // A name is looked up on the search's thread: a slow name server never holds the game.
        searchThread = std::thread([this, s = std::move(socket), target, port]() mutable {
            Search(std::move(s), target, port);
        });
        return true;
    }

    // The IPv4 address of a dotted address or a host name; false when it has none.
    static bool Resolve(const std::string& host, in_addr& out) {
        if (ParseAddress(host, out))
            return true;
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
            return false;
        // Only the first IPv4 result is used.
        out = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
        return true;
    }

    void StopSearchThread() {
        stopSearch = true;
        // Ringing wakes the search thread from WaitReadable; without it the join could wait up to
        // POLL_MS.
        searchWake.Ring();
        if (searchThread.joinable())
            searchThread.join();
    }

    void Search(Fd socket, const std::string& target, uint16_t port) {
        in_addr address{};
        // A failed lookup ends the search at once, still reported complete unless it was stopped.
        if (!Resolve(target, address)) {
            if (!stopSearch)
                listener->OnInquiryComplete();
            return;
        }
        uint8_t query[QUERY_BYTES];
        std::memcpy(query, QUERY_MAGIC, 4);
        std::memcpy(query + 4, options.service.data(), 16);
        const sockaddr_in to = Endpoint(address, port);
        if (::sendto(socket.Get(), query, sizeof query, 0, AsSockaddr(to), sizeof to) !=
            static_cast<ssize_t>(sizeof query)) {
            if (!stopSearch)
                listener->OnInquiryComplete();
            return;
        }
        // The deadline counts from after the query is sent; the default 1500 ms gives answers that
        // long to arrive.
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(options.searchMilliseconds);
        while (!stopSearch && std::chrono::steady_clock::now() < end) {
            // false on a timeout or a wake-up alone; the loop then rechecks stopSearch and the
            // deadline.
            if (!WaitReadable(socket.Get(), POLL_MS, searchWake))
                continue;
            // 22 + 248 = 270 bytes; a longer datagram is cut to this size, so the name has at most
            // MaxNameBytes.
            uint8_t answer[ANSWER_HEADER + LinkDevice::MaxNameBytes];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(socket.Get(), answer, sizeof answer, MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &fromLength);
            // Datagrams shorter than 22 bytes, or with another magic word or service identity, are
            // skipped.
            if (n < static_cast<ssize_t>(ANSWER_HEADER) ||
                std::memcmp(answer, ANSWER_MAGIC, 4) != 0 ||
                std::memcmp(answer + 4, options.service.data(), 16) != 0)
                continue;
            LinkDevice device;
            // The host's address and the port it answered from, high byte first, make the 6-byte
            // key.
            std::memcpy(device.address.data(), &from.sin_addr.s_addr, 4);
            device.address[4] = static_cast<uint8_t>(ntohs(from.sin_port) >> 8);
            device.address[5] = static_cast<uint8_t>(ntohs(from.sin_port) & 0xFF);
            // The game port arrives high byte first: 50000 comes as 0xC3, 0x50 and is rebuilt as
            // 0xC3 << 8 | 0x50.
            const uint16_t gamePort = static_cast<uint16_t>(answer[20] << 8 | answer[21]);
            device.name.assign(reinterpret_cast<const char*>(answer + ANSWER_HEADER),
                               static_cast<size_t>(n) - ANSWER_HEADER);
            // Port 0 cannot be connected to, so such an answer is not listed.
            if (gamePort == 0)
                continue;
            {
                std::lock_guard lock(foundMutex);
                // A repeated answer from the same host overwrites its port, and OnDeviceFound is
                // called again.
                servicePorts[device.address] = gamePort;
            }
            listener->OnDeviceFound(device);
        }
        // A stopped search ends without OnInquiryComplete; only one that ran its course or failed
        // reports it.
        if (!stopSearch)
            listener->OnInquiryComplete();
    }

    void Host(Fd udp) {
        while (!stopHost) {
            // Rebuilt on each pass because poll writes revents into the array.
            pollfd p[3] = {{udp.Get(), POLLIN, 0},
                           {listenSocket.Get(), POLLIN, 0},
                           {hostWake.Get(), POLLIN, 0}};
            // A timeout or an error just loops, so stopHost is checked at least every POLL_MS.
            if (::poll(p, 3, POLL_MS) <= 0)
                continue;
            // Draining resets the eventfd so later polls do not return at once.
            if (p[2].revents != 0)
                hostWake.Drain();
            if (p[0].revents & POLLIN)
                Answer(udp);
            if ((p[1].revents & POLLIN) != 0) {
                if (link.Busy()) {
                    // One game at a time: a second client is turned away at once.
                    Fd extra(::accept4(listenSocket.Get(), nullptr, nullptr,
                                       SOCK_CLOEXEC | SOCK_NONBLOCK));
                } else if (!incomingNotified) {
                    // The flag keeps the listener from being told again every POLL_MS while the
                    // same client waits for Accept.
                    incomingNotified = true;
                    listener->OnIncomingConnection();
                }
            }
        }
    }

    void Answer(const Fd& udp) {
        // One byte more than a query, so an overlong datagram arrives as 21 bytes and fails the
        // exact-length check.
        uint8_t query[QUERY_BYTES + 1];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(udp.Get(), query, sizeof query, MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        // While a game runs no answer is sent, so the host drops out of searches.
        if (n != static_cast<ssize_t>(QUERY_BYTES) || std::memcmp(query, QUERY_MAGIC, 4) != 0 ||
            std::memcmp(query + 4, options.service.data(), 16) != 0 || link.Busy())
            return;
        std::vector<uint8_t> answer(ANSWER_HEADER);
        std::memcpy(answer.data(), ANSWER_MAGIC, 4);
        std::memcpy(answer.data() + 4, options.service.data(), 16);
        // The port goes high byte first, as Search reads it.
        answer[20] = static_cast<uint8_t>(servicePort >> 8);
        answer[21] = static_cast<uint8_t>(servicePort & 0xFF);
        // The answer is sent back to the address and port the query came from.
        answer.insert(answer.end(), serviceName.begin(), serviceName.end());
        (void)::sendto(udp.Get(), answer.data(), answer.size(), 0, AsSockaddr(from), fromLength);
    }

    LanLinkOptions options;
    LinkListener* listener = nullptr;

    std::thread searchThread;
    WakeFd searchWake;
    // Atomic because the game's thread sets it and the search thread reads it.
    std::atomic<bool> stopSearch{false};
    std::mutex foundMutex;
    // Keyed by the 6-byte device address and guarded by foundMutex.
    std::map<std::array<uint8_t, 6>, uint16_t> servicePorts;

    std::thread hostThread;
    WakeFd hostWake;
    std::atomic<bool> stopHost{false};
    Fd listenSocket;
    std::string serviceName;
    uint16_t servicePort = 0;
    // Set by the host thread and cleared by Accept and Disconnect on the game's thread.
    std::atomic<bool> incomingNotified{false};

    SocketChannel link{0};
};

} // namespace

std::string LanLinkOptions::ComputerName() {
    // gethostname is given one byte less than the zeroed buffer, so the last byte stays a
    // terminator even when the name is cut.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "Tolvarin";
    // strnlen bounds the length to 255 bytes.
    return std::string(name, ::strnlen(name, sizeof name - 1));
}

std::unique_ptr<LinkStack> CreateLanLink(const LanLinkOptions& options) {
    return std::make_unique<LanLink>(options);
}

} // namespace Platform
