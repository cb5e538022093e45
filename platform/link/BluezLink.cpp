#include "platform/link/LinkStack.h"
#include "platform/link/SocketChannel.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <bluetooth/l2cap.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Platform {

namespace {

constexpr size_t L2CAP_MTU = 672;
constexpr int POLL_MS = 50;
// Inquiry length in units of 1.28 s: about ten seconds, as a handheld searches.
constexpr int INQUIRY_UNITS = 8;
constexpr int MAX_DEVICES = 32;

// BDADDR_ANY and BDADDR_LOCAL are macros over temporaries that C++ refuses.
const bdaddr_t ANY_ADDRESS = {{0, 0, 0, 0, 0, 0}};
const bdaddr_t LOCAL_ADDRESS = {{0, 0, 0, 0xFF, 0xFF, 0xFF}};

bdaddr_t ToBdaddr(const std::array<uint8_t, 6>& address) {
    bdaddr_t a{};
    std::memcpy(a.b, address.data(), 6);
    return a;
}

uuid_t ServiceUuid(const std::array<uint8_t, 16>& service) {
    uuid_t uuid{};
    sdp_uuid128_create(&uuid, service.data());
    return uuid;
}

// Frees an sdp_list_t of records (or of anything) with the right free function.
struct SdpRecordList {
    sdp_list_t* list = nullptr;
    ~SdpRecordList() {
        sdp_list_free(list, [](void* r) { sdp_record_free(static_cast<sdp_record_t*>(r)); });
    }
};

// The Bluetooth stack through BlueZ: inquiry over HCI, the service record through the local SDP
// server, and an L2CAP packet channel on a PSM the kernel assigns.
class BluezLink final : public LinkStack {
public:
    explicit BluezLink(const std::array<uint8_t, 16>& service) : service(service) {}
    ~BluezLink() override { Disconnect(); }

    void SetListener(LinkListener* l) override { listener = l; }

    bool StartInquiry() override {
        if (listener == nullptr || ::hci_get_route(nullptr) < 0)
            return false;
        StopInquiry();
        stopInquiry = false;
        inquiry = std::thread([this] { Inquire(); });
        return true;
    }

    void StopInquiry() override {
        stopInquiry = true;
        if (inquiry.joinable())
            inquiry.join();
    }

    void StartDiscovery(const LinkDevice& device) override {
        if (discovery.joinable())
            discovery.join();
        discovery = std::thread([this, device] { Discover(device); });
    }

    bool ReadServiceChannel(const LinkDevice& device, uint16_t& channel) override {
        if (discovery.joinable())
            discovery.join();
        std::lock_guard lock(foundMutex);
        auto it = psms.find(device.address);
        if (it == psms.end())
            return false;
        channel = it->second;
        return true;
    }

    bool RegisterService(const std::string& name) override {
        if (listener == nullptr)
            return false;
        DeregisterService();
        Fd socket(
            ::socket(AF_BLUETOOTH, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, BTPROTO_L2CAP));
        if (!socket.Valid())
            return false;
        sockaddr_l2 local{};
        local.l2_family = AF_BLUETOOTH;
        local.l2_bdaddr = ANY_ADDRESS;
        local.l2_psm = 0; // the kernel picks a free dynamic PSM
        if (::bind(socket.Get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::listen(socket.Get(), 1) != 0)
            return false;
        sockaddr_l2 bound{};
        socklen_t length = sizeof bound;
        if (::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0)
            return false;
        if (!RegisterRecord(name, btohs(bound.l2_psm)))
            return false;
        listenSocket = std::move(socket);
        stopHost = false;
        incomingNotified = false;
        host = std::thread([this] { Host(); });
        return true;
    }

    void DeregisterService() override {
        stopHost = true;
        hostWake.Ring();
        if (host.joinable())
            host.join();
        listenSocket.Reset();
        if (recordSession != nullptr) {
            // Closing the session takes its record with it.
            sdp_close(recordSession);
            recordSession = nullptr;
        }
    }

    void Accept() override {
        if (!listenSocket.Valid())
            return;
        Fd client(::accept4(listenSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client.Valid())
            return;
        link.Start(std::move(client), false, *listener);
        incomingNotified = false;
    }

    bool Connect(const LinkDevice& device, uint16_t psm) override {
        if (listener == nullptr)
            return false;
        Fd socket(
            ::socket(AF_BLUETOOTH, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, BTPROTO_L2CAP));
        if (!socket.Valid())
            return false;
        l2cap_options options{};
        socklen_t length = sizeof options;
        if (::getsockopt(socket.Get(), SOL_L2CAP, L2CAP_OPTIONS, &options, &length) == 0) {
            options.imtu = L2CAP_MTU;
            options.omtu = L2CAP_MTU;
            (void)::setsockopt(socket.Get(), SOL_L2CAP, L2CAP_OPTIONS, &options, sizeof options);
        }
        sockaddr_l2 remote{};
        remote.l2_family = AF_BLUETOOTH;
        remote.l2_bdaddr = ToBdaddr(device.address);
        remote.l2_psm = htobs(psm);
        if (::connect(socket.Get(), reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 &&
            errno != EINPROGRESS)
            return false;
        link.Start(std::move(socket), true, *listener);
        return true;
    }

    void Disconnect() override {
        StopInquiry();
        if (discovery.joinable())
            discovery.join();
        DeregisterService();
        link.Close();
        incomingNotified = false;
    }

    bool Write(const uint8_t* data, size_t length) override { return link.Write(data, length); }

    std::string Unavailable() const override {
        if (::hci_get_route(nullptr) < 0)
            return "no Bluetooth adapter";
        Fd probe(::socket(AF_BLUETOOTH, SOCK_SEQPACKET | SOCK_CLOEXEC, BTPROTO_L2CAP));
        if (!probe.Valid())
            return std::string("Bluetooth sockets unavailable: ") + std::strerror(errno);
        return {};
    }

private:
    void Inquire() {
        const int device = ::hci_get_route(nullptr);
        Fd hci(device >= 0 ? ::hci_open_dev(device) : -1);
        if (hci.Valid()) {
            inquiry_info* found = nullptr;
            const int count = ::hci_inquiry(device, INQUIRY_UNITS, MAX_DEVICES, nullptr, &found,
                                            IREQ_CACHE_FLUSH);
            for (int i = 0; i < count && !stopInquiry; ++i) {
                LinkDevice d;
                std::memcpy(d.address.data(), found[i].bdaddr.b, 6);
                std::memcpy(d.deviceClass.data(), found[i].dev_class, 3);
                char name[LinkDevice::MaxNameBytes + 1] = {};
                if (::hci_read_remote_name(hci.Get(), &found[i].bdaddr,
                                           static_cast<int>(LinkDevice::MaxNameBytes), name,
                                           5000) == 0)
                    d.name.assign(name, ::strnlen(name, LinkDevice::MaxNameBytes));
                listener->OnDeviceFound(d);
            }
            bt_free(found);
        }
        if (!stopInquiry)
            listener->OnInquiryComplete();
    }

    void Discover(const LinkDevice& device) {
        const bdaddr_t target = ToBdaddr(device.address);
        sdp_session_t* session = sdp_connect(&ANY_ADDRESS, &target, SDP_RETRY_IF_BUSY);
        if (session != nullptr) {
            uuid_t uuid = ServiceUuid(service);
            sdp_list_t* search = sdp_list_append(nullptr, &uuid);
            uint32_t range = 0x0000FFFF;
            sdp_list_t* attributes = sdp_list_append(nullptr, &range);
            SdpRecordList records;
            if (sdp_service_search_attr_req(session, search, SDP_ATTR_REQ_RANGE, attributes,
                                            &records.list) == 0) {
                for (sdp_list_t* r = records.list; r != nullptr; r = r->next) {
                    sdp_list_t* protos = nullptr;
                    if (sdp_get_access_protos(static_cast<sdp_record_t*>(r->data), &protos) != 0)
                        continue;
                    const int psm = sdp_get_proto_port(protos, L2CAP_UUID);
                    sdp_list_foreach(
                        protos,
                        [](void* p, void*) { sdp_list_free(static_cast<sdp_list_t*>(p), nullptr); },
                        nullptr);
                    sdp_list_free(protos, nullptr);
                    if (psm > 0 && psm <= 0xFFFF) {
                        std::lock_guard lock(foundMutex);
                        psms[device.address] = static_cast<uint16_t>(psm);
                        break;
                    }
                }
            }
            sdp_list_free(search, nullptr);
            sdp_list_free(attributes, nullptr);
            sdp_close(session);
        }
        listener->OnDiscoveryComplete();
    }

    // The service record: class = the game's identity, L2CAP on psm, public browse group.
    bool RegisterRecord(const std::string& name, uint16_t psm) {
        sdp_session_t* session = sdp_connect(&ANY_ADDRESS, &LOCAL_ADDRESS, SDP_RETRY_IF_BUSY);
        if (session == nullptr)
            return false;
        sdp_record_t* record = sdp_record_alloc();
        uuid_t classUuid = ServiceUuid(service);
        uuid_t browseUuid{};
        uuid_t l2capUuid{};
        sdp_uuid16_create(&browseUuid, PUBLIC_BROWSE_GROUP);
        sdp_uuid16_create(&l2capUuid, L2CAP_UUID);
        sdp_list_t* classes = sdp_list_append(nullptr, &classUuid);
        sdp_list_t* browse = sdp_list_append(nullptr, &browseUuid);
        sdp_data_t* psmData = sdp_data_alloc(SDP_UINT16, &psm);
        sdp_list_t* l2cap = sdp_list_append(nullptr, &l2capUuid);
        sdp_list_append(l2cap, psmData);
        sdp_list_t* protocol = sdp_list_append(nullptr, l2cap);
        sdp_list_t* access = sdp_list_append(nullptr, protocol);
        sdp_set_service_classes(record, classes);
        sdp_set_browse_groups(record, browse);
        sdp_set_access_protos(record, access);
        sdp_set_info_attr(record, name.c_str(), nullptr, nullptr);
        const bool registered = sdp_record_register(session, record, 0) == 0;
        sdp_data_free(psmData);
        sdp_list_free(l2cap, nullptr);
        sdp_list_free(protocol, nullptr);
        sdp_list_free(access, nullptr);
        sdp_list_free(classes, nullptr);
        sdp_list_free(browse, nullptr);
        sdp_record_free(record);
        if (!registered) {
            sdp_close(session);
            return false;
        }
        recordSession = session;
        return true;
    }

    void Host() {
        while (!stopHost) {
            if (!WaitReadable(listenSocket.Get(), POLL_MS, hostWake))
                continue;
            if (link.Busy()) {
                // One game at a time: a second client is turned away at once.
                Fd extra(::accept4(listenSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
            } else if (!incomingNotified) {
                incomingNotified = true;
                listener->OnIncomingConnection();
            }
        }
    }

    std::array<uint8_t, 16> service;
    LinkListener* listener = nullptr;
    std::thread inquiry;
    std::atomic<bool> stopInquiry{false};
    std::thread discovery;
    std::mutex foundMutex;
    std::map<std::array<uint8_t, 6>, uint16_t> psms;
    std::thread host;
    std::atomic<bool> stopHost{false};
    WakeFd hostWake;
    std::atomic<bool> incomingNotified{false};
    Fd listenSocket;
    sdp_session_t* recordSession = nullptr;
    SocketChannel link{L2CAP_MTU};
};

} // namespace

std::unique_ptr<LinkStack> CreateBluetoothLink(const std::array<uint8_t, 16>& service) {
    return std::make_unique<BluezLink>(service);
}

} // namespace Platform
