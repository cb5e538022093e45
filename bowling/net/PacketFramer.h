#pragma once

#include "bowling/net/NetPacket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// The receiving end of the link's framing: every frame is a 2-byte little-endian payload length
// followed by the payload. Bytes arrive on the link's thread (Append) and are cut into packets
// on the game's thread (Parse), under one lock. The buffer is fixed; nothing is ever written
// past it.
class PacketFramer {
public:
    static constexpr size_t BufferBytes = 4096;
    // The longest payload a frame can carry and still fit the buffer with its length.
    static constexpr size_t MaxPayload = BufferBytes - 2;

    enum class Result {
        Ok,
        // The peer sent more than the buffer holds before it could be read, or announced a
        // frame longer than the buffer: the connection cannot go on.
        Overflow,
    };

    // Appends bytes as they came; returns false (and keeps nothing of them) when they do not
    // fit, which Parse then reports as Overflow.
    bool Append(const uint8_t* data, size_t length);
    // Queues a packet for every complete frame, in order; a frame of an unknown type or with
    // fields that do not match its type is skipped whole. A partial frame waits for the rest.
    Result Parse(std::deque<std::unique_ptr<NetPacket>>& out);
    void Clear();

private:
    std::mutex mutex;
    std::array<uint8_t, BufferBytes> buffer{};
    size_t received = 0;
    bool overflow = false;
};

// The sending end: packets are framed into a fixed buffer and leave together.
class PacketSendBuffer {
public:
    static constexpr size_t BufferBytes = 4096;

    // Frames the packet at the end of the buffer; false when it does not fit (nothing is
    // written then).
    bool Add(const NetPacket& packet);
    [[nodiscard]] const uint8_t* Data() const { return buffer.data(); }
    [[nodiscard]] size_t Size() const { return length; }
    [[nodiscard]] bool Fits(const NetPacket& packet) const {
        return length + 2 + packet.PayloadSize() <= BufferBytes;
    }
    void Clear() { length = 0; }

private:
    std::array<uint8_t, BufferBytes> buffer{};
    size_t length = 0;
};
