#pragma once

#include "engine/core/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class NetPacket;

// Connection states, as GetState and the state notification report them.
enum NetState : int32_t {
    NET_IDLE = 0,
    NET_HOSTING = 1,
    NET_CONNECTING = 2,
    NET_CONNECTED = 3,
    NET_SEARCHING = 4,
    NET_SEARCH_DONE = 5,
};

// The message a state change sends to the listener; its parameter is the new state.
constexpr int32_t NET_STATE_CHANGED = 11000;

// Results of the transport's operations.
enum NetResult : int32_t {
    NET_OK = 0,
    // The operation runs on; its outcome comes later (a state change, or a failure to take).
    NET_PENDING = 1,
    NET_SERVICE_NOT_FOUND = 2,
    NET_HOST_FAILED = 4,
    NET_CONNECT_FAILED = 5,
    NET_SEARCH_FAILED = 6,
};

// The state's name for scripts and messages: "NET_IDLE", ...
const char* NetStateName(int32_t state);

// Whoever wants to hear of state changes (the connection screen).
class CEventHandler {
public:
    virtual ~CEventHandler() = default;
    virtual int32_t OnEvent(int32_t message, int32_t parameter, int32_t a, int32_t b) = 0;
};

// A device found by a search.
class NetHost {
public:
    virtual ~NetHost() = default;
    [[nodiscard]] virtual String GetName() const = 0;
    virtual void SetName(const String& name) = 0;
    [[nodiscard]] virtual bool HasService() const = 0;
};

// The link between two bowling programs as the game sees it: host or search and connect, send
// packets (they leave at the next Poll) and take received ones. Everything is called on the
// game's thread; Poll, once per frame, is where the link's news reaches the game.
class NetSystem {
public:
    virtual ~NetSystem() = default;

    virtual int32_t OpenSession(int32_t a, int32_t b) = 0;
    virtual int32_t CloseSession(int32_t a, int32_t b) = 0;
    virtual int32_t StartHost() = 0;
    virtual int32_t ConnectTo(NetHost& host) = 0;
    virtual int32_t Disconnect() = 0;
    virtual int32_t SearchHosts() = 0;
    // Frames the packet for the next Poll. When the send buffer cannot take it, what is
    // buffered is sent first; false when it still cannot (nothing was queued then).
    virtual bool SendPacket(const NetPacket& packet) = 0;
    // The oldest received packet, or null; the caller owns it.
    virtual std::unique_ptr<NetPacket> ReceivePacket() = 0;
    [[nodiscard]] virtual bool IsSearchComplete() const = 0;
    [[nodiscard]] virtual const std::vector<std::unique_ptr<NetHost>>& GetHosts() const = 0;
    virtual void Poll() = 0;
    [[nodiscard]] virtual int32_t GetState() const = 0;
    virtual void SetListener(CEventHandler* listener) = 0;
};
