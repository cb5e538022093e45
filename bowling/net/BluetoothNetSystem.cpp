/*
 * Drives a link stack for the game. Calls on the game's thread start hosting, searches, look-ups
 * and connects. The stack's notifications arrive on its own threads and only set atomics, append
 * bytes to the receive framer or queue found devices under foundMutex. Poll turns those records
 * into actions: it accepts a pending connection, moves found devices into hosts, finishes a due
 * look-up, parses packets, tells the listener of a state change and flushes the send buffer. Each
 * timed call's CallTimer records its duration and whether the thread waited.
 */
#include "bowling/net/BluetoothNetSystem.h"

#include <algorithm>
#include <chrono>

const std::array<uint8_t, 16> BluetoothNetSystem::ServiceGuid = {
    0x21, 0x4B, 0xDE, 0x00, 0x54, 0x9A, 0x40, 0xB5, 0x89, 0x20, 0x78, 0x54, 0x9F, 0x99, 0x85, 0xD4};

// Any value outside the six states gives "?".
const char* NetStateName(int32_t state) {
    switch (state) {
    case NET_IDLE:
        return "NET_IDLE";
    case NET_HOSTING:
        return "NET_HOSTING";
    case NET_CONNECTING:
        return "NET_CONNECTING";
    case NET_CONNECTED:
        return "NET_CONNECTED";
    case NET_SEARCHING:
        return "NET_SEARCHING";
    case NET_SEARCH_DONE:
        return "NET_SEARCH_DONE";
    default:
        return "?";
    }
}

BluetoothNetSystem::BluetoothNetSystem(std::unique_ptr<Platform::LinkStack> linkStack)
    : stack(std::move(linkStack)) {
    // From here until the destructor resets the stack, the stack may call the notifications below
    // from its own threads.
    stack->SetListener(this);
}

BluetoothNetSystem::~BluetoothNetSystem() {
    // The stack's threads end before the members they report into go away.
    stack->Disconnect();
    stack.reset();
}

BluetoothNetSystem::CallTimer::~CallTimer() {
    // Listener time is subtracted, so a slow OnEvent is not charged to the transport: a Poll of
    // 900 µs with 700 µs spent in OnEvent counts as 200 µs.
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start - net.listenerTime)
                           .count();
    // Cleared so the next timed call starts with no listener time.
    net.listenerTime = {};
    // A changed count means the thread blocked at least once during the call.
    if (Platform::ThreadWaitCount() != waits) {
        ++net.callsThatWaited;
        net.lastWaitedName = name;
    }
    if (spent > net.longestCall) {
        net.longestCall = spent;
        net.longestCallName = name;
    }
}

void BluetoothNetSystem::SetState(int32_t newState) {
    // Poll clears changed with exchange, so several changes between two polls give one event,
    // carrying the state current at that poll.
    state = newState;
    changed = true;
}

int32_t BluetoothNetSystem::StartHost() {
    CallTimer timer(*this, "StartHost");
    // Clearing hosts destroys every BTNetHost, and lookingUp points into hosts, so it is dropped
    // too.
    hosts.clear();
    lookingUp = nullptr;
    if (!stack->RegisterService(ServiceName))
        return NET_HOST_FAILED;
    listening = true;
    SetState(NET_HOSTING);
    return NET_OK;
}

int32_t BluetoothNetSystem::SearchHosts() {
    CallTimer timer(*this, "SearchHosts");
    hosts.clear();
    lookingUp = nullptr;
    {
        std::lock_guard lock(foundMutex);
        // Devices found by an earlier search that Poll has not yet taken are discarded.
        found.clear();
    }
    // Set again only by OnInquiryComplete.
    searchComplete = false;
    if (!stack->StartInquiry())
        return NET_SEARCH_FAILED;
    SetState(NET_SEARCHING);
    return NET_OK;
}

int32_t BluetoothNetSystem::SearchHostAt(const std::string& host, uint16_t port) {
    CallTimer timer(*this, "SearchHostAt");
    hosts.clear();
    lookingUp = nullptr;
    {
        std::lock_guard lock(foundMutex);
        found.clear();
    }
    searchComplete = false;
    if (!stack->StartInquiryAt(host, port))
        return NET_SEARCH_FAILED;
    SetState(NET_SEARCHING);
    return NET_OK;
}

bool BluetoothNetSystem::ReadChannel(BTNetHost& host) {
    uint16_t channel = 0;
    // On failure the host keeps its earlier psm and serviceFound.
    if (!stack->ReadServiceChannel(host.device, channel))
        return false;
    host.psm = channel;
    host.serviceFound = true;
    return true;
}

int32_t BluetoothNetSystem::DiscoverService(NetHost& netHost) {
    CallTimer timer(*this, "DiscoverService");
    auto& host = static_cast<BTNetHost&>(netHost);
    // Cleared before the call because the stack may report completion from inside StartDiscovery.
    // A later completion is acted on only by calling this again, which restarts the look-up.
    discoveryDone = false;
    stack->StartDiscovery(host.device);
    // A stack that knows the answer already (the LAN's search carries it) has reported it.
    if (!discoveryDone)
        return NET_PENDING;
    return ReadChannel(host) ? NET_OK : NET_SERVICE_NOT_FOUND;
}

int32_t BluetoothNetSystem::LookUpAndConnect(NetHost& netHost) {
    CallTimer timer(*this, "LookUpAndConnect");
    auto& host = static_cast<BTNetHost&>(netHost);
    // A failure from an earlier look-up that was never taken is discarded.
    failure = NET_OK;
    lookingUp = &host;
    // Once DiscoveryLimit (30 s) has passed, Poll calls FinishLookUp, which still tries to read
    // the channel.
    lookUpEnd = std::chrono::steady_clock::now() + DiscoveryLimit;
    SetState(NET_CONNECTING);
    discoveryDone = false;
    stack->StartDiscovery(host.device);
    // A completion reported during StartDiscovery is handled now; otherwise Poll finishes the
    // look-up.
    if (discoveryDone)
        FinishLookUp();
    return NET_OK;
}

void BluetoothNetSystem::FinishLookUp() {
    BTNetHost* host = lookingUp;
    lookingUp = nullptr;
    // Nothing is done when Disconnect or a new search cleared lookingUp, or when the state left
    // NET_CONNECTING, for example through OnRemoteDisconnected.
    if (host == nullptr || state != NET_CONNECTING)
        return;
    if (!ReadChannel(*host))
        return Fail(NET_SERVICE_NOT_FOUND);
    // On success the state stays NET_CONNECTING until OnConnected.
    if (!stack->Connect(host->device, host->psm))
        return Fail(NET_CONNECT_FAILED);
}

void BluetoothNetSystem::Fail(int32_t result) {
    failure = result;
    // The host list is left as it was, so another host can be tried.
    SetState(NET_SEARCH_DONE);
}

int32_t BluetoothNetSystem::TakeFailure() {
    // Read once: a second call returns NET_OK until another failure.
    const int32_t result = failure;
    failure = NET_OK;
    return result;
}

int32_t BluetoothNetSystem::ConnectTo(NetHost& netHost) {
    CallTimer timer(*this, "ConnectTo");
    auto& host = static_cast<BTNetHost&>(netHost);
    // Only a host whose channel ReadChannel has read can be connected.
    if (!host.serviceFound)
        return NET_CONNECT_FAILED;
    // Connecting before the call: the stack may report the open channel before it returns.
    const int32_t before = state;
    SetState(NET_CONNECTING);
    if (!stack->Connect(host.device, host.psm)) {
        // A refused connect restores the earlier state, so NET_CONNECTING is not left behind.
        SetState(before);
        return NET_CONNECT_FAILED;
    }
    return NET_OK;
}

int32_t BluetoothNetSystem::Disconnect() {
    CallTimer timer(*this, "Disconnect");
    // Whatever is buffered (a last end-of-game message) is handed over first; the stack
    // delivers it on its own thread if the peer takes it.
    Flush();
    stack->Disconnect();
    connected = false;
    listening = false;
    outgoing = false;
    canSend = false;
    incomingPending = false;
    lookingUp = nullptr;
    // Nothing from this connection is sent or parsed on the next one.
    sendBuffer.Clear();
    receiveBuffer.Clear();
    SetState(NET_IDLE);
    return NET_OK;
}

bool BluetoothNetSystem::SendPacket(const NetPacket& packet) {
    CallTimer timer(*this, "SendPacket");
    if (!sendBuffer.Fits(packet))
        Flush();
    return sendBuffer.Add(packet);
}

std::unique_ptr<NetPacket> BluetoothNetSystem::ReceivePacket() {
    // Packets come out in the order Poll parsed them.
    if (received.empty())
        return nullptr;
    std::unique_ptr<NetPacket> packet = std::move(received.front());
    received.pop_front();
    return packet;
}

void BluetoothNetSystem::Flush() {
    // While congested or disconnected, the bytes stay buffered for a later Flush.
    if (!connected || !canSend || sendBuffer.Size() == 0)
        return;
    // What the stack reports is not looked at: a refused write shows as a lost connection.
    (void)stack->Write(sendBuffer.Data(), sendBuffer.Size());
    sendBuffer.Clear();
}

void BluetoothNetSystem::TakeFoundHosts() {
    std::lock_guard lock(foundMutex);
    for (const Platform::LinkDevice& device : found)
        hosts.push_back(std::make_unique<BTNetHost>(device));
    found.clear();
}

void BluetoothNetSystem::Poll() {
    CallTimer timer(*this, "Poll");
    // The flag is read and cleared in one step, so reports arriving before one Poll lead to a
    // single Accept.
    if (incomingPending.exchange(false))
        stack->Accept();
    TakeFoundHosts();
    if (lookingUp != nullptr && (discoveryDone || std::chrono::steady_clock::now() >= lookUpEnd))
        FinishLookUp();
    if (receiveBuffer.Parse(received) == PacketFramer::Result::Overflow) {
        // More than the buffer holds, or a frame that never could fit: the peer is not
        // speaking the protocol, and the connection ends as if it had been lost.
        stack->Disconnect();
        connected = false;
        canSend = false;
        listening = false;
        outgoing = false;
        sendBuffer.Clear();
        receiveBuffer.Clear();
        SetState(NET_IDLE);
    }
    if (changed.exchange(false) && listener != nullptr) {
        const auto before = std::chrono::steady_clock::now();
        listener->OnEvent(NET_STATE_CHANGED, state, 0, 0);
        // Added so this Poll's CallTimer subtracts the listener's time.
        listenerTime += std::chrono::steady_clock::now() - before;
    }
    // Packets queued during this poll leave without waiting for the next one.
    Flush();
}

void BluetoothNetSystem::OnDeviceFound(const Platform::LinkDevice& device) {
    // Runs on the stack's thread; Poll moves the list into hosts.
    std::lock_guard lock(foundMutex);
    // A flood of answers cannot grow the list without bound.
    if (found.size() < 64)
        found.push_back(device);
}

void BluetoothNetSystem::OnInquiryComplete() {
    searchComplete = true;
    SetState(NET_SEARCH_DONE);
}

void BluetoothNetSystem::OnDiscoveryComplete() {
    // Only recorded; the game's thread acts on it in DiscoverService, LookUpAndConnect or Poll.
    discoveryDone = true;
}

void BluetoothNetSystem::OnIncomingConnection() {
    incomingPending = true;
}

void BluetoothNetSystem::OnConnected() {
    // A connection this side did not accept as host is marked outgoing.
    if (!listening)
        outgoing = true;
    // Bytes left from an earlier connection are dropped.
    receiveBuffer.Clear();
    connected = true;
    canSend = true;
    SetState(NET_CONNECTED);
}

void BluetoothNetSystem::OnDataReceived(const uint8_t* data, size_t length) {
    // Excess is refused here and seen by the next Poll.
    (void)receiveBuffer.Append(data, length);
}

void BluetoothNetSystem::OnCongestion(bool congested) {
    // While congested, Flush keeps the buffered bytes.
    canSend = !congested;
}

void BluetoothNetSystem::OnRemoteDisconnected() {
    connected = false;
    canSend = false;
    const int32_t was = state;
    // From NET_CONNECTING the loss counts as a failed connect and the host list stays. From
    // NET_CONNECTED the state goes idle, which ReportLoss tells the game. Other states, such as
    // NET_HOSTING, are kept.
    if (was == NET_CONNECTING)
        SetState(NET_SEARCH_DONE);
    else if (was == NET_CONNECTED)
        SetState(NET_IDLE);
}
