/*
 * Frames packets for the link. PacketSendBuffer writes each payload after its two-byte
 * little-endian length, and PacketFramer collects received bytes under its mutex and cuts them
 * back into packets at the same boundaries.
 */
#include "bowling/net/PacketFramer.h"

#include <cstring>
#include <span>

bool PacketFramer::Append(const uint8_t* data, size_t length) {
    std::lock_guard lock(mutex);
    // Once overflowed, every later Append fails too until Clear; the test is a subtraction so that
    // a huge length cannot wrap past the limit.
    if (overflow || length > BufferBytes - received) {
        overflow = true;
        return false;
    }
    std::memcpy(buffer.data() + received, data, length);
    received += length;
    return true;
}

PacketFramer::Result PacketFramer::Parse(std::deque<std::unique_ptr<NetPacket>>& out) {
    std::lock_guard lock(mutex);
    if (overflow)
        return Result::Overflow;
    size_t consumed = 0;
    while (received - consumed >= 2) {
        const size_t payload = buffer[consumed] | static_cast<size_t>(buffer[consumed + 1]) << 8;
        if (payload > MaxPayload) {
            overflow = true;
            return Result::Overflow;
        }
        // Bytes 0x16 0x00 announce 22 bytes of payload, so that frame is complete only when 24
        // bytes remain.
        if (received - consumed < 2 + payload)
            break;
        std::unique_ptr<NetPacket> packet =
            ReadPacket(std::span<const uint8_t>(buffer.data() + consumed + 2, payload));
        if (packet != nullptr)
            out.push_back(std::move(packet));
        // A frame whose packet could not be read still advances by its full length, which keeps
        // the next frame aligned.
        consumed += 2 + payload;
    }
    // A partial frame moves to the front, so the whole buffer is free for its rest: a peer
    // that always sends in pieces never fills it up.
    if (consumed > 0) {
        std::memmove(buffer.data(), buffer.data() + consumed, received - consumed);
        received -= consumed;
    }
    return Result::Ok;
}

void PacketFramer::Clear() {
    std::lock_guard lock(mutex);
    received = 0;
    overflow = false;
}

bool PacketSendBuffer::Add(const NetPacket& packet) {
    if (!Fits(packet))
        return false;
    uint16_t size = 0;
    if (!packet.Serialize(std::span<uint8_t>(buffer.data() + length + 2, BufferBytes - length - 2),
                          size))
        return false;
    buffer[length] = static_cast<uint8_t>(size & 0xFF);
    buffer[length + 1] = static_cast<uint8_t>(size >> 8);
    length += 2 + size;
    return true;
}
