#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// A device that answered a search. For Bluetooth the address is the device address; for the
// LAN stack it is the IPv4 address (4 bytes) followed by the discovery port (2 bytes, network
// order), so that both fit the same record.
struct LinkDevice {
    std::array<uint8_t, 6> address{};
    std::string name; // UTF-8, as the device gives it, at most MaxNameBytes
    std::array<uint8_t, 3> deviceClass{};

    static constexpr size_t MaxNameBytes = 248;
};

// What the stack reports. Called on the stack's own threads, never on the caller's: the
// receiver must only record what happened and act on it from its own thread.
class LinkListener {
public:
    virtual ~LinkListener() = default;
    virtual void OnDeviceFound(const LinkDevice& device) = 0;
    virtual void OnInquiryComplete() = 0;
    virtual void OnDiscoveryComplete() = 0;
    virtual void OnIncomingConnection() = 0;
    virtual void OnConnected() = 0;
    virtual void OnDataReceived(const uint8_t* data, size_t length) = 0;
    virtual void OnCongestion(bool congested) = 0;
    virtual void OnRemoteDisconnected() = 0;
};

// The link between two copies of the bowling program: find devices offering the game's
// service, register that service and listen, connect, and carry bytes over one channel. The
// program speaks to it only through this interface; the Bluetooth and LAN backends live below.
// It is called from the game's thread, so no call waits on the network or on another program:
// searching, look-ups, connecting and sending run on the stack's own threads, and their
// outcome comes back as notifications.
class LinkStack {
public:
    virtual ~LinkStack() = default;

    // Set once, before any other call; the listener must outlive the stack.
    virtual void SetListener(LinkListener* listener) = 0;

    // Starts a search; found devices and the end of the search come as notifications.
    [[nodiscard]] virtual bool StartInquiry() = 0;
    // A search that asks one computer (a name or an address, and the port it answers searches
    // on) where a search of the whole network does not reach; false where the stack cannot.
    [[nodiscard]] virtual bool StartInquiryAt(const std::string& host, uint16_t port) {
        (void)host;
        (void)port;
        return false;
    }
    virtual void StopInquiry() = 0;
    // Looks the service up on a device; its end comes as OnDiscoveryComplete.
    virtual void StartDiscovery(const LinkDevice& device) = 0;
    // After a discovery: the channel the device offers the service on; false when it does not.
    [[nodiscard]] virtual bool ReadServiceChannel(const LinkDevice& device, uint16_t& channel) = 0;

    // Registers the service under name and listens for one client; an incoming client comes
    // as OnIncomingConnection and is taken with Accept.
    [[nodiscard]] virtual bool RegisterService(const std::string& name) = 0;
    virtual void DeregisterService() = 0;
    virtual void Accept() = 0;
    // Opens a channel to the device's service; its opening comes as OnConnected, a failure as
    // OnRemoteDisconnected.
    [[nodiscard]] virtual bool Connect(const LinkDevice& device, uint16_t channel) = 0;
    // Closes the channel (if any) and stops listening and searching. What was written before
    // still goes out if the peer takes it soon. No notification follows.
    virtual void Disconnect() = 0;
    // Queues bytes for the open channel; false when there is no channel, it failed, or the
    // peer has stopped reading (the channel then ends and the loss is reported).
    [[nodiscard]] virtual bool Write(const uint8_t* data, size_t length) = 0;

    // A line for the user when the stack cannot work at all on this machine (no adapter,
    // no permission); empty when it can.
    [[nodiscard]] virtual std::string Unavailable() const = 0;
};

// The LAN stack: a search is a UDP datagram to the discovery port, answered by every host;
// the channel is one TCP connection. bindAddress and searchAddress are dotted IPv4 addresses:
// tests keep both on 127.0.0.1 so nothing leaves the machine.
struct LanLinkOptions {
    // The service's identity: searches and answers carry it, so other programs that happen to
    // use the port are ignored.
    std::array<uint8_t, 16> service{};
    uint16_t discoveryPort = 47815;
    std::string bindAddress = "0.0.0.0";
    std::string searchAddress = "255.255.255.255";
    int32_t searchMilliseconds = 1500;
    // The name a search is answered with: this computer's name unless set.
    std::string hostName = ComputerName();

    // The machine's host name, or "Tolvarin" when it has none.
    static std::string ComputerName();
};
std::unique_ptr<LinkStack> CreateLanLink(const LanLinkOptions& options);

// How often the calling thread has given up the processor of its own accord (to wait on a lock,
// a socket or a sleep) since it started. A call that leaves it unchanged never waited: time it
// took beyond its work was the scheduler's, not the network's.
uint64_t ThreadWaitCount();

// The Bluetooth stack: BlueZ through the system D-Bus. The game's service is a profile
// registered with BlueZ's profile manager (the record carries the service identity, the name
// and an L2CAP PSM); a search asks the adapter to discover and lists the devices whose
// services include ours, by their names; joining asks BlueZ to connect that device's profile.
// Either way BlueZ hands over the open L2CAP channel as a descriptor. Unavailable() says why it
// cannot work on this machine: no system bus, no BlueZ, no adapter, or a profile BlueZ refuses.
struct BluetoothLinkOptions {
    std::array<uint8_t, 16> service{};
    // The fixed dynamic PSM the profile listens on (odd low byte, even high byte).
    uint16_t psm = 0x1235;
    // How long a search lets the adapter discover before it reports the search complete.
    int32_t searchMilliseconds = 10240;
};
std::unique_ptr<LinkStack> CreateBluetoothLink(const BluetoothLinkOptions& options);
std::unique_ptr<LinkStack> CreateBluetoothLink(const std::array<uint8_t, 16>& service);

} // namespace Platform
