#include "bowling/net/BluetoothNetSystem.h"

#include <chrono>

const std::array<uint8_t, 16> BluetoothNetSystem::ServiceGuid = {
    0x21, 0x4B, 0xDE, 0x00, 0x54, 0x9A, 0x40, 0xB5, 0x89, 0x20, 0x78, 0x54, 0x9F, 0x99, 0x85, 0xD4};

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
    stack->SetListener(this);
}

BluetoothNetSystem::~BluetoothNetSystem() {
    // The stack's threads end before the members they report into go away.
    stack->Disconnect();
    stack.reset();
}

void BluetoothNetSystem::SetState(int32_t newState) {
    state = newState;
    changed = true;
}

int32_t BluetoothNetSystem::StartHost() {
    hosts.clear();
    if (!stack->RegisterService(ServiceName))
        return NET_HOST_FAILED;
    listening = true;
    SetState(NET_HOSTING);
    return NET_OK;
}

int32_t BluetoothNetSystem::SearchHosts() {
    hosts.clear();
    {
        std::lock_guard lock(foundMutex);
        found.clear();
    }
    searchComplete = false;
    if (!stack->StartInquiry())
        return NET_SEARCH_FAILED;
    SetState(NET_SEARCHING);
    return NET_OK;
}

int32_t BluetoothNetSystem::DiscoverService(NetHost& netHost) {
    auto& host = static_cast<BTNetHost&>(netHost);
    {
        std::lock_guard lock(discoveryMutex);
        discoveryDone = false;
    }
    stack->StartDiscovery(host.device);
    {
        std::unique_lock lock(discoveryMutex);
        // A timeout is not an error of its own: the look-up below tells whether it found the
        // service.
        (void)discoveryCondition.wait_for(lock, std::chrono::milliseconds(DiscoveryTimeoutMs),
                                          [this] { return discoveryDone; });
    }
    uint16_t channel = 0;
    if (!stack->ReadServiceChannel(host.device, channel))
        return NET_SERVICE_NOT_FOUND;
    host.psm = channel;
    host.serviceFound = true;
    return NET_OK;
}

int32_t BluetoothNetSystem::ConnectTo(NetHost& netHost) {
    auto& host = static_cast<BTNetHost&>(netHost);
    if (!host.serviceFound)
        return NET_CONNECT_FAILED;
    // Connecting before the call: the stack may report the open channel before it returns.
    const int32_t before = state;
    SetState(NET_CONNECTING);
    if (!stack->Connect(host.device, host.psm)) {
        SetState(before);
        return NET_CONNECT_FAILED;
    }
    return NET_OK;
}

int32_t BluetoothNetSystem::Disconnect() {
    stack->Disconnect();
    connected = false;
    listening = false;
    outgoing = false;
    canSend = false;
    incomingPending = false;
    sendBuffer.Clear();
    receiveBuffer.Clear();
    SetState(NET_IDLE);
    return NET_OK;
}

bool BluetoothNetSystem::SendPacket(const NetPacket& packet) {
    if (!sendBuffer.Fits(packet))
        Flush();
    return sendBuffer.Add(packet);
}

std::unique_ptr<NetPacket> BluetoothNetSystem::ReceivePacket() {
    if (received.empty())
        return nullptr;
    std::unique_ptr<NetPacket> packet = std::move(received.front());
    received.pop_front();
    return packet;
}

void BluetoothNetSystem::Flush() {
    if (!connected || !canSend || sendBuffer.Size() == 0)
        return;
    // What the stack reports is not looked at: a failed write shows as a lost connection.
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
    if (incomingPending.exchange(false))
        stack->Accept();
    TakeFoundHosts();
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
    if (changed.exchange(false) && listener != nullptr)
        listener->OnEvent(NET_STATE_CHANGED, state, 0, 0);
    Flush();
}

void BluetoothNetSystem::OnDeviceFound(const Platform::LinkDevice& device) {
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
    {
        std::lock_guard lock(discoveryMutex);
        discoveryDone = true;
    }
    discoveryCondition.notify_all();
}

void BluetoothNetSystem::OnIncomingConnection() {
    incomingPending = true;
}

void BluetoothNetSystem::OnConnected() {
    if (!listening)
        outgoing = true;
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
    canSend = !congested;
}

void BluetoothNetSystem::OnRemoteDisconnected() {
    connected = false;
    canSend = false;
    const int32_t was = state;
    if (was == NET_CONNECTING)
        SetState(NET_SEARCH_DONE);
    else if (was == NET_CONNECTED)
        SetState(NET_IDLE);
}
