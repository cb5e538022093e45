/*
 * Turns packets into link payloads and back. Serialize writes the two-byte type code high byte
 * first and lets each packet class append its own little-endian fields. ReadPacket reads the code,
 * builds an empty packet of that type through CreatePacket and has it read the bytes that follow.
 */
#include "bowling/net/NetPacket.h"

#include "bowling/net/NetPackets.h"

#include <bit>
#include <cstring>

bool NetPacket::Serialize(std::span<uint8_t> buffer, uint16_t& size) const {
    const size_t total = PayloadSize();
    // The size check comes before any write, so a refused packet leaves the buffer untouched; a
    // throw needs 2 + 20 = 22 bytes.
    if (total > buffer.size() || total > 0xFFFF)
        return false;
    const uint16_t type = GetType();
    buffer[0] = static_cast<uint8_t>(type >> 8);
    buffer[1] = static_cast<uint8_t>(type & 0xFF);
    WriteData(buffer.data() + 2);
    size = static_cast<uint16_t>(total);
    return true;
}

bool PkStartMainAnim::Deserialize(std::span<const uint8_t> data) {
    if (data.size() != 20)
        return false;
    for (size_t i = 0; i < 5; ++i) {
        // Byte 4i is the lowest, matching WriteData, and bit_cast carries every float bit across
        // unchanged.
        const uint32_t bits = static_cast<uint32_t>(data[4 * i]) |
                              static_cast<uint32_t>(data[4 * i + 1]) << 8 |
                              static_cast<uint32_t>(data[4 * i + 2]) << 16 |
                              static_cast<uint32_t>(data[4 * i + 3]) << 24;
        values[i] = std::bit_cast<float>(bits);
    }
    return true;
}

void PkStartMainAnim::WriteData(uint8_t* out) const {
    for (size_t i = 0; i < 5; ++i) {
        const auto bits = std::bit_cast<uint32_t>(values[i]);
        for (size_t b = 0; b < 4; ++b)
            out[4 * i + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
}

std::unique_ptr<NetPacket> CreatePacket(uint16_t type) {
    switch (type) {
    case PkStartMainAnim::Type:
        return std::make_unique<PkStartMainAnim>();
    case PkStartGame::Type:
        return std::make_unique<PkStartGame>();
    case PkReadyForNextTurn::Type:
        return std::make_unique<PkReadyForNextTurn>();
    case PkInitGame::Type:
        return std::make_unique<PkInitGame>();
    case PkEndGame::Type:
        return std::make_unique<PkEndGame>();
    case PkEmpty::Type:
        return std::make_unique<PkEmpty>();
    case PkChooseSkin::Type:
        return std::make_unique<PkChooseSkin>();
    case PkChooseDificulty::Type:
        return std::make_unique<PkChooseDificulty>();
    default:
        return nullptr;
    }
}

std::unique_ptr<NetPacket> ReadPacket(std::span<const uint8_t> payload) {
    if (payload.size() < 2)
        return nullptr;
    std::unique_ptr<NetPacket> packet =
        CreatePacket(static_cast<uint16_t>(payload[0] << 8 | payload[1]));
    if (packet == nullptr || !packet->Deserialize(payload.subspan(2)))
        return nullptr;
    return packet;
}
