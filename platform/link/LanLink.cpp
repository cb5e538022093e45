#include "platform/link/LinkStack.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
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
constexpr size_t QUERY_BYTES = 4 + 16;
constexpr size_t ANSWER_HEADER = 4 + 16 + 2;
constexpr int POLL_MS = 50;
constexpr int CONNECT_TIMEOUT_MS = 5000;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
    ~Fd() { Reset(); }
    void Reset() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    [[nodiscard]] int Get() const { return fd; }
    [[nodiscard]] bool Valid() const { return fd >= 0; }

private:
    int fd = -1;
};

bool ParseAddress(const std::string& text, in_addr& out) {
    return ::inet_pton(AF_INET, text.c_str(), &out) == 1;
}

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

bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

class LanLink final : public LinkStack {
public:
    explicit LanLink(const LanLinkOptions& options) : options(options) {}
    ~LanLink() override {
        Disconnect();
        StopSearchThread();
    }

    void SetListener(LinkListener* l) override { listener = l; }

    bool StartInquiry() override {
        in_addr bind{};
        in_addr target{};
        if (listener == nullptr || !ParseAddress(options.bindAddress, bind) ||
            !ParseAddress(options.searchAddress, target))
            return false;
        StopSearchThread();
        Fd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        if (!socket.Valid())
            return false;
        const int yes = 1;
        (void)::setsockopt(socket.Get(), SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
        const sockaddr_in local = Endpoint(bind, 0);
        if (::bind(socket.Get(), AsSockaddr(local), sizeof local) != 0)
            return false;
        uint8_t query[QUERY_BYTES];
        std::memcpy(query, QUERY_MAGIC, 4);
        std::memcpy(query + 4, options.service.data(), 16);
        const sockaddr_in to = Endpoint(target, options.discoveryPort);
        if (::sendto(socket.Get(), query, sizeof query, 0, AsSockaddr(to), sizeof to) !=
            static_cast<ssize_t>(sizeof query))
            return false;
        stopSearch = false;
        searchThread =
            std::thread([this, s = std::move(socket)]() mutable { Search(std::move(s)); });
        return true;
    }

    void StopInquiry() override { StopSearchThread(); }

    void StartDiscovery(const LinkDevice&) override {
        // The answer to the search already named the service's port: nothing to look up.
        if (listener != nullptr)
            listener->OnDiscoveryComplete();
    }

    bool ReadServiceChannel(const LinkDevice& device, uint16_t& channel) override {
        std::lock_guard lock(foundMutex);
        auto it = servicePorts.find(device.address);
        if (it == servicePorts.end())
            return false;
        channel = it->second;
        return true;
    }

    bool RegisterService(const std::string& name) override {
        in_addr bind{};
        if (listener == nullptr || !ParseAddress(options.bindAddress, bind))
            return false;
        DeregisterService();
        Fd tcp(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        Fd udp(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        if (!tcp.Valid() || !udp.Valid())
            return false;
        const int yes = 1;
        (void)::setsockopt(udp.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const sockaddr_in any = Endpoint(bind, 0);
        const sockaddr_in discovery = Endpoint(bind, options.discoveryPort);
        if (::bind(tcp.Get(), AsSockaddr(any), sizeof any) != 0 || ::listen(tcp.Get(), 1) != 0 ||
            ::bind(udp.Get(), AsSockaddr(discovery), sizeof discovery) != 0)
            return false;
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        if (::getsockname(tcp.Get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0)
            return false;
        serviceName = name.substr(0, LinkDevice::MaxNameBytes);
        servicePort = ntohs(bound.sin_port);
        listenSocket = std::move(tcp);
        stopHost = false;
        incomingNotified = false;
        hostThread = std::thread([this, u = std::move(udp)]() mutable { Host(std::move(u)); });
        return true;
    }

    void DeregisterService() override {
        stopHost = true;
        if (hostThread.joinable())
            hostThread.join();
        listenSocket.Reset();
    }

    void Accept() override {
        if (!listenSocket.Valid())
            return;
        Fd client(::accept4(listenSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client.Valid())
            return;
        StartChannel(std::move(client), false);
    }

    bool Connect(const LinkDevice& device, uint16_t channel) override {
        if (listener == nullptr)
            return false;
        in_addr address{};
        std::memcpy(&address.s_addr, device.address.data(), 4);
        Fd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket.Valid())
            return false;
        const sockaddr_in to = Endpoint(address, channel);
        if (::connect(socket.Get(), AsSockaddr(to), sizeof to) != 0 && errno != EINPROGRESS)
            return false;
        StartChannel(std::move(socket), true);
        return true;
    }

    void Disconnect() override {
        StopSearchThread();
        DeregisterService();
        stopChannel = true;
        if (channelThread.joinable())
            channelThread.join();
        std::lock_guard lock(channelMutex);
        channel.Reset();
    }

    bool Write(const uint8_t* data, size_t length) override {
        std::lock_guard lock(channelMutex);
        if (!channel.Valid() || !channelOpen)
            return false;
        size_t sent = 0;
        while (sent < length) {
            const ssize_t n = ::send(channel.Get(), data + sent, length - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN)) {
                pollfd p{channel.Get(), POLLOUT, 0};
                if (::poll(&p, 1, 1000) <= 0)
                    return false;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        return true;
    }

    std::string Unavailable() const override { return {}; }

private:
    void StopSearchThread() {
        stopSearch = true;
        if (searchThread.joinable())
            searchThread.join();
    }

    void Search(Fd socket) {
        {
            std::lock_guard lock(foundMutex);
            servicePorts.clear();
        }
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(options.searchMilliseconds);
        while (!stopSearch && std::chrono::steady_clock::now() < end) {
            if (!WaitReadable(socket.Get(), POLL_MS))
                continue;
            uint8_t answer[ANSWER_HEADER + LinkDevice::MaxNameBytes];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(socket.Get(), answer, sizeof answer, MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < static_cast<ssize_t>(ANSWER_HEADER) ||
                std::memcmp(answer, ANSWER_MAGIC, 4) != 0 ||
                std::memcmp(answer + 4, options.service.data(), 16) != 0)
                continue;
            LinkDevice device;
            std::memcpy(device.address.data(), &from.sin_addr.s_addr, 4);
            device.address[4] = static_cast<uint8_t>(ntohs(from.sin_port) >> 8);
            device.address[5] = static_cast<uint8_t>(ntohs(from.sin_port) & 0xFF);
            const uint16_t port = static_cast<uint16_t>(answer[20] << 8 | answer[21]);
            device.name.assign(reinterpret_cast<const char*>(answer + ANSWER_HEADER),
                               static_cast<size_t>(n) - ANSWER_HEADER);
            if (port == 0)
                continue;
            {
                std::lock_guard lock(foundMutex);
                servicePorts[device.address] = port;
            }
            listener->OnDeviceFound(device);
        }
        if (!stopSearch)
            listener->OnInquiryComplete();
    }

    void Host(Fd udp) {
        while (!stopHost) {
            pollfd p[2] = {{udp.Get(), POLLIN, 0}, {listenSocket.Get(), POLLIN, 0}};
            if (::poll(p, 2, POLL_MS) <= 0)
                continue;
            if (p[0].revents & POLLIN)
                Answer(udp);
            if ((p[1].revents & POLLIN) != 0) {
                if (channelBusy) {
                    // One game at a time: a second client is turned away at once.
                    Fd extra(::accept4(listenSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
                } else if (!incomingNotified) {
                    incomingNotified = true;
                    listener->OnIncomingConnection();
                }
            }
        }
    }

    void Answer(const Fd& udp) {
        uint8_t query[QUERY_BYTES + 1];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(udp.Get(), query, sizeof query, MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n != static_cast<ssize_t>(QUERY_BYTES) || std::memcmp(query, QUERY_MAGIC, 4) != 0 ||
            std::memcmp(query + 4, options.service.data(), 16) != 0 || channelBusy)
            return;
        std::vector<uint8_t> answer(ANSWER_HEADER);
        std::memcpy(answer.data(), ANSWER_MAGIC, 4);
        std::memcpy(answer.data() + 4, options.service.data(), 16);
        answer[20] = static_cast<uint8_t>(servicePort >> 8);
        answer[21] = static_cast<uint8_t>(servicePort & 0xFF);
        answer.insert(answer.end(), serviceName.begin(), serviceName.end());
        (void)::sendto(udp.Get(), answer.data(), answer.size(), 0, AsSockaddr(from), fromLength);
    }

    void StartChannel(Fd socket, bool connecting) {
        stopChannel = true;
        if (channelThread.joinable())
            channelThread.join();
        {
            std::lock_guard lock(channelMutex);
            channel = std::move(socket);
            channelOpen = false;
        }
        stopChannel = false;
        channelBusy = true;
        channelThread = std::thread([this, connecting] { RunChannel(connecting); });
    }

    void RunChannel(bool connecting) {
        const int fd = channel.Get();
        if (connecting) {
            pollfd p{fd, POLLOUT, 0};
            int waited = 0;
            int ready = 0;
            while (!stopChannel && waited < CONNECT_TIMEOUT_MS &&
                   (ready = ::poll(&p, 1, POLL_MS)) == 0)
                waited += POLL_MS;
            int error = 0;
            socklen_t length = sizeof error;
            if (stopChannel)
                return Closed(false);
            if (ready <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
                error != 0)
                return Closed(true);
        }
        const int yes = 1;
        (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        {
            std::lock_guard lock(channelMutex);
            channelOpen = true;
        }
        listener->OnConnected();
        uint8_t buffer[2048];
        while (!stopChannel) {
            if (!WaitReadable(fd, POLL_MS))
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                listener->OnDataReceived(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            return Closed(true);
        }
        Closed(false);
    }

    // The channel has ended; the peer's end or a failure is reported, our own Disconnect not.
    void Closed(bool report) {
        {
            std::lock_guard lock(channelMutex);
            channelOpen = false;
            if (channel.Valid())
                (void)::shutdown(channel.Get(), SHUT_RDWR);
        }
        channelBusy = false;
        incomingNotified = false;
        if (report)
            listener->OnRemoteDisconnected();
    }

    LanLinkOptions options;
    LinkListener* listener = nullptr;

    std::thread searchThread;
    std::atomic<bool> stopSearch{false};
    std::mutex foundMutex;
    std::map<std::array<uint8_t, 6>, uint16_t> servicePorts;

    std::thread hostThread;
    std::atomic<bool> stopHost{false};
    Fd listenSocket;
    std::string serviceName;
    uint16_t servicePort = 0;
    std::atomic<bool> incomingNotified{false};

    std::thread channelThread;
    std::atomic<bool> stopChannel{false};
    std::atomic<bool> channelBusy{false};
    std::mutex channelMutex;
    Fd channel;
    bool channelOpen = false;
};

} // namespace

std::unique_ptr<LinkStack> CreateLanLink(const LanLinkOptions& options) {
    return std::make_unique<LanLink>(options);
}

} // namespace Platform
