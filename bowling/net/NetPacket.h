#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// One message of the game protocol. Its payload on the link is a two-letter type code (first
// letter first) followed by the packet's fields, little-endian and packed.
class NetPacket {
public:
    virtual ~NetPacket() = default;

    // Writes the whole payload (type code and fields) into buffer and reports its length in
    // size; false, with nothing written, when the buffer is too small.
    bool Serialize(std::span<uint8_t> buffer, uint16_t& size) const;
    // Reads the fields that follow the type code; false when data does not hold exactly them.
    [[nodiscard]] virtual bool Deserialize(std::span<const uint8_t> data) = 0;
    // The length of the fields after the type code.
    [[nodiscard]] virtual int32_t GetDataSize() const = 0;
    [[nodiscard]] virtual uint16_t GetType() const = 0;

    // The payload's length: type code and fields.
    [[nodiscard]] size_t PayloadSize() const { return 2 + static_cast<size_t>(GetDataSize()); }

protected:
    virtual void WriteData(uint8_t* out) const = 0;
};

// The type value of a two-letter code, as read from the payload's first two bytes.
constexpr uint16_t PacketType(char first, char second) {
    return static_cast<uint16_t>(static_cast<uint8_t>(first) << 8 | static_cast<uint8_t>(second));
}

// A new empty packet of the class that carries type, or null for a type no class carries.
std::unique_ptr<NetPacket> CreatePacket(uint16_t type);

// Reads one payload (type code and fields) into a packet: null when the type is unknown or
// the fields are not exactly what the type carries.
std::unique_ptr<NetPacket> ReadPacket(std::span<const uint8_t> payload);
