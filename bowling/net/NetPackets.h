#pragma once

#include "bowling/net/NetPacket.h"

#include <array>
#include <cstdint>

// The eight packets of the game protocol. Each is a few fields; they share one header.

// Starts a throw on the other device: the throw's parameters, bit for bit.
class PkStartMainAnim final : public NetPacket {
public:
    static constexpr uint16_t Type = PacketType('M', 'A');
    PkStartMainAnim() = default;
    PkStartMainAnim(float x0, float y0, float vx0, float vy, float ax)
        : values{x0, y0, vx0, vy, ax} {}
    [[nodiscard]] bool Deserialize(std::span<const uint8_t> data) override;
    [[nodiscard]] int32_t GetDataSize() const override { return 20; }
    [[nodiscard]] uint16_t GetType() const override { return Type; }

    // x0, y0, vx0, vy, ax
    std::array<float, 5> values{};

protected:
    void WriteData(uint8_t* out) const override;
};

// A packet of a type code only.
template <char First, char Second>
class PkSignal final : public NetPacket {
public:
    static constexpr uint16_t Type = PacketType(First, Second);
    [[nodiscard]] bool Deserialize(std::span<const uint8_t> data) override { return data.empty(); }
    [[nodiscard]] int32_t GetDataSize() const override { return 0; }
    [[nodiscard]] uint16_t GetType() const override { return Type; }

protected:
    void WriteData(uint8_t*) const override {}
};

using PkStartGame = PkSignal<'S', 'G'>;
using PkReadyForNextTurn = PkSignal<'R', 'T'>;
using PkEndGame = PkSignal<'E', 'G'>;
using PkEmpty = PkSignal<'P', 'E'>;

// A packet of int16 fields.
template <char First, char Second, size_t Count>
class PkValues final : public NetPacket {
public:
    static constexpr uint16_t Type = PacketType(First, Second);
    PkValues() = default;
    explicit PkValues(const std::array<int16_t, Count>& values) : values(values) {}
    [[nodiscard]] bool Deserialize(std::span<const uint8_t> data) override {
        if (data.size() != 2 * Count)
            return false;
        for (size_t i = 0; i < Count; ++i)
            values[i] = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
        return true;
    }
    [[nodiscard]] int32_t GetDataSize() const override { return static_cast<int32_t>(2 * Count); }
    [[nodiscard]] uint16_t GetType() const override { return Type; }

    std::array<int16_t, Count> values{};

protected:
    void WriteData(uint8_t* out) const override {
        for (size_t i = 0; i < Count; ++i) {
            const auto v = static_cast<uint16_t>(values[i]);
            out[2 * i] = static_cast<uint8_t>(v & 0xFF);
            out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
    }
};

// first game value, second game value, random seed, pin setting
using PkInitGame = PkValues<'I', 'G', 4>;
// the lane choice
using PkChooseSkin = PkValues<'C', 'H', 1>;
// the difficulty choice
using PkChooseDificulty = PkValues<'C', 'D', 1>;
